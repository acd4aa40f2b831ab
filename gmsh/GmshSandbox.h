#pragma once
#include <cstddef>
#include <string>

// What the Gmsh helper gives up before it opens a file from outside, so that
// a hostile geometry script or a mesh that crashes the library can do no
// more than fail:
// - limits: address space (memoryBytes, 0 for none), processor time
//   (cpuSeconds), no file may grow beyond outputBytes (the one it may
//   write is the answer's memory file, handed over open), no core file;
// - Landlock, where the kernel offers it: reading only beneath the input's
//   folder and the system's library and data folders, nothing written,
//   created, removed or run anywhere, no TCP, no signal to another process;
// - seccomp: no program run, no new process (threads only), no socket, no
//   file opened for writing, created, renamed, linked or deleted, no
//   permission or size changed, no limit raised.
// False (with the reason) when a part that must work could not be set up;
// a kernel without Landlock is no failure (Landlocked() then says false).
bool EnterGmshSandbox(const std::string& inputFolder, std::size_t memoryBytes, long cpuSeconds, std::size_t outputBytes,
                      std::string& why);
bool Landlocked();
