// Prints the fixed-point forward transform's signal-to-error ratios against a double-precision DFT as
// a Markdown table.
#include <cstdio>
#include "Fft_accuracy.h"

int main() {
    std::printf("| N | full-scale sine | white noise |\n|---|---|---|\n");
    for (int32_t s : {5, 7, 9, 10})
        std::printf("| %d | %.1f dB | %.1f dB |\n", 2 << s, Fft_accuracy::ratio(Fft_accuracy::SINE, s),
                    Fft_accuracy::ratio(Fft_accuracy::NOISE, s));
    return 0;
}
