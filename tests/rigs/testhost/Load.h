// Loading the product as plug-in hosts do: LoadLibrary, so that none of its start-up runs, then its entry.
#pragma once
#include "Plugin.h"

// Maps the image into plugin.module (for asDll a copy named NAME-copy.dll of NAME.exe, as hosts that list
// only .dll files take it) and finds its entry, checking it is exported under every name. None when the
// image cannot be mapped or has no entry.
VstPluginEntry openPlugin(Plugin& plugin, const char* path, bool asDll);
