// A fixed-point fast Fourier transform of N = 2^(s+1) points once per block. Forward, the node keeps the
// last N input samples in its history and transforms them, oldest first, optionally weighted by a Hann
// window; backward, it transforms N complex values from its input. The result stays in the work buffer
// the node owns (N complex values: real part, then imaginary part), which "w" hands to other nodes.
// Both directions use e^(+2 pi i nk / N), and forward scales by 1/N (see KW_Fourier_Fft.h).
#pragma once
#include <atomic>
#include <cstdint>
#include "core/KW_Seam.h"
#include "graph/KW_Effect.h"

class KW_Fourier_Transform : public KW_Effect {
public:
    static constexpr int32_t MAX_EXPONENT = 11;  // N up to 4096: the twiddles' steps of pi / 2048

    ~KW_Fourier_Transform() override;

    // s, or -1 while no size has been given.
    int32_t exponent() const { return size.load(std::memory_order_relaxed); }
    bool isBackward() const { return backward.load(std::memory_order_relaxed); }
    bool hasWindow() const { return window.load(std::memory_order_relaxed); }
    KW_Buffer* work() const { return workBuffer; }

    // From the next block on: backward or forward, with or without the window.
    void setBackward(bool b) { backward.store(b, std::memory_order_relaxed); }
    void setWindow(bool w) { window.store(w, std::memory_order_relaxed); }
    // Sizes the transform to N = 2^(s+1) points and clears it; sizes the twiddles do not cover (s above
    // MAX_EXPONENT) and negative ones change nothing. Allocates: not while the node runs.
    void setExponent(int32_t s);

    // The block operation on length samples at input instead of the input buffer's: forward they enter
    // the history as a block would; backward they are the 2N parts of the N complex values, missing ones
    // counting as 0. The result goes to the work buffer's primary samples. For a node that runs
    // transforms itself and presents them part of a buffer. Like the block, it allocates nothing and
    // does nothing without input or before "s" has sized the buffers.
    void transform(const int32_t* input, int32_t length);
    // Clears the history and the work buffer: the next forward transform hears silence before its input,
    // as after "s". Allocates nothing (a node that runs transforms itself starts them afresh on its reset).
    void clear();

    static KW_Object* create();
    static KW_value m_w(KW_Fourier_Transform& e, const KW_value& arg);
    // -d, -win: a flag named by one of two words, the word for off first
    static constexpr const char* DIRECTIONS[2] = {"forward", "backward"};
    static constexpr const char* WINDOWS[2] = {"none", "sin"};
    template <std::atomic<bool> KW_Fourier_Transform::*Flag, const char* const (&Words)[2]>
    static KW_value m_named(KW_Fourier_Transform& e, const KW_value& arg);
    static KW_value m_s(KW_Fourier_Transform& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;

private:
    friend struct KW_Seam<KW_Fourier_Transform>;

    void run(const int32_t* input, int32_t length, int32_t* out);
    // Takes a block into the history ring; of more than N samples only the last N stay.
    void remember(const int32_t* input, int32_t length, int32_t n);
    // Gives the work buffer 4N samples and the history 2N (N = 2^(s+1)), creating them when missing;
    // either way they start cleared. Allocates: not while the node runs.
    void resize(int32_t s);

    // Owned. References, so that a work buffer deleted by command is not deleted twice.
    KW_Ref<KW_Buffer> history, workBuffer;
    std::atomic<int32_t> size{-1};
    std::atomic<bool> backward{false}, window{false};
};
