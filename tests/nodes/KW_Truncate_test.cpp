/*
 * Checks that KW_truncate and KW_truncate_unsigned cut toward zero and clamp to their 32-bit
 * range; each input of the table is tried with both, and NaN gives 0.
 */
#include "nodes/KW_Truncate.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace {

struct Case {
    double v;
    int32_t signedResult;
    uint32_t unsignedResult;
};

TEST(Truncate, TowardZeroStoppingAtTheEnds) {
    const double inf = std::numeric_limits<double>::infinity();
    // For example, -2.9 truncates to -2 signed but holds at 0 unsigned.
    const Case cases[] = {
        {2.9, 2, 2u},
        {-2.9, -2, 0u},
        {2147483646.99, 2147483646, 2147483646u},
        {2147483648.0, INT32_MAX, 2147483648u},
        {-2147483648.9, INT32_MIN, 0u},
        {4294967295.5, INT32_MAX, UINT32_MAX},
        {1e300, INT32_MAX, UINT32_MAX},
        {-inf, INT32_MIN, 0u},
        {inf, INT32_MAX, UINT32_MAX},
        {std::nan(""), 0, 0u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.signedResult, KW_truncate(c.v)) << c.v;
        EXPECT_EQ(c.unsignedResult, KW_truncate_unsigned(c.v)) << c.v;
    }
}

}  // namespace
