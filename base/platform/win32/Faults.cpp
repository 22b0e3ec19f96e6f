#include "../Faults.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <windows.h>

namespace Ostrel::Platform {

namespace {

volatile LONG faultExitCode = 1;
volatile LONG guarding = 0;  // exitOnFault was called
volatile LONG exitIsOwn = 0; // ownExit was called

// Ends the process without DLL detach notifications: a module that broke gets no more calls.
[[noreturn]] void endNow() {
    TerminateProcess(GetCurrentProcess(), static_cast<UINT>(faultExitCode));
    for (;;) // TerminateProcess does not return for the calling process
        Sleep(INFINITE);
}

LONG WINAPI onUnhandledException(EXCEPTION_POINTERS*) {
    endNow();
}

// A stack overflow ends the process at its first sight: later on the stack may have no room
// left for the unhandled-exception filter (Wine then ends the process with a code of its own).
LONG WINAPI onStackOverflow(EXCEPTION_POINTERS* exception) {
    if (exception->ExceptionRecord->ExceptionCode == EXCEPTION_STACK_OVERFLOW)
        endNow();
    return EXCEPTION_CONTINUE_SEARCH;
}

void onAbort(int) {
    endNow();
}

// A module that calls exit() of the C run-time DLL this program uses runs this program's exit
// handlers too, this one last.
void onExit() {
    if (!exitIsOwn)
        endNow();
}

// A module with a C run-time of its own ends the process with ExitProcess, past this program's
// exit handlers; Windows still calls the program's thread-local-storage callbacks at the
// process detach (Wine 8 does not: there only the exit handler above answers).
void NTAPI onTls(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_PROCESS_DETACH && guarding && !exitIsOwn)
        endNow();
}

} // namespace

// The loader finds the callback through the program's TLS directory (the C run-time's
// _tls_used); kept although nothing names it.
extern "C" __attribute__((section(".CRT$XLF"), used)) const PIMAGE_TLS_CALLBACK ostrelTlsCallback =
    onTls;

void suppressErrorDialogs() {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
}

void exitOnFault(int exitCode) {
    faultExitCode = exitCode;
    guarding = 1;
    std::set_terminate(&endNow);
    std::atexit(&onExit);
    // Modules link the same C run-time DLL, so their abort() raises this handler too, also
    // when their own static C++ run-time calls it from its terminate handler.
    std::signal(SIGABRT, &onAbort);
    // Access violations and exceptions that nothing catches, in any module.
    SetUnhandledExceptionFilter(&onUnhandledException);
    AddVectoredExceptionHandler(1, &onStackOverflow);
    // Room on the stack for the handler when the fault is an overflowed stack.
    ULONG guarantee = 64 * 1024;
    SetThreadStackGuarantee(&guarantee);
}

void ownExit() {
    exitIsOwn = 1;
}

} // namespace Ostrel::Platform
