/*
 * Builds and runs one graph. create returns either the pipe being built or a new pipe, and a new
 * pipe becomes current at once; begin and end pass that role through the shared static building.
 * process zeroes each buffer's xfade and then runs pass under KW_Faultguard, stepping nodes in
 * list order and pairing neighbours through stepWith. reset clears the buffers and then runs
 * resetPass the same way. The destructor detaches the remaining nodes and buffers without deleting
 * them.
 */
#include "graph/KW_Soundpipe.h"
#include <cstring>
#include "core/KW_command.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Effect.h"
#include "graph/KW_Faultguard.h"
#include "graph/KW_argument.h"

// Options: bl is the block length, be the insertion effect, b begin and e end.
const KW_Option KW_Soundpipe::options[] = {
    KW_Option(&KW_Soundpipe::create),
    KW_Option("bl", KW_member<KW_Soundpipe, &KW_Soundpipe::m_bl>),
    KW_Option("be", KW_member<KW_Soundpipe, &KW_Soundpipe::m_be>),
    KW_Option("b", KW_member<KW_Soundpipe, &KW_Soundpipe::m_b>),
    KW_Option("e", KW_member<KW_Soundpipe, &KW_Soundpipe::m_e>),
    KW_Option(KW_Object::options),
};

// One pointer shared by every pipe; at most one pipe is current.
KW_Soundpipe* KW_Soundpipe::building = nullptr;

// "KW_Soundpipe current" names the sound pipe being built instead of creating one; the word must end the
// command ("KW_Soundpipe current -bl 8" creates a sound pipe).
KW_Object* KW_Soundpipe::create() {
    // KW_specialobject is checked for null before strcmp. The answer may be null when no pipe is
    // current.
    if (KW_specialobject && std::strcmp(KW_specialobject, "current") == 0) return building;
    return new KW_Soundpipe;
}

// Unlike begin, construction takes the current role even when another pipe holds it.
KW_Soundpipe::KW_Soundpipe() {
    KW_Faultguard::install();
    building = this;
}

// Members outlive their sound pipe only when deleted out of order; they are let go, not destroyed.
KW_Soundpipe::~KW_Soundpipe() {
    // Only a pipe that is itself current clears building, so another current pipe stays current.
    if (building == this) building = nullptr;
    // Each node's pipe is set to null, so its later destructor does not touch this list. The
    // buffer loop ends only because leave takes each buffer out of the list.
    while (effects.count) {
        KW_Effect* e = static_cast<KW_Effect*>(effects.first()->data);
        effects.remove(&e->link);
        e->pipe = nullptr;
    }
    while (buffers.count) static_cast<KW_Buffer*>(buffers.first()->data)->leave();
}

int32_t KW_Soundpipe::process() {
    // xfade is zeroed before any node runs.
    for (KW_Chain_Item* i = buffers.first(); i != buffers.end(); i = i->next)
        static_cast<KW_Buffer*>(i->data)->xfade = 0;
    KW_Faultguard::run(&KW_Soundpipe::pass, this);
    // The answer is always 0, even when a node faulted.
    return 0;
}

void KW_Soundpipe::pass(void* self) {
    KW_Chain& list = static_cast<KW_Soundpipe*>(self)->effects;
    for (KW_Chain_Item* i = list.first(); i != list.end(); i = i->next) {
        KW_Effect* e = static_cast<KW_Effect*>(i->data);
        // Example with nodes A, B, C: if A.stepWith(B) succeeds, i moves to B and the loop goes on
        // to C, which is last and only steps. If it fails, B gets its own turn.
        if (i->next == list.end())
            e->step();
        else if (e->stepWith(*static_cast<KW_Effect*>(i->next->data)))
            i = i->next;  // it ran the next node's block too
    }
}

void KW_Soundpipe::reset() {
    // Buffers are cleared before the nodes reset.
    for (KW_Chain_Item* i = buffers.first(); i != buffers.end(); i = i->next)
        static_cast<KW_Buffer*>(i->data)->clear();
    KW_Faultguard::run(&KW_Soundpipe::resetPass, this);
}

void KW_Soundpipe::resetPass(void* self) {
    KW_Chain& list = static_cast<KW_Soundpipe*>(self)->effects;
    for (KW_Chain_Item* i = list.first(); i != list.end(); i = i->next) {
        KW_Effect* e = static_cast<KW_Effect*>(i->data);
        e->started = false;  // the next block starts from rest, with no fade pending
        e->reset();
    }
}

KW_Effect* KW_Soundpipe::insertionPoint() const { return insertion; }

KW_value KW_Soundpipe::m_bl(KW_Soundpipe& s, const KW_value& arg) {
    // The value is taken raw, with no range check.
    KW_raw(arg, s.block);
    return KW_value::integer(s.block);
}

KW_value KW_Soundpipe::m_be(KW_Soundpipe& s, const KW_value& arg) {
    // Takes a live effect, or 0 for none; a stale reference or another class leaves it unchanged.
    KW_reference(arg, s.insertion);
    return KW_value::object(s.insertion);
}

bool KW_Soundpipe::begin() {
    // Fails even when this pipe is already the current one.
    if (building) return false;
    building = this;
    return true;
}

bool KW_Soundpipe::end() {
    if (building != this) return false;
    building = nullptr;
    return true;
}

// Answers 1 or 0 for success.
KW_value KW_Soundpipe::m_b(KW_Soundpipe& s, const KW_value&) { return KW_value::integer(s.begin() ? 1 : 0); }

KW_value KW_Soundpipe::m_e(KW_Soundpipe& s, const KW_value&) { return KW_value::integer(s.end() ? 1 : 0); }
