// The threads a program starts beside its own (the workers of a long run,
// the printer file's writer) keep the asynchronous signals blocked, so the
// break key and the other terminal signals reach the thread that writes
// the screen and reads keys, where they end the run cleanly.
#pragma once

#include <signal.h>

namespace vorella {

// Blocks the asynchronous signals on this thread for its lifetime and
// restores the mask after: threads started meanwhile inherit the blocked
// mask. Faults (SIGSEGV, SIGFPE, ...) stay with the thread that causes them.
class AsyncSignalsBlocked {
public:
    AsyncSignalsBlocked() {
        sigset_t blocked;
        sigfillset(&blocked);
        for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGABRT, SIGSYS}) sigdelset(&blocked, fault);
        pthread_sigmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~AsyncSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    AsyncSignalsBlocked(const AsyncSignalsBlocked&) = delete;
    AsyncSignalsBlocked& operator=(const AsyncSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

}  // namespace vorella
