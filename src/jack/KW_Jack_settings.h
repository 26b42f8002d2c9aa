// What kirn remembers between runs: State and Frequency in the product's preset format, in
// $XDG_CONFIG_HOME/kirn/kirn.kirn (~/.config/kirn/kirn.kirn without it). The file is written beside
// its place and moved there once whole, so a run that ends half-way never leaves half a file.
#pragma once
#include <string>

class KW_Plugin;

namespace KW_Jack_settings {

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME names a folder.
std::string path();
// Sets the filter's State and Frequency from the file. None on success or when there is no file yet
// (the first run); otherwise what is wrong with it, and the filter keeps its settings.
const char* load(const std::string& path, KW_Plugin& plugin);
// Saves the filter's State and Frequency, making the folder first; none, or what failed.
const char* save(const std::string& path, const KW_Plugin& plugin);

}  // namespace KW_Jack_settings
