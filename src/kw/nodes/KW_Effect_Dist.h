// Soft clipper with an adaptive offset. Each sample, at a quarter of its scale and less the offset, is
// held between two limits; what is cut off comes back through the knee y = h + G e / (G + |e|), so the
// output approaches limit + G smoothly, and what the knee removed is integrated into the offset, which
// pulls a signal that keeps hitting one side back toward the middle. In the asymmetric mode the lower
// limit follows the offset and its knee is eight times narrower.
#pragma once
#include <atomic>
#include <cstdint>
#include "core/KW_Seam.h"
#include "graph/KW_Effect.h"

class KW_Effect_Dist : public KW_Effect {
public:
    // "d" v sets the ceiling v 2^29 for v up to 4 (the largest ceiling is 2^31 - 1). Above 2^29 the
    // knee can reach values whose four times would wrap: the clipped value is held within these just
    // before it is scaled, so only those samples change.
    static constexpr int32_t MIN_CLIPPED = -(1 << 29), MAX_CLIPPED = (1 << 29) - 1;

    int32_t hardLimit() const { return unpackLimit(shape.load(std::memory_order_relaxed)); }
    int32_t knee() const { return unpackKnee(shape.load(std::memory_order_relaxed)); }
    int32_t rate() const { return adaptation.load(std::memory_order_relaxed); }
    void reset() override { offset = 0; }

    static KW_Object* create();
    static KW_value m_d(KW_Effect_Dist& e, const KW_value& arg);
    static KW_value m_s(KW_Effect_Dist& e, const KW_value& arg);
    static KW_value m_k(KW_Effect_Dist& e, const KW_value& arg);
    static KW_value m_l(KW_Effect_Dist& e, const KW_value& arg);
    static const KW_Option options[];

protected:
    void processBlock() override;
    void clockChanged() override { retune(); }

private:
    friend struct KW_Seam<KW_Effect_Dist>;

    static constexpr double CEILING_SCALE = 536870912.0;  // "d" 1.0 is a ceiling of 2^29
    static constexpr int KNEE_SHIFT = 1;

    // The hard limit and the knee change together: one 64-bit word, so that a block never sees the
    // limit of one setting with the knee of another (their sum bounds the output).
    static uint64_t pack(int32_t limit, int32_t knee) { return uint64_t(uint32_t(limit)) | uint64_t(uint32_t(knee)) << 32; }
    static int32_t unpackLimit(uint64_t v) { return int32_t(uint32_t(v)); }
    static int32_t unpackKnee(uint64_t v) { return int32_t(uint32_t(v >> 32)); }

    template <bool Asymmetric>
    void clip(const Io& b, uint64_t shape);
    void reshape();
    void retune();

    int32_t ceiling = 1 << 24;
    double softness = 0.5;
    float rateParameter = 0.0f;
    std::atomic<uint64_t> shape{pack(8388608, 4194304)};
    std::atomic<int32_t> adaptation{1 << 26};
    std::atomic<int32_t> asymmetric{0};
    uint32_t offset = 0;
};
