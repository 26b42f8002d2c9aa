// Every node of the library in a typical setting, by a short label: what the benchmarks time one by one
// and what the node programme renders on every build.
#pragma once
#include <cstddef>
#include <vector>
#include "graph/KW_Buffer.h"
#include "graph/KW_Effect.h"

struct Node_entry {
    const char* label;
    // The command that creates, tunes and wires the node: its %o stand, in order, for the created node
    // and the buffers that ports names.
    const char* command;
    // The buffers: "i" the first input, "j" the second input, "o" an output, "8" an output that holds
    // eight samples for every input sample (see sizeOutputs).
    const char* ports;
};

extern const Node_entry nodeCatalogue[];
extern const size_t nodeCatalogueSize;

// The entry of a label, or none.
const Node_entry* findNode(const char* label);

// Creates the node of an entry in the current sound pipe, wired to the inputs given and to output buffers
// it creates (appended to outputs, in the order of the ports). None when the command made no node.
KW_Effect* makeNode(const Node_entry& entry, KW_Buffer* first, KW_Buffer* second, std::vector<KW_Buffer*>& outputs);

// Gives each output of eight samples per input sample (made by makeNode for this entry) the length of
// eight blocks; the other outputs follow the block.
void sizeOutputs(const Node_entry& entry, const std::vector<KW_Buffer*>& outputs, int32_t block);
