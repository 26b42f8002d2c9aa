#include "nodes/KW_Effect_Deline.h"
#include <algorithm>
#include "core/KW_status.h"
#include "graph/KW_Mode.h"
#include "graph/KW_argument.h"
#include "nodes/KW_Truncate.h"

const KW_Option KW_Effect_Deline::options[] = {
    KW_Option(&KW_Effect_Deline::create),
    KW_Effect::ROW_IN,
    KW_Option("g", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_g>),
    KW_Option("go", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_go>),
    KW_Option("ga", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_gain<&KW_Effect_Deline_Group::outputGain>>),
    KW_Option("gf", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_gain<&KW_Effect_Deline_Group::feedbackGain>>),
    KW_Option("gc", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_gc>),
    KW_Option("d", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_d>),
    KW_Option("dt", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_dt>),
    KW_Option("da", KW_member<KW_Effect_Deline, &KW_Effect_Deline::m_da>),
    KW_Object::ROW_DELETE,
    KW_Option(KW_Effect::options),
};

namespace {

using Published = KW_Effect_Deline_Published;
using Group = KW_Effect_Deline_Group;
using Delay = KW_Effect_Deline_Group_Delay;
using Lock = std::lock_guard<std::mutex>;

// A group or tap named by a selecting option: 0 selects none; a live T that belongs to owner selects it;
// anything else (another node's group, another group's tap, another class, a stale reference) is ignored.
template <class T, class Owner>
void select(const KW_value& arg, const Owner* owner, T*& current) {
    if ((arg.kind == KW_value::OBJECT || arg.kind == KW_value::INTEGER) && !arg.p) {
        current = nullptr;
    } else if (T* t = KW_Object::from<T>(arg); t && t->owner == owner) {
        current = t;
    }
}

// A gain or amplitude: the number times unity, truncated toward zero and stopped at the ends.
int32_t scale(double v, int32_t unity) { return KW_truncate(v * unity); }
bool scaled(const KW_value& arg, int32_t unity, int32_t& out) {
    double v;
    if (!arg.toDouble(v)) return false;
    out = scale(v, unity);
    return true;
}

// The answer of a group or tap option when there is no group or tap to act on.
KW_value nothing() { return KW_value(); }

}  // namespace

KW_Object* KW_Effect_Deline::create() { return new KW_Effect_Deline; }

KW_Effect_Deline::KW_Effect_Deline()
    : ring(new int32_t[RING]()), outlets(new Outlet[Published::MAX_GROUPS]()), steps(new Step[Published::MAX_TAPS]()) {}

void KW_Effect_Deline::reset() { std::fill(ring.get(), ring.get() + RING, 0); }

// Command side, under the lock: the description of the groups and taps that are compiled now.
void KW_Effect_Deline::publish() {
    Published::Table& t = published.draft();
    int32_t k = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = *groups[i];
        t.group[i] = {&g, g.outputGain, g.feedbackGain, int32_t(g.delays.size())};
        for (const Delay* d : g.delays) t.tap[k++] = {d->time, d->amplitude, d->inSamples};
    }
    t.groups = int32_t(groups.size());
    t.taps = k;
    published.publish();
}

// Delays outside 0 to MAX_DELAY samples are held at the ends; a time that is not a number gives 0.
int32_t KW_Effect_Deline::delayOf(const Published::Tap& tap, int32_t clock) {
    const double samples = tap.inSamples ? double(tap.time) : double(tap.time) * clock;
    return std::clamp(KW_truncate(samples), 0, MAX_DELAY);
}

void KW_Effect_Deline::prepare() {
    if (!ports[IN]) return;
    compile();
    prepared = true;
}

// Only the published table is read while it is marked; the output views are taken after.
void KW_Effect_Deline::compile() {
    const int32_t fs = clock();
    const Published::Table& t = published.beginRead();
    int32_t k = 0;
    for (int32_t g = 0; g < t.groups; ++g) {
        const Published::Group& d = t.group[g];
        outlets[g] = {d.group, d.taps, d.outputGain, d.feedbackGain, nullptr, 0, 0};
        for (const int32_t end = k + d.taps; k < end; ++k)
            steps[k] = {uint32_t(delayOf(t.tap[k], fs)) + 1, t.tap[k].amplitude};
    }
    outletCount = t.groups;
    published.endRead();
    for (int32_t g = 0; g < outletCount; ++g) {
        KW_Buffer* b = outlets[g].group->output;
        outlets[g].out = access(b);
        outlets[g].length = b ? b->length() : 0;
    }
}

void KW_Effect_Deline::processBlock() {
    prepared = false;
    KW_Buffer* in = ports[IN];
    const int32_t* x = access(in);
    if (!x) return;
    const int32_t n = in->length();
    for (int32_t g = 0; g < outletCount; ++g) outlets[g].offset = outlets[g].length - n;
    KW_Mode::with(mode(), [&](auto combine) { run(x, n, combine); });
}

