// Every node of the library in a typical setting, by a short label: what the benchmarks time one by one,
// what the odd-wiring test wires oddly and what the node programme renders on every build.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "graph/KW_Buffer.h"
#include "graph/KW_Effect.h"

struct Node_entry {
    const char* label;
    // The command that creates, tunes and wires the node: its %o stand, in order, for the created node
    // and the buffers that ports names.
    const char* command;
    // The buffers: "i" the first input, "j" the second input, "o" an output, "8" an output that holds
    // eight samples for every input sample (see sizeOutputs); "S" an input and "O" an output holding a
    // spectrum of SPECTRUM samples (made for the node, filled by the caller like the outputs); "w" (last)
    // the node's own result buffer, which its query "w" answers.
    const char* ports;
};

extern const Node_entry nodeCatalogue[];
constexpr int32_t SPECTRUM = 1024;  // the length of "S" and "O" buffers: 512 complex values
extern const size_t nodeCatalogueSize;

// The entry of a label, or none.
const Node_entry* findNode(const char* label);

// A node made from an entry.
struct Node_made {
    KW_Effect* node = nullptr;          // none when the command made no node
    std::vector<KW_Buffer*> outputs;    // what the node writes, in the order of the ports
    std::vector<KW_Buffer*> made;       // the buffers made for it
};

// Creates the node of an entry in the current sound pipe, wired to the inputs given and to output buffers
// it creates.
Node_made makeNode(const Node_entry& entry, KW_Buffer* first, KW_Buffer* second);
// Deletes the node, then the buffers made for it that still exist.
void deleteNode(Node_made& made);

// Gives each output of eight samples per input sample the length of eight blocks; the other outputs
// follow the block.
void sizeOutputs(const Node_entry& entry, const Node_made& made, int32_t block);
