// One processing graph: its effect nodes in processing order, its buffers, and the block length the
// buffers follow. While a sound pipe is current, new buffers and effects join it.
#pragma once
#include <cstdint>
#include "core/KW_Chain.h"
#include "core/KW_Object.h"
#include "core/KW_Ref.h"

class KW_Buffer;
class KW_Effect;

class KW_Soundpipe : public KW_Object {
public:
    KW_Soundpipe();
    ~KW_Soundpipe() override;

    // The sound pipe that new buffers and effects join, or none.
    static KW_Soundpipe* current() { return building; }

    // Runs one block through every active effect in list order (a node may run the next one's block
    // together with its own, with the same samples: KW_Effect::stepWith). A node that faults ends the pass;
    // the call still returns normally. Allocates nothing and takes no lock.
    KW_EXPORT int32_t process();
    // Clears every buffer's main half and resets every effect, in list order. The next block starts from
    // rest: a switch set by then holds from its first sample, with no fade.
    void reset();

    int32_t blockLength() const { return block; }
    // The samples of the next blocks: what every buffer that follows the block holds from then on.
    void setBlockLength(int32_t n) { block = n; }
    // Makes this sound pipe the current one; false, nothing done, while another (or this one) is.
    bool begin();
    // Ends this sound pipe's being current; false, nothing done, when it is not.
    bool end();
    KW_Effect* insertionPoint() const;

    KW_Chain effects;
    KW_Chain buffers;

    static KW_Object* create();
    static KW_value m_bl(KW_Soundpipe& s, const KW_value& arg);
    static KW_value m_be(KW_Soundpipe& s, const KW_value& arg);
    static KW_value m_b(KW_Soundpipe& s, const KW_value& arg);
    static KW_value m_e(KW_Soundpipe& s, const KW_value& arg);
    static const KW_Option options[];

private:
    static void pass(void* self);
    static void resetPass(void* self);

    static KW_Soundpipe* building;
    int32_t block = 0;
    KW_Ref<KW_Effect> insertion;  // none again when that effect is deleted
};
