/*
 * Wraps the fixed-point transform as a graph node. setExponent allocates a history ring of N
 * samples and a work buffer of 2N. Each block, and each direct call to transform, goes through
 * run. Forward mode appends the input to the ring and transforms its last N samples, windowed when
 * asked; backward mode transforms the input as complex values. m_named sets the direction and
 * window flags by word, and m_s sets the size.
 */
#include "nodes/KW_Fourier_Transform.h"
#include <algorithm>
#include <cstring>
#include "graph/KW_argument.h"
#include "nodes/KW_Fourier_Fft.h"

const KW_Option KW_Fourier_Transform::options[] = {
    KW_Option(&KW_Fourier_Transform::create),
    KW_Effect::ROW_IN,
    KW_Option("w", KW_member<KW_Fourier_Transform, &KW_Fourier_Transform::m_w>),
    KW_Option("d", KW_member<KW_Fourier_Transform, &KW_Fourier_Transform::m_named<&KW_Fourier_Transform::backward,
                                                                                 KW_Fourier_Transform::DIRECTIONS>>),
    KW_Option("win", KW_member<KW_Fourier_Transform, &KW_Fourier_Transform::m_named<&KW_Fourier_Transform::window,
                                                                                   KW_Fourier_Transform::WINDOWS>>),
    KW_Option("s", KW_member<KW_Fourier_Transform, &KW_Fourier_Transform::m_s>),
    KW_Object::ROW_DELETE,
    KW_Option(KW_Effect::options),
};

KW_Object* KW_Fourier_Transform::create() { return new KW_Fourier_Transform; }

// Both buffers are created by resize and owned here.
KW_Fourier_Transform::~KW_Fourier_Transform() {
    delete static_cast<KW_Buffer*>(history);
    delete static_cast<KW_Buffer*>(workBuffer);
}

void KW_Fourier_Transform::processBlock() {
    KW_Buffer* in = ports[IN];
    // The block's result goes into the work buffer. A null input port gives x null and length 0,
    // and run then returns without writing.
    int32_t* out = access(workBuffer);
    const int32_t* x = access(in);
    run(x, in ? in->length() : 0, out);
}

void KW_Fourier_Transform::transform(const int32_t* input, int32_t length) {
    KW_Buffer* w = workBuffer;
    // Lets the owning node feed samples it holds itself; the result lands in the same work buffer
    // as processBlock.
    run(input, length, w ? w->samples() : nullptr);
}

void KW_Fourier_Transform::clear() {
    for (KW_Buffer* b : {static_cast<KW_Buffer*>(history), static_cast<KW_Buffer*>(workBuffer)}) {
        if (!b) continue;
        std::fill(b->samples(), b->samples() + b->length(), 0);
        b->ring = 0;
    }
}

void KW_Fourier_Transform::run(const int32_t* input, int32_t length, int32_t* out) {
    // The size is read once, and both buffers must hold it: a block never works on a size that is
    // only half given.
    const int32_t s = exponent();
    KW_Buffer* h = history;
    KW_Buffer* w = workBuffer;
    // With any piece missing, nothing is written and the work buffer keeps its previous block.
    if (!input || !out || s < 0 || !h || !w) return;
    const int32_t n = 2 << s;
    // Both lengths must match this exponent exactly: for s = 5, history needs 64 and work 128.
    // Otherwise the block is skipped.
    if (h->length() != n || w->length() != 2 * n) return;
    if (isBackward()) {
        KW_Fourier_Fft::loadComplex(input, length, s, out);
        KW_Fourier_Fft::backward(out, s);
    } else {
        // The ring is updated first, so the load starts at h->ring, the slot after the newest
        // sample, which is the oldest one kept.
        remember(input, length, n);
        KW_Fourier_Fft::loadReal(h->samples(), h->ring, hasWindow(), s, out);
        KW_Fourier_Fft::forward(out, s);
    }
}

void KW_Fourier_Transform::remember(const int32_t* input, int32_t length, int32_t n) {
    KW_Buffer& h = *history;
    int32_t* ring = h.samples();
    int32_t at = h.ring & (n - 1);
    if (length > n) {
        // Only the last n samples survive, and the write position advances as if all were written.
        // For n = 64, at = 10 and length = 100, 36 samples are skipped and at becomes 46.
        at = int32_t((uint32_t(at) + uint32_t(length - n)) & uint32_t(n - 1));
        input += length - n;
        length = n;
    }
    // At most two pieces: up to the end of the ring, then from its start.
    const int32_t first = length < n - at ? length : n - at;
    if (first > 0) std::memcpy(ring + at, input, sizeof(int32_t) * size_t(first));
    if (length > first) std::memcpy(ring, input + first, sizeof(int32_t) * size_t(length - first));
    // A zero or negative length copies nothing and leaves the position where it was.
    h.ring = (at + (length > 0 ? length : 0)) & (n - 1);
}

void KW_Fourier_Transform::resize(int32_t s) {
    if (!history) history = new KW_Buffer;
    if (!workBuffer) workBuffer = new KW_Buffer;
    // The work buffer holds N complex values as 2N ints, hence 4 << s against the history's 2 <<
    // s.
    workBuffer->setLength(4 << s);
    history->setLength(2 << s);
    // The size is published after both buffers have their lengths.
    size.store(s, std::memory_order_relaxed);
}

KW_value KW_Fourier_Transform::m_w(KW_Fourier_Transform& e, const KW_value&) {
    return KW_value::object(e.work());
}

template <std::atomic<bool> KW_Fourier_Transform::*Flag, const char* const (&Words)[2]>
KW_value KW_Fourier_Transform::m_named(KW_Fourier_Transform& e, const KW_value& arg) {
    if (const char* t = arg.toText()) {
        // The first word clears the flag and the second sets it. Other text, or a non-text
        // argument, is ignored and leaves the flag unchanged.
        if (std::strcmp(t, Words[0]) == 0) (e.*Flag).store(false, std::memory_order_relaxed);
        else if (std::strcmp(t, Words[1]) == 0) (e.*Flag).store(true, std::memory_order_relaxed);
        else return KW_value::ignored();
    } else if (arg.given()) {
        return KW_value::ignored();
    }
    // Answers with the word for the current setting, also after a change.
    return KW_value::text(Words[(e.*Flag).load(std::memory_order_relaxed) ? 1 : 0]);
}

void KW_Fourier_Transform::setExponent(int32_t s) {
    // A value outside 0 .. MAX_EXPONENT leaves the current size and buffers as they are.
    if (s >= 0 && s <= MAX_EXPONENT) resize(s);
}

// Raw; the sizes setExponent refuses are refused.
KW_value KW_Fourier_Transform::m_s(KW_Fourier_Transform& e, const KW_value& arg) {
    int32_t v;
    // Answers with the exponent in effect, which is unchanged if the value was refused.
    if (KW_raw(arg, v)) e.setExponent(v);
    return KW_value::integer(e.exponent());
}
