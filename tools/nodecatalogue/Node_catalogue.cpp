/*
 * Turns the table's entries into live nodes. makeNode reads an entry's port letters in order and
 * creates buffers for output and spectrum ports. It passes them, together with the inputs it was
 * given, to the entry's command as the %o arguments after the node. deleteNode undoes what
 * makeNode made. sizeOutputs lengthens the outputs that hold eight samples per input sample.
 */
#include "Node_catalogue.h"
#include <cstring>
#include <iterator>
#include "core/KW_command.h"

const Node_entry nodeCatalogue[] = {
    {"copy", "KW_Effect_Copy -i %o -o %o", "io"},
    {"lopass", "KW_Effect_Lopass -f 1000 -i %o -o %o", "io"},
    {"hipass", "KW_Effect_Hipass -f 1000 -i %o -o %o", "io"},
    {"bapass", "KW_Effect_Bapass -f 1000 -q .618 -mode sub -i %o -o %o", "io"},
    {"zero", "KW_Effect_Zero -o %o", "o"},
    {"gtzero", "KW_Effect_Gtzero -l -100000000 -i %o -o %o", "io"},
    {"ltzero", "KW_Effect_Ltzero -l 100000000 -i %o -o %o", "io"},
    {"oper_add", "KW_Effect_Oper -oper add -i1 %o -i2 %o -o %o", "ijo"},
    {"oper_sub", "KW_Effect_Oper -oper sub -i1 %o -i2 %o -o %o", "ijo"},
    {"oper_mul", "KW_Effect_Oper -oper mul -i1 %o -i2 %o -o %o", "ijo"},
    {"oper_div", "KW_Effect_Oper -oper div -i1 %o -i2 %o -o %o", "ijo"},
    {"koef_add", "KW_Effect_Koef -oper add -k 0.5 -i %o -o %o", "io"},
    {"koef_sub", "KW_Effect_Koef -oper sub -k 0.5 -i %o -o %o", "io"},
    {"koef_mul", "KW_Effect_Koef -oper mul -k 1.0 -i %o -o %o", "io"},
    {"koef_div", "KW_Effect_Koef -oper div -k 1.0 -i %o -o %o", "io"},
    {"freqmul", "KW_Effect_Freqmul -k 2 -i %o -o %o", "io"},
    {"nefreqmul", "KW_Effect_Nefreqmul -k 3 -i %o -o %o", "io"},
    {"dist", "KW_Effect_Dist -d 0.5 -s 0.5 -k 0.01 -i %o -o %o", "io"},
    {"ampdet", "KW_Effect_Ampdet -f1 100 -f2 10 -i %o -o %o -a %o", "ioo"},
    {"deline", "KW_Effect_Deline -i %o -g % -go %o -ga 1.0 -gf 0.5 -d % -dt 0.25 -da 0.7", "io"},
    {"oversam", "KW_Effect_Oversam -i %o -o %o", "i8"},
    {"shift", "KW_Effect_Shift -s -1638 -i %o -o %o", "io"},
    {"nshift", "KW_Effect_Nshift -s 1638 -i %o -o %o", "io"},
    {"white", "KW_Gener_White -o %o", "o"},
    {"exp", "KW_Gener_Exp -beg 0.05 -time 0.02 -o %o", "o"},
    {"fourier", "KW_Fourier_Transform -s 9 -win sin -i %o", "iw"},
    {"noisegate", "KW_Fourier_Noisegate -i %o -s %o -o1 %o -o2 %o -a 1", "SiOO"},
};
const size_t nodeCatalogueSize = std::size(nodeCatalogue);

const Node_entry* findNode(const char* label) {
    // A linear search for an exact, case-sensitive match of the label.
    for (const Node_entry& e : nodeCatalogue)
        if (std::strcmp(e.label, label) == 0) return &e;
    return nullptr;
}

Node_made makeNode(const Node_entry& entry, KW_Buffer* first, KW_Buffer* second) {
    Node_made m;
    // There are four argument slots: port letters beyond the fourth argument are ignored, and
    // unused slots stay null.
    void* args[4] = {};
    size_t used = 0;
    for (const char* p = entry.ports; *p && used < std::size(args); ++p) {
        if (*p == 'i') {
            args[used++] = first;
        } else if (*p == 'j') {
            // A "w" port takes no argument; its buffer is asked of the node once the node exists.
            args[used++] = second;
        } else if (*p != 'w') {
            KW_Buffer* b = nullptr;
            if (*p == 'S' || *p == 'O') KW_command("KW_Buffer -l %i", &b, SPECTRUM);
            else KW_command("KW_Buffer", &b);
            // An "S" buffer is made and listed in made but is not an output. For "SiOO" the
            // arguments are a new spectrum buffer, first, and two more spectrum buffers, and only
            // the last two are outputs.
            if (*p != 'S') m.outputs.push_back(b);
            m.made.push_back(b);
            args[used++] = b;
        }
    }
    // All four slots are always passed after the node's own %o; those past the ports' count are
    // null.
    KW_command(entry.command, &m.node, args[0], args[1], args[2], args[3]);
    if (m.node && std::strchr(entry.ports, 'w')) {
        KW_Buffer* w = nullptr;
        KW_command("%o -w", m.node, &w);
        if (w) m.outputs.push_back(w);
    }
    return m;
}

void deleteNode(Node_made& m) {
    // The node goes first. live skips any buffer that no longer exists, and the reset leaves
    // nothing for a second call to delete.
    if (m.node) KW_command("%o -delete", m.node);
    for (KW_Buffer* b : m.made)
        if (KW_Object::live(b)) KW_command("%o -delete", b);
    m = Node_made();
}

void sizeOutputs(const Node_entry& entry, const Node_made& m, int32_t block) {
    size_t o = 0;
    for (const char* p = entry.ports; *p && o < m.outputs.size(); ++p) {
        if (*p == '8') KW_command("KW_Buffer %o -l %i", m.outputs[o], 8 * block);
        // Only "o", "8" and "O" advance the output index, keeping it in step with m.outputs: for
        // "i8" and a block of 512, output 0 gets 4096 samples.
        o += *p == 'o' || *p == '8' || *p == 'O';
    }
}
