#pragma once
// How a process that loads foreign modules meets a fault it cannot recover from.

namespace Ostrel::Platform {

// Switches off what the system would do for a person when the process breaks or needs
// attention: on Windows the critical-error, GP-fault and open-file error boxes; on POSIX the
// core dump that a crash would leave. Call before any module is loaded.
void suppressErrorDialogs();

// From now on a crash (access violation, fatal signal), abort() and std::terminate end the
// process at once with `exitCode`: no report, no dialog, no clean-up that would call back into
// the module that broke. So does an exit that the program did not make itself: a module that
// calls exit() (or, on Windows, ExitProcess) ends the run with `exitCode`, not with its own.
void exitOnFault(int exitCode);

// The program ends by its own will: from now on exits keep their code.
void ownExit();

} // namespace Ostrel::Platform
