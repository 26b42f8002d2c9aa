// The four sample operations of the arithmetic nodes, y = op(a, b) on signed 32-bit samples, where the
// multiplying and dividing ones take a gain whose unity is 2^24. Each is a small functor; all but the
// division are written so that the compiler runs whole blocks of them in vector registers (plain SSE2),
// with saturation as a select, not a branch.
#pragma once
#include <cmath>
#include <cstdint>

struct KW_Operation {
    enum : int32_t { ADD, SUB, MUL, DIV, COUNT };
    // The gain of 1 for MUL and DIV: 2^UNITY_BITS.
    static constexpr int UNITY_BITS = 24;
    static constexpr int32_t UNITY = int32_t(1) << UNITY_BITS;

    // The option words of the operations, by index.
    static const char* const names[COUNT];

    // The index of an operation name (compared as a whole text), or -1.
    static int32_t find(const char* name);

    // a + b modulo 2^32.
    struct Add {
        int32_t operator()(int32_t a, int32_t b) const { return int32_t(uint32_t(a) + uint32_t(b)); }
    };

    // a + b held at the ends of the range: the wrapped sum has overflowed when both operands have the
    // same sign and the sum the other one, and the end is then the one on the operands' side.
    struct Add_saturated {
        int32_t operator()(int32_t a, int32_t b) const {
            const uint32_t x = uint32_t(a), z = uint32_t(b), s = x + z;
            const uint32_t over = uint32_t(int32_t((x ^ s) & (z ^ s)) >> 31);
            const uint32_t end = uint32_t(a >> 31) ^ 0x7FFFFFFFu;
            return int32_t((s & ~over) | (end & over));
        }
    };

    // a - b modulo 2^32.
    struct Sub {
        int32_t operator()(int32_t a, int32_t b) const { return int32_t(uint32_t(a) - uint32_t(b)); }
    };

    // floor(a b / 2^24), held at the end of the product's sign when it leaves the 32-bit range.
    struct Mul {
        int32_t operator()(int32_t a, int32_t b) const {
            // The signed product from the unsigned one, which SSE2 forms two lanes at a time: its upper
            // half loses b where a is negative and a where b is negative.
            const uint32_t x = uint32_t(a), z = uint32_t(b);
            const uint64_t u = uint64_t(x) * z;
            const uint32_t hi = uint32_t(u >> 32) - (z & uint32_t(a >> 31)) - (x & uint32_t(b >> 31));
            const uint32_t y = (uint32_t(u) >> UNITY_BITS) | (hi << (32 - UNITY_BITS));  // bits 24 to 55
            // The shifted product fits when bits 55 to 63 agree: hi in [-2^23, 2^23).
            const uint32_t end = uint32_t(int32_t(hi) >> 31) ^ 0x7FFFFFFFu;
            return int32_t((hi + uint32_t(UNITY / 2)) >> UNITY_BITS == 0 ? y : end);
        }
    };

    // q = floor((|a| + 1) 2^24 / (|b| + 1)), negative when exactly one operand counts as negative (below
    // 0, and with ZERO_IS_NEGATIVE also 0), held at the end of its sign from q >= 2^31 on.
    template <bool ZERO_IS_NEGATIVE>
    struct Div {
        int32_t operator()(int32_t a, int32_t b) const {
            const uint32_t negative =
                ZERO_IS_NEGATIVE ? 0u - uint32_t((a <= 0) != (b <= 0)) : uint32_t((a ^ b) >> 31);
            const uint32_t ma = a < 0 ? 0u - uint32_t(a) : uint32_t(a);
            const uint32_t mb = b < 0 ? 0u - uint32_t(b) : uint32_t(b);
            const uint64_t num = (uint64_t(ma) + 1) << UNITY_BITS;
            const uint32_t den = mb + 1;  // at most 2^31 + 1
            // No integer division: the 32-bit build would call a library routine for a 64-bit one. Both
            // operands are exact doubles and the quotient x is correctly rounded, so x lies in [q, q + 1]
            // (rounding is monotonic and q, q + 1 are doubles). Held at 2^31, less 2^31 (which keeps the
            // conversion in range and makes it round up), it gives q or q + 1, and the exact product
            // settles which. A q from 2^31 on comes out as 2^31.
            const double x = (std::fabs(double(a)) + 1.0) * double(UNITY) / (std::fabs(double(b)) + 1.0);
            const double held = x < 2147483648.0 ? x : 2147483648.0;
            uint32_t q = uint32_t(int32_t(held - 2147483648.0)) + 0x80000000u;
            q -= uint64_t(q) * den > num;
            q -= (q >> 31) & ~negative;  // a positive result stops at 2^31 - 1
            return int32_t((q ^ negative) - negative);
        }
    };

    // Calls body once with the functor of the operation, the kinds of addition and division given by
    // the node, so that a node writes one loop per operation and the choice is made once per block. An
    // index out of range acts as "add".
    template <class AddOp, class DivOp, class Body>
    static void with(int32_t op, Body&& body) {
        switch (op) {
        case SUB: body(Sub{}); break;
        case MUL: body(Mul{}); break;
        case DIV: body(DivOp{}); break;
        default: body(AddOp{}); break;
        }
    }
};
