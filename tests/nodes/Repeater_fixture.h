// A frequency multiplier between two buffers of its own graph, with its ring and indices at hand, and the
// plain algorithm of the repeats (every repeat written in turn, each a copy of the period as recorded) as
// the model its ring is compared with.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "nodes/KW_Effect_Repeater_seam.h"

template <class Node>
struct Repeater {
    using Seam = KW_Seam<typename Node::Repeater>;
    static constexpr uint32_t SIZE = Node::RING;

    Repeater(const char* className, int32_t block, const std::string& options = "") : g(block) {
        in = g.buffer();
        out = g.buffer();
        node = g.template make<Node>((std::string(className) + " -i %o -o %o" + options).c_str(), in, out);
        g.end();
    }

    // One block of input (as long as the block); the output as it then is.
    std::vector<int32_t> run(const std::vector<int32_t>& x) {
        std::copy(x.begin(), x.end(), in->samples());
        g.pipe->process();
        return Graph::contents(out);
    }
    template <class F>
    std::vector<int32_t> run(F x, int64_t start) {
        Graph::fill(in, [&](int32_t k) { return x(start + k); });
        g.pipe->process();
        return Graph::contents(out);
    }

    // Puts a period into the ring from start on and sets the indices as if it had just been written: the
    // next input sample (if it crosses zero upward from the period's last sample) ends it.
    void layOut(uint32_t start, const std::vector<int32_t>& period) {
        for (size_t m = 0; m < period.size(); ++m) ring()[(start + m) % SIZE] = period[m];
        Seam::periodStart(*node) = start;
        Seam::writeIndex(*node) = uint32_t(start + period.size() - 1) % SIZE;
        Seam::previous(*node) = period.back();
    }
    int32_t* ring() { return Seam::ring(*node); }
    std::vector<int32_t> ringContents() { return std::vector<int32_t>(ring(), ring() + SIZE); }
    uint32_t writeIndex() { return Seam::writeIndex(*node); }
    uint32_t periodStart() { return Seam::periodStart(*node); }

    Graph g;
    KW_Buffer* in;
    KW_Buffer* out;
    Node* node;
};

// The ring after a crossing at slot e that ends the period from start, written the plain way: k - 1
// repeats one sample after the other, sample m of repeat j being value(j, k - 1, period, m), then x.
// Returns the ring; w becomes the last written slot.
template <class Value>
std::vector<int32_t> repeatedPlainly(std::vector<int32_t> ring, uint32_t start, uint32_t e, int32_t k, int32_t x,
                                     Value value, uint32_t& w) {
    const uint32_t size = uint32_t(ring.size()), length = (e + size - start) % size;
    std::vector<int32_t> period(length);
    for (uint32_t m = 0; m < length; ++m) period[m] = ring[(start + m) % size];
    w = e;
    for (int32_t j = 0; j < k - 1; ++j) {
        for (uint32_t m = 0; m < length; ++m) {
            ring[w] = value(uint32_t(j), uint32_t(k - 1), period, m);
            w = (w + 1) % size;
        }
    }
    ring[w] = x;
    return ring;
}

// A period of the given length whose samples all differ, ending below zero; with extremes, the first
// samples are the ends of the 32-bit range.
inline std::vector<int32_t> distinctPeriod(uint32_t length, bool extremes = false) {
    std::vector<int32_t> p(length);
    for (uint32_t m = 0; m < length; ++m) p[m] = int32_t(m * 7919u % 20011u) - 10000 + int32_t(m) * 3;
    if (extremes && length > 3) {
        p[0] = INT32_MAX;
        p[1] = INT32_MIN;
        p[2] = INT32_MAX - 1;
    }
    p.back() = -12345;
    return p;
}
