#pragma once

// Bytes this process may still allocate: the kernel's available memory,
// less where a control group's memory limit (at any level of the process's
// group) or the address-space limit (ulimit -v) leaves less. Read afresh at
// every call.
double MemoryTheProcessMayUse();
