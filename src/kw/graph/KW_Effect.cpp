/*
 * Implements the node base. A node built while a sound pipe is current joins that pipe's effect
 * list and leaves it when destroyed. step and stepWith apply the on/off switch once per block:
 * takeSwitch reads it into now, a block runs while now or previous is set, and reset follows the
 * block run after switching off. access picks each buffer's view by comparing now with previous.
 * The option handlers read and set list placement, mode, clock and switch.
 */
#include "graph/KW_Effect.h"
#include "graph/KW_Mode.h"
#include "graph/KW_Soundpipe.h"

// The first row has a null factory, so no command creates a bare node; the base object's rows come
// last.
const KW_Option KW_Effect::options[] = {
    KW_Option(static_cast<KW_Factory>(nullptr)),
    KW_Option("before", KW_member<KW_Effect, &KW_Effect::m_before>),
    KW_Option("mode", KW_member<KW_Effect, &KW_Effect::m_mode>),
    KW_Option("clock", KW_member<KW_Effect, &KW_Effect::m_clock>),
    KW_Option("on", KW_member<KW_Effect, &KW_Effect::m_on>),
    KW_Object::ROW_DELETE,
    KW_Option(KW_Object::options),
};

// With no current pipe, pipe stays null: the node is in no list and the destructor removes
// nothing.
KW_Effect::KW_Effect() {
    KW_Soundpipe* p = KW_Soundpipe::current();
    if (!p) return;
    pipe = p;
    KW_Effect* before = p->insertionPoint();
    // The insertion point is used only when it is in this pipe's own list; otherwise nullptr is
    // passed.
    p->effects.add(&link, before && before->link.list == &p->effects ? &before->link : nullptr);
}

KW_Effect::~KW_Effect() {
    if (pipe) pipe->effects.remove(&link);
}

// In the first block after construction or a pipe reset, previous is set to now, so there is
// nothing to fade: a node off from the start runs nothing.
void KW_Effect::takeSwitch() {
    now = isOn();
    if (!started) {
        previous = now;
        started = true;
    }
}

// Switching off: with now false and previous true, the block still runs, then reset, and previous
// becomes false. Switching on: prepare is tried first, and processBlock is skipped while prepared
// stays false.
void KW_Effect::step() {
    takeSwitch();
    if (now || previous) {
        if (!prepared) prepare();
        if (prepared) processBlock();
    }
    if (previous != now) {
        if (!now) reset();
        previous = now;
    }
}

// steady calls takeSwitch on both nodes. When this returns false, the following node is stepped
// later on its own turn in the pass.
bool KW_Effect::stepWith(KW_Effect& following) {
    auto steady = [](KW_Effect& e) {
        e.takeSwitch();
        return e.now && e.previous && e.prepared;
    };
    if (steady(*this) && steady(following) && processWith(following)) return true;
    step();
    return false;
}

int32_t* KW_Effect::access(KW_Buffer* b) {
    if (!b) return nullptr;
    // Gives view 0 when the switch is unchanged, 1 when switching on and -1 when switching off.
    return b->view(now == previous ? 0 : now ? 1 : -1);
}

KW_Effect::Io KW_Effect::io() {
    int32_t* out = access(ports[OUT]);
    const int32_t* in = access(ports[IN]);
    if (!in || !out) return {nullptr, nullptr, 0};
    const int32_t li = ports[IN]->length(), lo = ports[OUT]->length();
    return {in, out, li < lo ? li : lo};
}

// Returns null at the end of the list, or when the node is in no list.
KW_Effect* KW_Effect::next() const {
    if (!link.list || link.next == link.list->end()) return nullptr;
    return static_cast<KW_Effect*>(link.next->data);
}

KW_value KW_Effect::m_before(KW_Effect& e, const KW_value& arg) {
    KW_Soundpipe* p = KW_Soundpipe::current();
    KW_Effect* target = arg.given() ? KW_Object::from<KW_Effect>(arg) : nullptr;
    // Only within the current sound pipe's list, so that the effect is never left out of every list.
    if (p && target && target != &e && e.link.list == &p->effects && target->link.list == &p->effects) {
        p->effects.remove(&e.link);
        p->effects.add(&e.link, &target->link);
    }
    // The answer is the node that now follows e.
    return KW_value::object(e.next());
}

KW_value KW_Effect::m_mode(KW_Effect& e, const KW_value& arg) {
    // An unknown name with an argument is ignored. With no argument, the current mode's name is
    // returned.
    const int32_t m = KW_Mode::find(arg.toText());
    if (m >= 0) e.modeIndex.store(m, std::memory_order_relaxed);
    else if (arg.given()) return KW_value::ignored();  // none of the six names
    return KW_value::text(KW_Mode::names[e.mode()]);
}

KW_value KW_Effect::m_clock(KW_Effect& e, const KW_value& arg) {
    int32_t hz;
    // setClock is used so that clockChanged retunes the node.
    if (arg.given() && arg.toInt(hz)) e.setClock(hz);
    return KW_value::integer(e.rate);
}

KW_value KW_Effect::m_on(KW_Effect& e, const KW_value& arg) {
    int32_t v;
    // Any payload that is not a text is taken; nonzero means on.
    if (KW_raw(arg, v)) e.setOn(v != 0);
    return KW_value::integer(e.isOn() ? 1 : 0);
}