// Sums wrap modulo 2^32, products are exact in 64 bits, right shifts are arithmetic. Sample i goes to
// the output at i + offset: the last n samples of a view at least n long, and nothing before its start.
template <class Combine>
void KW_Effect_Deline::run(const int32_t* x, int32_t n, Combine combine) {
    constexpr uint32_t MASK = RING - 1;
    int32_t* const r = ring.get();
    const Outlet* const first = outlets.get();
    const Outlet* const last = first + outletCount;
    uint32_t w = writeIndex;
    for (int32_t i = 0; i < n; ++i) {
        uint32_t v = uint32_t(x[i]);
        const Step* s = steps.get();
        for (const Outlet* g = first; g != last; ++g) {
            uint32_t sum = 0;
            for (const Step* end = s + g->taps; s != end; ++s)
                sum += uint32_t((int64_t(r[(w + s->reach) & MASK]) * s->amplitude) >> 31);
            const int64_t S = int32_t(sum);
            const int32_t j = i + g->offset;
            if (g->out && j >= 0) g->out[j] = combine(g->out[j], int32_t(uint32_t((S * g->outputGain) >> 23)));
            v += uint32_t((S * g->feedbackGain) >> 23);
        }
        r[w] = int32_t(v);
        w = (w - 1) & MASK;
    }
    writeIndex = w;
}

Group* KW_Effect_Deline::newGroup() {
    if (!room(Published::GROUP_WORDS)) return nullptr;
    groups.push_back(std::make_unique<Group>(this));
    currentGroup = groups.back().get();
    programLength += Published::GROUP_WORDS;
    return currentGroup;
}

Delay* KW_Effect_Deline::newTap(Group& g) {
    if (!room(Published::TAP_WORDS)) return nullptr;
    delays.push_back(std::make_unique<Delay>(&g));
    g.delays.push_back(delays.back().get());
    g.currentDelay = delays.back().get();
    programLength += Published::TAP_WORDS;
    return g.currentDelay;
}

bool KW_Effect_Deline::addGroup(KW_Buffer* out, double outputGain, double feedbackGain) {
    Lock hold(editing);
    Group* g = newGroup();
    if (!g) return false;
    g->output = out;
    g->outputGain = scale(outputGain, Group::UNITY);
    g->feedbackGain = scale(feedbackGain, Group::UNITY);
    publish();
    return true;
}

bool KW_Effect_Deline::addTap(int32_t delay, double amplitude) {
    Lock hold(editing);
    Delay* d = currentGroup ? newTap(*currentGroup) : nullptr;
    if (!d) return false;
    d->time = float(delay);
    d->inSamples = true;
    d->amplitude = scale(amplitude, TAP_UNITY);
    publish();
    return true;
}

// "g": none creates a group (refused when the program has no room for it); an argument selects one.
KW_value KW_Effect_Deline::m_g(KW_Effect_Deline& e, const KW_value& arg) {
    Lock hold(e.editing);
    if (arg.given()) {
        select(arg, &e, e.currentGroup);
    } else {
        if (!e.newGroup()) return KW_value::refusal(KW_ERROR_MEMORY_CANNOT_ALLOCATE);
        e.publish();
    }
    return KW_value::object(e.currentGroup);
}

KW_value KW_Effect_Deline::m_go(KW_Effect_Deline& e, const KW_value& arg) {
    Lock hold(e.editing);
    if (!e.currentGroup) return nothing();
    KW_reference(arg, e.currentGroup->output);
    return KW_value::object(e.currentGroup->output);
}

template <int32_t KW_Effect_Deline_Group::*Gain>
KW_value KW_Effect_Deline::m_gain(KW_Effect_Deline& e, const KW_value& arg) {
    Lock hold(e.editing);
    if (!e.currentGroup) return nothing();
    if (scaled(arg, Group::UNITY, e.currentGroup->*Gain)) e.publish();
    return KW_value::integer(e.currentGroup->*Gain);
}

// "gc": the group lets its taps go; they live on with the node, selectable but never compiled.
KW_value KW_Effect_Deline::m_gc(KW_Effect_Deline& e, const KW_value&) {
    Lock hold(e.editing);
    if (!e.currentGroup) return nothing();
    e.programLength -= Published::TAP_WORDS * int32_t(e.currentGroup->delays.size());
    e.currentGroup->delays.clear();
    e.publish();
    return nothing();
}

// "d": none creates a tap in the current group (refused when the program has no room for it); an
// argument selects one of the current group's taps, also one it has let go.
KW_value KW_Effect_Deline::m_d(KW_Effect_Deline& e, const KW_value& arg) {
    Lock hold(e.editing);
    Group* g = e.currentGroup;
    if (!g) return nothing();
    if (arg.given()) {
        select(arg, g, g->currentDelay);
    } else {
        if (!e.newTap(*g)) return KW_value::refusal(KW_ERROR_MEMORY_CANNOT_ALLOCATE);
        e.publish();
    }
    return KW_value::object(g->currentDelay);
}

// "dt": an integer counts samples, a float seconds.
KW_value KW_Effect_Deline::m_dt(KW_Effect_Deline& e, const KW_value& arg) {
    Lock hold(e.editing);
    Delay* d = e.currentDelay();
    if (!d) return nothing();
    float t;
    if (arg.given() && arg.toFloat(t)) {
        d->time = t;
        d->inSamples = arg.kind == KW_value::INTEGER;
        e.publish();
    }
    return KW_value::real(d->time);
}

// "da": without a value (the query too) the amplitude becomes 0.
KW_value KW_Effect_Deline::m_da(KW_Effect_Deline& e, const KW_value& arg) {
    Lock hold(e.editing);
    Delay* d = e.currentDelay();
    if (!d) return nothing();
    if (!arg.given()) {
        d->amplitude = 0;
        e.publish();
    } else if (scaled(arg, TAP_UNITY, d->amplitude)) {
        e.publish();
    }
    return KW_value::integer(d->amplitude);
}
