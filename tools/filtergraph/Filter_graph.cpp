/*
 * Builds a filter graph by command. Inside the soundpipe's -b ... -e bracket it makes an input
 * buffer, a work buffer, a copy from input to work, a low-pass and a band-pass from input into
 * work, and a copy from work to an output buffer. run feeds samples into the input buffer,
 * processes the pipe and reads the output buffer. tune sets the clocks and cutoff, and setOn
 * switches only the two filters.
 */
#include "filtergraph/Filter_graph.h"
#include <algorithm>
#include "core/KW_command.h"

Filter_graph::Filter_graph(int32_t blockLength) : block(blockLength) {
    int32_t scratch = 0;
    KW_command("KW_Soundpipe -bl %i -b", &pipe, block, &scratch);
    KW_command("KW_Buffer -t %o", &input, "buf_i");
    KW_command("KW_Buffer -t %o", &work, "lpf_buffer");
    KW_command("KW_Effect_Copy -i %o -o %o", &copyIn, input, work);
    KW_command("KW_Effect_Lopass -i %o -o %o", &lowpass, input, work);
    KW_command("KW_Effect_Bapass -i %o -o %o -q .618 -mode sub", &bandpass, input, work);
    KW_command("KW_Buffer -t %o", &output, "buf_o");
    KW_command("KW_Effect_Copy -i %o -o %o", &copyOut, work, output);
    KW_command("KW_Soundpipe %o -e", pipe, &scratch);
}

Filter_graph::~Filter_graph() {
    // Deletes in reverse order of creation: effects before the buffers they use, and the pipe
    // last.
    for (void* o : {(void*)copyOut, (void*)bandpass, (void*)lowpass, (void*)copyIn, (void*)work, (void*)output,
                    (void*)input, (void*)pipe})
        KW_command("%o -delete", o);
}

void Filter_graph::tune(int32_t clock, float cutoff) {
    // All four effects get the clock; only the two filters take the cutoff.
    for (KW_Effect* e : {copyIn, lowpass, bandpass, copyOut}) KW_command("KW_Effect %o -clock %i", e, clock);
    KW_command("%o -f %f", lowpass, double(cutoff));
    KW_command("%o -f %f", bandpass, double(cutoff));
}

void Filter_graph::setOn(bool on) {
    for (KW_Effect* e : {lowpass, bandpass})
        if (e) e->setOn(on);
}

void Filter_graph::run(const int32_t* in, int32_t* out, int32_t n) {
    // Keeps n in 0 .. block, the length the pipe was built with; for example, n = -3 copies
    // nothing.
    n = std::clamp(n, 0, block);
    // The pipe then processes only the n samples copied in.
    pipe->setBlockLength(n);
    std::copy(in, in + n, input->samples());
    pipe->process();
    std::copy(output->samples(), output->samples() + n, out);
}
