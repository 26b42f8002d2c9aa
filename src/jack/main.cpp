// kirn: the filter as a JACK program, with its editor in a window of its own (closing it ends the
// program) or without one (--no-gui: until interrupted). State and Frequency are remembered between
// runs; the command line's --frequency and --state come over what was remembered.
#include <poll.h>
#include <signal.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include "core/KW_diagnostics.h"
#include "jack/KW_Jack_client.h"
#include "jack/KW_Jack_options.h"
#include "jack/KW_Jack_settings.h"
#include "jack/KW_Jack_window_X11.h"
#include "plugin/KW_Editor.h"
#include "plugin/KW_Plugin.h"

namespace {

int stopPipe[2] = {-1, -1};

void stopOnSignal(int) {
    const char byte = 1;
    if (write(stopPipe[1], &byte, 1) < 0) {
        // A byte is waiting already.
    }
}

enum class End { ASKED, SERVER_GONE };

// Waits for the end: a signal, the server going away, or (with a window) the window closed.
End serve(KW_Jack_client& client, KW_Jack_window_X11* window) {
    for (;;) {
        pollfd waits[3] = {{stopPipe[0], POLLIN, 0}, {client.goneDescriptor(), POLLIN, 0},
                           {window ? window->descriptor() : -1, POLLIN, 0}};
        if (poll(waits, 3, 500) < 0 && errno != EINTR) return End::ASKED;
        if (client.gone()) return End::SERVER_GONE;
        if (waits[0].revents) return End::ASKED;
        if (window && window->closed()) return End::ASKED;
    }
}

}  // namespace

int main(int argc, char** argv) {
    KW_Jack_options options;
    std::string error;
    if (!options.parse(argc, argv, error)) {
        std::fprintf(stderr, "kirn: %s\n%s", error.c_str(), KW_Jack_options::USAGE);
        return 2;
    }
    if (options.help) {
        std::fputs(KW_Jack_options::USAGE, stdout);
        return 0;
    }
    // The framework's own diagnostics are the plug-ins' (dropped): nothing the user does here runs a
    // command, and the terminal is for what this program says.
    KW_setDiagnostics({&KW_discard, nullptr});
    KW_Plugin plugin;
    const std::string settings = KW_Jack_settings::path();
    if (const char* message = settings.empty() ? nullptr : KW_Jack_settings::load(settings, plugin))
        std::fprintf(stderr, "kirn: %s: %s; starting from the defaults\n", settings.c_str(), message);
    if (options.state) plugin.setState(*options.state);
    if (options.frequency) plugin.setFrequency(*options.frequency);

    if (pipe(stopPipe) != 0) return 1;
    struct sigaction stop {};
    stop.sa_handler = stopOnSignal;
    sigaction(SIGINT, &stop, nullptr);
    sigaction(SIGTERM, &stop, nullptr);

    KW_Jack_client client(plugin);
    if (!client.open(options.name, error)) {
        std::fprintf(stderr, "kirn: cannot join JACK as %s: %s\n", options.name.c_str(), error.c_str());
        return 1;
    }
    std::printf("kirn: %s at %u Hz, %u frames a block; cutoff %.1f Hz, filter %s\n", options.name.c_str(),
                client.sampleRate(), client.blockSize(), double(plugin.cutoff()), plugin.state() ? "on" : "off");
    std::fflush(stdout);
    if (options.connect && !client.connectPhysical(error))
        std::fprintf(stderr, "kirn: not every connection was made: %s\n", error.c_str());

    KW_Jack_window_X11 window;
    KW_Editor editor(plugin);
    const bool shown = options.gui && window.open("KIRN (" + options.name + ")", uint16_t(editor.width()),
                                                  uint16_t(editor.height())) &&
                       editor.open(reinterpret_cast<void*>(uintptr_t(window.handle())));
    if (options.gui && !shown) std::fprintf(stderr, "kirn: no display to show the editor on; running without it\n");
    const End end = serve(client, shown ? &window : nullptr);
    editor.close();
    if (end == End::SERVER_GONE) std::fprintf(stderr, "kirn: the JACK server went away\n");
    client.close();
    if (client.xruns()) std::printf("kirn: %u xruns\n", client.xruns());
    if (const char* message = settings.empty() ? nullptr : KW_Jack_settings::save(settings, plugin))
        std::fprintf(stderr, "kirn: cannot keep the settings in %s: %s\n", settings.c_str(), message);
    return end == End::SERVER_GONE ? 1 : 0;
}
