// Runs a graph script over sound files: the files' channels into buffers of their own ($in1, $in2, ...),
// the graph built by the script into the sound pipe, block by block, and the output buffers ($out1, ...)
// into the output file. The clock of every node the script creates is the graph's rate: the one given, or the
// first file's; files at another rate are resampled to it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "Audio_file.h"
#include "Script.h"
#include "core/KW_Ref.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Soundpipe.h"

struct Runner_options {
    std::string script;
    std::vector<std::string> inputs;
    std::string output;
    int32_t rate = 0;   // the graph's clock and the output's rate; 0: the first input's rate
    int32_t block = 0;  // frames a block; 0: as the script states, else DEFAULT_BLOCK
    double tail = -1.0; // seconds the sound goes on after the inputs end; below 0: as the script states
};

class Runner {
public:
    static constexpr int32_t MAX_CHANNELS = 256;
    static constexpr int32_t DEFAULT_BLOCK = 512;

    explicit Runner(Runner_options options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Builds the graph and renders the files. False with the message in error; then no output file was
    // written (an output file that was there before stays as it was), also when a signal stopped the run
    // (Stop_signal) or memory ran out (std::bad_alloc, which passes on).
    bool run(std::string& error);

    // What the run found that did not stop it: inputs cut short, timed lines that never ran.
    std::vector<std::string> warnings;

private:
    bool loadScript(std::string& error);
    bool openInputs(std::string& error);
    bool build(std::string& error);
    bool render(Audio_out& out, std::string& error);
    void warnAfter(int64_t frames);
    // The buffer a name the script does not bind stands for: "in<k>", "out<k>" (made on first use when
    // make is true) or "pipe"; none for any other name.
    KW_Object* lookup(const std::string& name, bool make);
    void clockNewNodes();

    const Runner_options options;
    int32_t clock = 0;
    int32_t block = 0;
    double tail = 0.0;  // seconds
    std::vector<std::unique_ptr<Audio_in>> inputs;
    KW_Ref<KW_Soundpipe> pipe;
    std::vector<std::unique_ptr<KW_Ref<KW_Buffer>>> ins, outs;
    std::unique_ptr<Script> script;
};
