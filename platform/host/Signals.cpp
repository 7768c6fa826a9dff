#include "host/Signals.h"

#include <csignal>
#include <initializer_list>

namespace host {
namespace {

volatile std::sig_atomic_t signalled = 0;

void raiseFlag(int) {
    signalled = 1;
}

} // namespace

void catchEndSignals() {
    struct sigaction action {};
    action.sa_handler = raiseFlag;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a read in progress returns at once
    // A hang-up, as closing the terminal that started the game sends, ends it as the others do.
    for (const int caught : {SIGINT, SIGTERM, SIGHUP})
        sigaction(caught, &action, nullptr);
}

bool endSignalled() {
    return signalled != 0;
}

} // namespace host
