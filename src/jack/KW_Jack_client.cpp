/*
 * Opens a JACK client, registers its ports and gives each block to the filter; the static
 * callbacks get this object as their argument. open comes before connectPhysical, and close may
 * run any number of times, the destructor included, before the pipe's ends are closed. Only the
 * process callback touches the filter while active; the others store atomics for the getters. The
 * shutdown callback sets serverGone and writes a byte to the pipe whose read end goneDescriptor
 * returns.
 */
#include "jack/KW_Jack_client.h"
#include <fcntl.h>
#include <unistd.h>
#include "plugin/KW_Plugin.h"

KW_Jack_client::KW_Jack_client(KW_Plugin& p) : plugin(p) {
    // Non-blocking, so the shutdown callback's write never waits; without a pipe both ends are -1,
    // goneDescriptor gives -1 and no byte is written.
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
}

KW_Jack_client::~KW_Jack_client() {
    close();
    for (int end : wake)
        if (end >= 0) ::close(end);
}

bool KW_Jack_client::open(const std::string& name, std::string& reason) {
    close();
    jack_status_t status{};
    // No server is started and the name is not altered, so a missing server or a taken name fails
    // here.
    client = jack_client_open(name.c_str(), jack_options_t(JackNoStartServer | JackUseExactName), &status);
    if (!client) {
        reason = status & JackNameNotUnique  ? "the name " + name + " is taken"
                 : status & JackServerFailed ? std::string("no JACK server is running")
                                             : std::string("the server refused the client");
        return false;
    }
    // Callbacks are set before jack_activate, as JACK requires.
    jack_set_process_callback(client, process, this);
    jack_set_sample_rate_callback(client, sampleRateChanged, this);
    jack_set_buffer_size_callback(client, blockSizeChanged, this);
    jack_set_xrun_callback(client, xrun, this);
    jack_on_info_shutdown(client, shutdown, this);
    input = jack_port_register(client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    outputs[0] = jack_port_register(client, "out_left", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    outputs[1] = jack_port_register(client, "out_right", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    rate = jack_get_sample_rate(client);
    frames = jack_get_buffer_size(client);
    // The rate before the first block, here, where nothing processes yet.
    appliedRate = rate;
    plugin.setSampleRate(float(appliedRate));
    plugin.reset();
    if (!input || !outputs[0] || !outputs[1] || jack_activate(client) != 0) {
        reason = "the server refused the ports";
        close();
        return false;
    }
    return true;
}

bool KW_Jack_client::connectPhysical(std::string& reason) {
    bool all = true;
    auto connect = [&](unsigned long flags, int count, auto&& each) {
        const char** ports = jack_get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | flags);
        int k = 0;
        // each is called before && so every port is tried after a failure; k stops at count, one
        // capture port or two playback ports.
        for (; ports && ports[k] && k < count; ++k) all = each(k, ports[k]) && all;
        // With both lists short, the playback reason, written last, is the one kept.
        if (k < count) {
            reason = flags & JackPortIsOutput ? "no capture port" : "fewer than two playback ports";
            all = false;
        }
        jack_free(ports);
    };
    connect(JackPortIsOutput, 1,
            [&](int, const char* port) { return jack_connect(client, port, jack_port_name(input)) == 0; });
    connect(JackPortIsInput, 2,
            [&](int k, const char* port) { return jack_connect(client, jack_port_name(outputs[k]), port) == 0; });
    if (!all && reason.empty()) reason = "the server refused a connection";
    return all;
}

void KW_Jack_client::close() {
    if (!client) return;
    // After the server went away the client is only freed.
    if (!gone()) jack_deactivate(client);
    jack_client_close(client);
    client = nullptr;
    input = outputs[0] = outputs[1] = nullptr;
}

// A rate stored by sampleRateChanged reaches the filter at the next block: 48000 to 44100 calls
// setSampleRate once, then the rates match again.
int KW_Jack_client::process(jack_nframes_t n, void* self) {
    auto& c = *static_cast<KW_Jack_client*>(self);
    if (const uint32_t r = c.rate.load(std::memory_order_acquire); r != c.appliedRate) {
        c.appliedRate = r;
        c.plugin.setSampleRate(float(r));
    }
    const auto* in = static_cast<const float*>(jack_port_get_buffer(c.input, n));
    auto* left = static_cast<float*>(jack_port_get_buffer(c.outputs[0], n));
    auto* right = static_cast<float*>(jack_port_get_buffer(c.outputs[1], n));
    c.plugin.process(in, left, right, int32_t(n));
    // Returning 0 keeps the client running.
    return 0;
}

int KW_Jack_client::sampleRateChanged(jack_nframes_t r, void* self) {
    static_cast<KW_Jack_client*>(self)->rate.store(r, std::memory_order_release);
    return 0;
}

// Any block size is filtered as it comes; it is kept for what the program shows.
int KW_Jack_client::blockSizeChanged(jack_nframes_t n, void* self) {
    static_cast<KW_Jack_client*>(self)->frames.store(n);
    return 0;
}

int KW_Jack_client::xrun(void* self) {
    static_cast<KW_Jack_client*>(self)->xrunCount.fetch_add(1);
    return 0;
}

void KW_Jack_client::shutdown(jack_status_t, const char*, void* self) {
    auto& c = *static_cast<KW_Jack_client*>(self);
    c.serverGone.store(true);
    const char byte = 1;
    // The flag is stored before the byte, so a reader the descriptor wakes finds gone() true.
    if (c.wake[1] >= 0 && write(c.wake[1], &byte, 1) < 0) {
        // The pipe holds a byte already: the reader wakes all the same.
    }
}
