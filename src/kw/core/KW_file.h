// Files the framework writes whole: a new file is written under a name of its own and then takes the
// place of the old one at once, so that a failure half-way never leaves a file cut short.
#pragma once

// Moves the file `from` to the name `to`, replacing a file of that name in one step: there is no moment
// without one of the two. False, with both files as they were, when that cannot be done.
bool KW_file_replace(const char* from, const char* to);
