// On/off switching through the real entry, as a host automates the "State" parameter while audio plays.
#pragma once
#include "Plugin.h"

// Switches the filter off and on between blocks of several lengths while a loud tone it cuts plays: at
// every switch the output must move by one block's crossfade, so no step between neighbouring samples
// exceeds the signal's own steepest step by more than the crossfade's ramp. A hard switch steps by up
// to the tone's amplitude. Prints the figures; counts a failure for each switch that clicks.
void checkSwitching(Plugin& plugin);
