// Runs a graph for a number of blocks, for counting instructions with callgrind (see callgrind.sh).
//   graph_count WHICH BLOCKS      WHICH as in Bench_graph
//   graph_count --list            the labels WHICH can take
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "Bench_graph.h"
#include "nodecatalogue/Node_catalogue.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (size_t i = 0; i < nodeCatalogueSize; ++i) std::printf("%s\n", nodeCatalogue[i].label);
        std::printf("graph\n");
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: graph_count LABEL BLOCKS | --list\n");
        return 2;
    }
    Bench_graph g(argv[1]);
    if (!g.valid()) return 2;
    for (long i = std::atol(argv[2]); i > 0; --i) g.run();
    return 0;
}
