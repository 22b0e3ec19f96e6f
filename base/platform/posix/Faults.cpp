#include "../Faults.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <initializer_list>
#include <sys/resource.h>
#include <unistd.h>

namespace Ostrel::Platform {

namespace {

volatile sig_atomic_t faultExitCode = 1;
std::atomic<bool> exitIsOwn{false};

// Room for the handler when the fault is an overflowed stack.
alignas(16) char alternateStack[64 * 1024];

void onFatalSignal(int) {
    _exit(faultExitCode);
}

[[noreturn]] void onTerminate() {
    _exit(faultExitCode);
}

// exit() runs the handlers registered after this one first (a module's own), then this one.
void onExit() {
    if (!exitIsOwn)
        _exit(faultExitCode);
}

} // namespace

void suppressErrorDialogs() {
    rlimit core{};
    if (getrlimit(RLIMIT_CORE, &core) == 0) {
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
    }
}

void exitOnFault(int exitCode) {
    faultExitCode = exitCode;
    std::set_terminate(&onTerminate);
    std::atexit(&onExit);

    // A sanitizer runtime may have given the thread an alternate stack already.
    stack_t current{};
    if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
        stack_t own{};
        own.ss_sp = alternateStack;
        own.ss_size = sizeof alternateStack;
        sigaltstack(&own, nullptr);
    }
    // Installed after a sanitizer runtime's own handlers, these replace them: a module's crash
    // is the module's, not a finding in this program.
    struct sigaction action {};
    action.sa_handler = &onFatalSignal;
    action.sa_flags = SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS})
        sigaction(sig, &action, nullptr);
}

void ownExit() {
    exitIsOwn = true;
}

} // namespace Ostrel::Platform
