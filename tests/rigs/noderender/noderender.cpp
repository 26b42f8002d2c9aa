// Renders the node library's fixed programme (Node_programme.h) and writes it to a file, or compares it with
// what another build wrote, bit for bit.
//   noderender --render FILE | --against FILE
#include <cstdio>
#include <cstring>
#include "Node_programme.h"
#include "render/Render_file.h"

int main(int argc, char** argv) {
    const bool writing = argc == 3 && std::strcmp(argv[1], "--render") == 0;
    if (!(writing || (argc == 3 && std::strcmp(argv[1], "--against") == 0))) {
        std::printf("usage: noderender --render FILE | --against FILE\n");
        return 2;
    }
    const Node_rendering r = renderNodes();
    for (const char* label : r.missing) std::printf("no node made for %s\n", label);
    if (!r.missing.empty()) return 1;
    std::printf("nodes: %zu samples rendered\n", r.samples.size());
    if (writing) {
        if (writeRender(r.samples, argv[2])) return 0;
        std::printf("cannot write %s\n", argv[2]);
        return 1;
    }
    return sameRender(r.samples, argv[2], [&](size_t i, int32_t here, int32_t there) {
               std::printf("first difference: %s: %d here, %d there\n", r.describe(i).c_str(), here, there);
           })
               ? 0
               : 1;
}
