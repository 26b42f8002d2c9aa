// A JACK client of the tests: plays a sine into one port and records another for a while, then prints the
// recording's level against the tone's (dB, after the first half second), its gaps (runs of 1 ms or more
// of exact silence) and the server's xruns while it recorded.
//   jacktone NAME TO_PORT FROM_PORT HZ SECONDS
#include <jack/jack.h>
#include <unistd.h>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Tone {
    jack_port_t* out = nullptr;
    jack_port_t* in = nullptr;
    double phase = 0, step = 0;
    std::vector<float> recording;  // made before the client runs, never grown in the callback
    std::atomic<bool> armed{false};  // recording, once the connections are made
    std::atomic<size_t> recorded{0};
    std::atomic<uint32_t> xruns{0};
};

int process(jack_nframes_t n, void* data) {
    Tone& t = *static_cast<Tone*>(data);
    auto* out = static_cast<float*>(jack_port_get_buffer(t.out, n));
    const auto* in = static_cast<const float*>(jack_port_get_buffer(t.in, n));
    const bool armed = t.armed.load();
    size_t at = t.recorded.load();
    for (jack_nframes_t k = 0; k < n; ++k) {
        out[k] = float(0.5 * std::sin(t.phase));
        t.phase = std::fmod(t.phase + t.step, 2 * M_PI);
        if (armed && at < t.recording.size()) t.recording[at++] = in[k];
    }
    t.recorded.store(at);
    return 0;
}

// Counted while recording: a client joining or leaving the graph (this one's own connections) is not
// what is measured.
int xrun(void* data) {
    Tone& t = *static_cast<Tone*>(data);
    if (t.armed.load()) t.xruns.fetch_add(1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::printf("usage: jacktone NAME TO_PORT FROM_PORT HZ SECONDS\n");
        return 2;
    }
    const double hz = std::atof(argv[4]), seconds = std::atof(argv[5]);
    jack_client_t* client = jack_client_open(argv[1], JackNoStartServer, nullptr);
    if (!client) {
        std::printf("jacktone: no JACK server\n");
        return 1;
    }
    Tone t;
    const double rate = jack_get_sample_rate(client);
    t.step = 2 * M_PI * hz / rate;
    t.recording.assign(size_t(seconds * rate), 0.0f);
    t.out = jack_port_register(client, "out", JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
    t.in = jack_port_register(client, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
    jack_set_process_callback(client, process, &t);
    jack_set_xrun_callback(client, xrun, &t);
    if (jack_activate(client) != 0 || jack_connect(client, jack_port_name(t.out), argv[2]) != 0 ||
        jack_connect(client, argv[3], jack_port_name(t.in)) != 0) {
        std::printf("jacktone: cannot connect %s and %s\n", argv[2], argv[3]);
        jack_client_close(client);
        return 1;
    }
    // The recording starts with the first block after the connections (before, the port was silent).
    t.armed.store(true);
    while (t.recorded.load() < t.recording.size()) usleep(20000);
    jack_deactivate(client);
    jack_client_close(client);

    const size_t skip = size_t(rate / 2);
    double power = 0;
    for (size_t k = skip; k < t.recording.size(); ++k) power += double(t.recording[k]) * t.recording[k];
    power /= double(t.recording.size() - skip);
    const double db = 10 * std::log10(power / (0.5 * 0.5 / 2));
    int gaps = 0;
    size_t run = 0;
    const size_t gap = size_t(rate / 1000);
    for (size_t k = skip; k < t.recording.size(); ++k) {
        run = t.recording[k] == 0.0f ? run + 1 : 0;
        gaps += run == gap;
    }
    std::printf("%.2f Hz: %.2f dB, %d gaps, %u xruns\n", hz, db, gaps, t.xruns.load());
    return 0;
}
