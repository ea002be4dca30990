// Terminal modes and the signals that stop or suspend a run.
//
// The keyboard is in the user's line mode except during a key wait; the
// mode found at start is restored after each key, on every signal that
// ends or stops the program, and before another program starts. The
// signal handlers only note what arrived: the break key and the ending
// signals are taken at the next screen output or keyboard read, where the
// program can end cleanly. Everything that touches termios or a signal
// handler is in this file.
#include "console_internal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "written_file.h"

namespace vorella::console_internal {

namespace {

struct termios g_saved_terminal_mode;      // in order to restore it
struct termios g_key_wait_mode;            // one key, not echoed; signals still work
volatile sig_atomic_t g_have_saved_mode = 0;
volatile sig_atomic_t g_in_key_wait = 0;   // the key wait mode is on
volatile sig_atomic_t g_stop_signal = 0;   // the signal that is ending the program

}  // namespace

void restore_terminal_mode() {
    if (g_have_saved_mode) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_terminal_mode);
}

namespace {

// The break key and the ending signals are noticed at the next screen
// output or keyboard read, where the program can end cleanly; a second one
// ends it at once, and takes away a requested file that was being written.
void on_stop_signal(int signal_number) {
    if (g_stop_signal) {
        restore_terminal_mode();
        remove_unfinished_written_file();
        _exit(128 + signal_number);
    }
    g_stop_signal = signal_number;
}

void install_handler(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: a blocked read or write returns and sees the signal
    sigaction(signal_number, &action, nullptr);
}

// Ctrl-Z: the user's terminal mode comes back before the program stops;
// when it is continued in the middle of a key wait, the key wait mode is
// set again (by on_continue).
void on_suspend(int) {
    const int saved_errno = errno;
    if (g_in_key_wait) restore_terminal_mode();
    install_handler(SIGTSTP, SIG_DFL);
    sigset_t suspend;
    sigemptyset(&suspend);
    sigaddset(&suspend, SIGTSTP);
    raise(SIGTSTP);                                // held while this handler runs
    sigprocmask(SIG_UNBLOCK, &suspend, nullptr);   // the program stops here
    install_handler(SIGTSTP, on_suspend);
    errno = saved_errno;
}

void on_continue(int) {
    const int saved_errno = errno;
    if (g_in_key_wait) tcsetattr(STDIN_FILENO, TCSANOW, &g_key_wait_mode);
    errno = saved_errno;
}

// A signal the program was started with ignored (nohup, a background job)
// stays ignored.
void install_unless_ignored(int signal_number, void (*handler)(int)) {
    struct sigaction current {};
    if (sigaction(signal_number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
    install_handler(signal_number, handler);
}

}  // namespace

void save_terminal_mode() {
    if (tcgetattr(STDIN_FILENO, &g_saved_terminal_mode) != 0) return;
    g_key_wait_mode = g_saved_terminal_mode;
    g_key_wait_mode.c_lflag &= ~(ICANON | ECHO);  // one key, not echoed; the break key still works
    g_key_wait_mode.c_cc[VMIN] = 1;
    g_key_wait_mode.c_cc[VTIME] = 0;
    g_have_saved_mode = 1;
}

bool terminal_in_line_mode() { return g_have_saved_mode && (g_saved_terminal_mode.c_lflag & ICANON); }

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

}  // namespace

void install_signal_handlers() {
    for (int signal_number : kEndingSignals) install_unless_ignored(signal_number, on_stop_signal);
    install_unless_ignored(SIGTSTP, on_suspend);
    install_handler(SIGCONT, on_continue);
    std::signal(SIGPIPE, SIG_IGN);
    // A file-size limit (ulimit -f) shows as a failed write (EFBIG) that
    // the printer reports, instead of killing the program.
    std::signal(SIGXFSZ, SIG_IGN);
}

bool stop_signal_pending() { return g_stop_signal != 0; }

bool wait_for_room_or_stop(int fd) {
    // The ending signals are held from the look at the flag until the wait
    // begins, and let in only during it: one that comes in between ends
    // the wait instead of being noticed after it.
    sigset_t ending;
    sigemptyset(&ending);
    for (int signal_number : kEndingSignals) sigaddset(&ending, signal_number);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &ending, &before);
    sigset_t during_wait = before;
    for (int signal_number : kEndingSignals) sigdelset(&during_wait, signal_number);
    bool room = false;
    if (!g_stop_signal) {
        pollfd ready{fd, POLLOUT, 0};
        room = ::ppoll(&ready, 1, nullptr, &during_wait) == 1;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return room && !g_stop_signal;
}

void check_stop_signal() {
    if (g_stop_signal) throw StopSignal{g_stop_signal};
}

KeyWaitMode::KeyWaitMode() {
    g_in_key_wait = 1;
    tcsetattr(STDIN_FILENO, TCSANOW, &g_key_wait_mode);
}

KeyWaitMode::~KeyWaitMode() {
    g_in_key_wait = 0;
    restore_terminal_mode();
}

}  // namespace vorella::console_internal
