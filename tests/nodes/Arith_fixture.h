// The arithmetic of KW_Effect_Oper and KW_Effect_Koef written the plain way, in 64-bit integers and with
// a real division, to check the nodes' block loops against; and a block of operands that holds the ends
// of every rule.
#pragma once
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <random>
#include <sstream>
#include <string>
#include <vector>
#include "graph/KW_Buffer.h"

namespace Arith {

const char* const OPERATIONS[] = {"add", "sub", "mul", "div"};
const char* const MODES[] = {"set", "add", "sub", "stn", "adn", "sbn"};

// How the two classes differ: Oper's addition saturates and only operands below 0 count as negative
// in a division; Koef's addition wraps and 0 counts as negative too.
struct Rules {
    bool saturatedAdd;
    bool zeroIsNegative;
};
constexpr Rules OPER{true, false};
constexpr Rules KOEF{false, true};

inline int32_t wrap(int64_t v) { return int32_t(uint32_t(uint64_t(v))); }
inline int32_t hold(int64_t v) { return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v); }

inline int32_t expected(int op, int32_t a, int32_t b, Rules r) {
    switch (op) {
    case 0: return r.saturatedAdd ? hold(int64_t(a) + b) : wrap(int64_t(a) + b);
    case 1: return wrap(int64_t(a) - b);
    case 2: {
        const int64_t p = int64_t(a) * b, s = p >> 24;
        if (s < INT32_MIN || s > INT32_MAX) return p > 0 ? INT32_MAX : INT32_MIN;
        return int32_t(s);
    }
    default: {
        const int64_t ma = a < 0 ? -int64_t(a) : a, mb = b < 0 ? -int64_t(b) : b;
        const int64_t q = ((ma + 1) << 24) / (mb + 1);
        const bool negative = r.zeroIsNegative ? (a <= 0) != (b <= 0) : (a < 0) != (b < 0);
        if (q >= (int64_t(1) << 31)) return negative ? INT32_MIN : INT32_MAX;
        return int32_t(negative ? -q : q);
    }
    }
}

// The output sample o after a node combined its result y with it by the mode.
inline int32_t combined(int mode, int32_t o, int32_t y) {
    const int64_t sums[] = {y, int64_t(o) + y, int64_t(o) - y, -int64_t(y), -(int64_t(o) + y), int64_t(y) - o};
    return wrap(sums[mode]);
}

// Values at the ends of the rules: zero and one on both sides, the gain's unity, full scale, the ends
// of the range and next to them, a product of 2^55 and just below (2^30 by 2^25), and quotients of
// 2^31 and just below (16384 and 16383 over 128).
inline std::vector<int32_t> edges() {
    return {0,         1,          -1,         5,         -5,         1000,          -1000,
            1 << 24,   -(1 << 24), 1 << 25,    (1 << 25) - 1, 1 << 30, -(1 << 30),   -(1 << 30) - 1,
            INT32_MAX, INT32_MIN,  INT32_MAX - 1, INT32_MIN + 1, 16383, 16382,     -16383,
            127};
}

// n operands: the edges first, then random ones of every size.
inline std::vector<int32_t> operands(size_t n, uint32_t seed) {
    std::vector<int32_t> v = edges();
    std::mt19937 g(seed);
    while (v.size() < n) {
        const int32_t x = int32_t(g());
        v.push_back(x >> (g() % 32));
    }
    v.resize(n);
    return v;
}

// "" when got[k] == want(k) for every k, else the first difference.
template <class Want>
std::string mismatch(const KW_Buffer* got, Want want, const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    for (int32_t k = 0; k < got->length(); ++k) {
        const int32_t w = want(k);
        if (got->samples()[k] != w) {
            std::ostringstream s;
            s << "sample " << k << ": a " << a[k] << ", b " << b[k] << " gives " << got->samples()[k] << ", not " << w;
            return s.str();
        }
    }
    return "";
}

// What a query of these object options answers.
inline std::string objects(std::initializer_list<const void*> list) {
    std::string text;
    for (const void* p : list) {
        char one[32];
        std::snprintf(one, sizeof one, "0x%" PRIXPTR, uintptr_t(p));
        if (!text.empty()) text += ' ';
        text += one;
    }
    return text;
}

}  // namespace Arith
