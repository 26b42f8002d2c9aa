// A fixed programme through every node of the library: each node fed from the same two input signals into
// an output buffer of its own, at three clocks, over blocks of odd lengths, with its options, its mode and
// its switch changed between blocks. Every build must render the same samples for it, bit for bit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Node_rendering {
    std::vector<int32_t> samples;  // every output buffer of every node, node after node, block after block
    std::vector<const char*> missing;  // the labels of the nodes that could not be made (nothing is rendered then)
    // Where a sample came from, for reporting a difference.
    std::string describe(size_t index) const;

    struct Segment {
        size_t start;
        int32_t clock, block;
        const char* node;
    };
    std::vector<Segment> segments;
};

Node_rendering renderNodes();
