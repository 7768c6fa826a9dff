// SIGINT, SIGTERM and SIGHUP, caught so that the game can close as it does when its window closes.
// The handler only raises a flag; a blocking read that it interrupts returns, so a waiting program sees it at once.
#pragma once

namespace host {

void catchEndSignals();
bool endSignalled();

} // namespace host
