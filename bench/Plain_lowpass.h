// The yardstick of the peer benchmark: a plain float third-order Butterworth low-pass, a one-pole and a
// biquad (q = 1) from the bilinear transform, in direct form I with each feedback term added last, so
// that a sample waits on the previous one for one product and one sum only.
#pragma once
#include <cmath>
#include <cstdint>

class Plain_lowpass {
public:
    Plain_lowpass(double rate, double cutoff) {
        const double k = std::tan(3.141592653589793 * cutoff / rate), kk = k * k;
        p0 = float(k / (1 + k));
        pa = float((k - 1) / (k + 1));
        const double norm = 1 / (1 + k + kk);
        b0 = float(kk * norm);
        b1 = float(2 * kk * norm);
        a1 = float(2 * (kk - 1) * norm);
        a2 = float((1 - k + kk) * norm);
    }

    // The state is kept in locals over the block: stores through `out` could otherwise alias it.
    void run(const float* in, float* out, uint32_t n) {
        float x1 = sx, u1 = su1, u2 = su2, y1 = sy1, y2 = sy2;
        for (uint32_t i = 0; i < n; ++i) {
            const float x = in[i];
            const float u = p0 * (x + x1) - pa * u1;
            const float y = (b0 * (u + u2) + b1 * u1 - a2 * y2) - a1 * y1;
            x1 = x;
            u2 = u1;
            u1 = u;
            y2 = y1;
            y1 = y;
            out[i] = y;
        }
        sx = x1;
        su1 = u1;
        su2 = u2;
        sy1 = y1;
        sy2 = y2;
    }

private:
    float p0, pa, b0, b1, a1, a2;
    float sx = 0, su1 = 0, su2 = 0, sy1 = 0, sy2 = 0;
};
