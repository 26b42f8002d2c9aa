/*
 * Maps operation words to their indices by whole-text comparison; null or unknown names give -1.
 */
#include "nodes/KW_Operation.h"
#include <cstring>

const char* const KW_Operation::names[COUNT] = {"add", "sub", "mul", "div"};

int32_t KW_Operation::find(const char* name) {
    if (!name) return -1;
    for (int32_t op = 0; op < COUNT; ++op)
        if (std::strcmp(name, names[op]) == 0) return op;
    return -1;
}
