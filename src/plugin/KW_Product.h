// What every format tells hosts of the product: its names and its one 32-bit identifier (as four
// characters, "e44x" in memory), from which the formats that number plug-ins take theirs.
#pragma once
#include <cstdint>

struct KW_Product {
    static constexpr int32_t UNIQUE_ID = 0x78343465;
    static const char EFFECT_NAME[];
    static const char VENDOR[];
    static const char PRODUCT[];
};
