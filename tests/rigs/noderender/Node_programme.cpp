#include "Node_programme.h"
#include <algorithm>
#include <cstdio>
#include <iterator>
#include "core/KW_command.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Effect.h"
#include "graph/KW_Soundpipe.h"
#include "graph/KW_Mode.h"
#include "nodes/KW_Truncate.h"
#include "nodecatalogue/Node_catalogue.h"

namespace {

// The nodes of the programme (by their labels in the catalogue) and the commands tried on each in turn
// between blocks (%o the node).
struct Node {
    const char* label;
    std::vector<const char*> tweaks;
};

const Node nodes[] = {
    {"zero", {}},
    {"oper_add", {"%o -oper sub", "%o -oper mul", "%o -oper div", "%o -oper add"}},
    {"koef_mul", {"%o -k -0.5", "%o -oper div", "%o -k 126.9", "%o -oper add", "%o -k 200", "%o -oper sub", "%o -k 0", "%o -oper mul"}},
    {"gtzero", {"%o -l 0", "%o -l 300000000", "%o -l -100000000"}},
    {"ltzero", {"%o -l 0", "%o -l -300000000", "%o -l 100000000"}},
    {"freqmul", {"%o -k 3", "%o -k 1", "%o -k 4", "%o -k 2"}},
    {"nefreqmul", {"%o -k 2", "%o -rand 0.3", "%o -k 5", "%o -stab 0.9", "%o -k 4", "%o -rand 0.6 -stab 0.7"}},
    {"dist", {"%o -l 1", "%o -s 0", "%o -d 1.5 -s 1", "%o -k 0.5 -l 0", "%o -d 0.5 -s 0.5 -k 0.01"}},
    {"ampdet", {"%o -f1 0", "%o -f2 0", "%o -f1 1000 -f2 3"}},
    {"deline", {"%o -ga 0.5", "%o -d % -dt 100 -da -0.3", "%o -gf 0.9", "%o -gc 0", "%o -d % -dt 0.001 -da 1"}},
    {"oversam", {"%o -k 4"}},
    {"shift", {"%o -s 2000", "%o -p 4194304", "%o -s 0", "%o -s -16384", "%o -s -1638"}},
    {"nshift", {"%o -s -3000", "%o -p 100", "%o -s 16", "%o -s 1638"}},
    {"white", {}},
    {"exp", {"%o -time 0.3", "%o -beg 0.5 -time 0.1"}},
    {"noisegate", {"%o -a 0", "%o -a 1"}},
    {"fourier", {"%o -win none", "%o -s 3", "%o -win sin -s 10", "%o -s 0", "%o -s 11", "%o -s 9"}},
};
constexpr size_t NODES = std::size(nodes);

const int32_t blockLengths[] = {512, 1, 64, 1000, 37, 4096, 255, 2};
const int32_t clocks[] = {44100, 48000, 96000};
constexpr int STEPS = 40;  // blocks at each clock

// The two input signals, made by the same arithmetic on every build: sines from a rotation by additions
// and multiplications only (the builds' sine functions differ in their last bits), sweeping up, with
// noise under them and now and then a sample no audio should hold.
class Signals {
public:
    void next(int32_t& first, int32_t& second) {
        const double eps = 2.0 * 3.14159265358979 * (20.0 + double(count % 8000)) / 48000.0;
        s += eps * c;
        c -= eps * s;
        q += 0.003 * p;
        p -= 0.003 * q;
        first = int32_t(uint32_t(KW_truncate(0.6 * s * 1073741824.0)) + uint32_t(noise() >> 3));
        second = int32_t(uint32_t(KW_truncate(0.5 * q * 1073741824.0)) + uint32_t(noise() >> 4));
        if (count % 997 == 0) first = odd[(count / 997) % 6];
        if (count % 1301 == 0) second = odd[(count / 1301 + 3) % 6];
        ++count;
    }

private:
    int32_t noise() {
        state = state * 1664525u + 1013904223u;
        return int32_t(state);
    }
    static constexpr int32_t odd[] = {INT32_MIN, INT32_MAX, 0, -1, 1 << 30, -(1 << 30)};
    double s = 0.0, c = 1.0, p = 0.0, q = 1.0;
    uint32_t state = 0x4b57u;
    long count = 0;
};

}  // namespace

std::string Node_rendering::describe(size_t index) const {
    size_t i = segments.size();
    while (i > 0 && segments[i - 1].start > index) --i;
    if (i == 0) return "before every node";
    const Segment& s = segments[i - 1];
    char text[160];
    std::snprintf(text, sizeof text, "%s at %d Hz, block %d, sample %zu", s.node, s.clock, s.block, index - s.start);
    return text;
}

Node_rendering renderNodes() {
    Node_rendering r;
    KW_Soundpipe* pipe = nullptr;
    KW_Buffer *first = nullptr, *second = nullptr;
    int32_t scratch = 0;
    // Buffers that follow the block are given storage for the block length at their creation: the longest.
    KW_command("KW_Soundpipe -bl %i -b", &pipe, *std::max_element(std::begin(blockLengths), std::end(blockLengths)), &scratch);
    KW_command("KW_Buffer", &first);
    KW_command("KW_Buffer", &second);
    const Node_entry* entries[NODES] = {};
    Node_made node[NODES];
    for (size_t n = 0; n < NODES; ++n) {
        entries[n] = findNode(nodes[n].label);
        if (entries[n]) node[n] = makeNode(*entries[n], first, second);
        if (!node[n].node) r.missing.push_back(nodes[n].label);
    }
    KW_command("KW_Soundpipe %o -e", pipe, &scratch);

    Signals signals;
    for (const int32_t clock : clocks) {
        if (!r.missing.empty()) break;
        for (const Node_made& m : node) KW_command("KW_Effect %o -clock %i", m.node, clock);
        for (int step = 0; step < STEPS; ++step) {
            const int32_t block = blockLengths[step % std::size(blockLengths)];
            KW_command("KW_Soundpipe %o -bl %i", pipe, block);
            for (size_t n = 0; n < NODES; ++n) {
                KW_Effect* e = node[n].node;
                sizeOutputs(*entries[n], node[n], block);
                KW_command("KW_Effect %o -mode %s", e, KW_Mode::names[(size_t(step) + n) % KW_Mode::COUNT]);
                const std::vector<const char*>& tweaks = nodes[n].tweaks;
                if (!tweaks.empty() && step % 3 == 1) KW_command(tweaks[size_t(step / 3) % tweaks.size()], e);
                // Each node is switched off for two blocks in turn, and on again.
                if (step % 4 == 2) KW_command("KW_Effect %o -on %i", e, int32_t((size_t(step / 4) % NODES) != n));
            }
            for (int32_t k = 0; k < block; ++k) signals.next(first->samples()[k], second->samples()[k]);
            // What the nodes add to or combine with: the output buffers start each block from a pattern.
            for (const Node_made& m : node)
                for (KW_Buffer* b : m.made)
                    for (int32_t k = 0; k < b->length(); ++k) b->samples()[k] = int32_t(uint32_t(k) * 2654435761u) >> 4;
            pipe->process();
            for (size_t n = 0; n < NODES; ++n) {
                r.segments.push_back({r.samples.size(), clock, step, nodes[n].label});
                for (KW_Buffer* b : node[n].outputs) r.samples.insert(r.samples.end(), b->samples(), b->samples() + b->length());
            }
        }
    }
    for (Node_made& m : node) deleteNode(m);
    for (void* o : {(void*)first, (void*)second, (void*)pipe}) KW_command("%o -delete", o);
    return r;
}
