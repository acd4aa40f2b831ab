#pragma once

// Bytes this process may still allocate: the kernel's available memory,
// less where a control group's memory limit or the address-space limit
// (ulimit -v) leaves less. Read afresh at every call.
double MemoryTheProcessMayUse();
