// Runs a graph script over sound files: the files' channels into buffers of their own ($in1, $in2, ...),
// the graph built by the script into the sound pipe, block by block, and the output buffers ($out1, ...)
// into the output file. The clock of every node the script creates is the files' sample rate.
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
    int32_t rate = 0;     // the graph's clock and the output's rate; 0: the inputs' rate
    int32_t block = 512;  // frames a block
};

class Runner {
public:
    static constexpr int32_t MAX_CHANNELS = 256;

    explicit Runner(Runner_options options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Builds the graph and renders the files. False with the message in error; then no output file was
    // written (an output file that was there before stays as it was).
    bool run(std::string& error);

private:
    bool openInputs(std::string& error);
    bool build(std::string& error);
    bool render(Audio_out& out, std::string& error);
    // The buffer a name the script does not bind stands for: "in<k>", "out<k>" (made on first use) or
    // "pipe"; none for any other name.
    KW_Object* lookup(const std::string& name);
    void clockNewNodes();

    const Runner_options options;
    int32_t clock = 0;
    std::vector<std::unique_ptr<Audio_in>> inputs;
    KW_Ref<KW_Soundpipe> pipe;
    std::vector<std::unique_ptr<KW_Ref<KW_Buffer>>> ins, outs;
    std::unique_ptr<Script> script;
};
