// The filter as a JACK client: one input and two outputs ("in", "out_left", "out_right"), the filter at
// the server's rate and block size. The process callback allocates nothing and takes no lock; a new
// sample rate reaches the filter there, at the start of the next block, so the graph has one user.
// When the server goes away the client says so through gone() and a descriptor that becomes readable.
#pragma once
#include <jack/jack.h>
#include <atomic>
#include <cstdint>
#include <string>

class KW_Plugin;

class KW_Jack_client {
public:
    explicit KW_Jack_client(KW_Plugin& plugin);
    ~KW_Jack_client();
    KW_Jack_client(const KW_Jack_client&) = delete;
    KW_Jack_client& operator=(const KW_Jack_client&) = delete;

    // Opens the client under the name (exactly: a name in use is refused), registers the ports and
    // starts processing; false, with the reason, when it cannot.
    bool open(const std::string& name, std::string& reason);
    // The input from the first physical capture port, the outputs to the first two playback ports; false,
    // with the reason, for a connection that could not be made.
    bool connectPhysical(std::string& reason);
    // Stops processing and leaves the server. Nothing when not open.
    void close();

    bool gone() const { return serverGone.load(); }
    // Readable once the server went away.
    int goneDescriptor() const { return wake[0]; }
    uint32_t xruns() const { return xrunCount.load(); }
    uint32_t sampleRate() const { return rate.load(); }
    uint32_t blockSize() const { return frames.load(); }

private:
    static int process(jack_nframes_t n, void* self);
    static int sampleRateChanged(jack_nframes_t rate, void* self);
    static int blockSizeChanged(jack_nframes_t n, void* self);
    static int xrun(void* self);
    static void shutdown(jack_status_t code, const char* reason, void* self);

    KW_Plugin& plugin;
    jack_client_t* client = nullptr;
    jack_port_t* input = nullptr;
    jack_port_t* outputs[2] = {};
    std::atomic<uint32_t> rate{0};
    uint32_t appliedRate = 0;  // the process callback's own
    std::atomic<uint32_t> frames{0};
    std::atomic<uint32_t> xrunCount{0};
    std::atomic<bool> serverGone{false};
    int wake[2] = {-1, -1};
};
