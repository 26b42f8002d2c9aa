// Ctrl-C (SIGINT) and SIGTERM ask the run to stop rather than end the process at once, so that the runner
// can remove what it was writing: the render loop asks between blocks.
#pragma once

namespace Stop_signal {

// Catches SIGINT and SIGTERM from now on.
void catchSignals();
// The signal that asked to stop, or 0.
int caught();

}  // namespace Stop_signal
