// Graphs built, rewired and torn down at random by command: sound pipes, buffers and nodes are created,
// connected, given insertion points, moved, switched and deleted in any order. After every step no
// object refers to one that is gone and every sound pipe processes a block. The sanitizer build runs
// this program under AddressSanitizer, which also catches any stale reference these checks cannot see.
//
// KW_GRAPH_STEPS (default 30000; the sanitizer run takes more) and KW_GRAPH_SEED (default 1) give
// longer or other runs by hand.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "graph/KW_Buffer.h"
#include "graph/KW_Effect.h"
#include "graph/KW_Soundpipe.h"

namespace {

uint32_t setting(const char* name, uint32_t otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? uint32_t(std::strtoul(v, nullptr, 10)) : otherwise;
}

const char* const NODES[] = {"KW_Effect_Copy", "KW_Effect_Lopass", "KW_Effect_Hipass", "KW_Effect_Bapass"};
constexpr size_t CROWD = 40;  // more objects than this: deleting is likelier than making

class Churn {
public:
    explicit Churn(uint32_t seed) : random(seed) {}
    ~Churn() {
        while (!pipes.empty() || !buffers.empty() || !effects.empty()) remove();
    }

    void step() {
        const bool crowded = pipes.size() + buffers.size() + effects.size() > CROWD;
        switch (below(crowded ? 14 : 12)) {
        case 0:
            if (pipes.size() < 4) make(pipes, "KW_Soundpipe -bl %i", int(below(65)));
            break;
        case 1:
            if (KW_Soundpipe* s = any(pipes))
                KW_command(either("KW_Soundpipe %o -e", "KW_Soundpipe %o -b"), s, nullptr);
            break;
        case 2:
            if (below(2)) make(buffers, "KW_Buffer");
            else make(buffers, "KW_Buffer -l %i", int(below(65)));
            break;
        case 3:
            if (KW_Effect* e = make(effects, NODES[below(4)])) {
                void* in = someBuffer();
                void* out = someBuffer();
                KW_command("%o -i %o -o %o -clock 44100", e, in, out);
            }
            break;
        case 4:
            if (KW_Effect* e = any(effects)) {
                const char* port = either("%o -i %o", "%o -o %o");
                KW_command(port, e, someBuffer());
            }
            break;
        case 5:
            if (KW_Soundpipe* s = any(pipes)) KW_command("KW_Soundpipe %o -be %o", s, someEffect());
            break;
        case 6:
            if (KW_Effect* e = any(effects)) KW_command("KW_Effect %o -before %o", e, someEffect());
            break;
        case 7:
            if (KW_Effect* e = any(effects)) KW_command("KW_Effect %o -on %i", e, int(below(2)));
            break;
        case 8:
            if (KW_Buffer* b = any(buffers)) KW_command("KW_Buffer %o -l %i", b, int(below(66)) - 1);
            break;
        case 9:
            if (KW_Soundpipe* s = any(pipes)) KW_command("KW_Soundpipe %o -bl %i", s, int(below(65)));
            break;
        case 10:
            if (KW_Soundpipe* s = any(pipes)) s->reset();
            break;
        default:
            remove();
        }
    }

    // The first broken reference, or "" when every reference is to a live object of the graph.
    std::string broken() const {
        const std::set<const void*> b(buffers.begin(), buffers.end()), e(effects.begin(), effects.end());
        for (const KW_Effect* x : effects)
            for (int i = 0; i < KW_Effect::PORTS; ++i)
                if (x->port(i) && !b.count(x->port(i))) return "a port names a deleted buffer";
        for (const KW_Soundpipe* s : pipes) {
            if (s->insertionPoint() && !e.count(s->insertionPoint()))
                return "an insertion point names a deleted effect";
            for (const KW_Chain_Item* i = s->effects.first(); i != s->effects.end(); i = i->next)
                if (!e.count(i->data)) return "a sound pipe lists a deleted effect";
            for (const KW_Chain_Item* i = s->buffers.first(); i != s->buffers.end(); i = i->next)
                if (!b.count(i->data)) return "a sound pipe lists a deleted buffer";
        }
        const KW_Soundpipe* current = KW_Soundpipe::current();
        if (current && std::find(pipes.begin(), pipes.end(), current) == pipes.end())
            return "a deleted sound pipe is current";
        return "";
    }

    void processAll() {
        for (KW_Soundpipe* s : pipes) s->process();
    }

    // Deleted while something referred to them: the cases a deletion has to clear up after.
    int referredDeletions = 0;

private:
    std::mt19937 random;
    std::vector<KW_Soundpipe*> pipes;
    std::vector<KW_Buffer*> buffers;
    std::vector<KW_Effect*> effects;
    std::vector<void*> gone;  // deleted objects, handed to commands now and then as stale references

    // Every draw is a statement of its own (or the only draw of its command), so that the walk is the
    // same whatever order a compiler evaluates arguments in.
    uint32_t below(uint32_t n) { return uint32_t(random() % n); }
    const char* either(const char* a, const char* b) { return below(2) ? a : b; }

    template <class T>
    T* any(const std::vector<T*>& v) {
        return v.empty() ? nullptr : v[below(uint32_t(v.size()))];
    }

    // A buffer or an effect to refer to: a live one, none, or one that is gone.
    void* someBuffer() { return some(buffers); }
    void* someEffect() { return some(effects); }
    template <class T>
    void* some(const std::vector<T*>& v) {
        const uint32_t r = below(8);
        if (r == 0) return nullptr;
        if (r == 1 && !gone.empty()) return gone[below(uint32_t(gone.size()))];
        return any(v);
    }

    template <class T, class... A>
    T* make(std::vector<T*>& into, const char* command, A... args) {
        T* o = nullptr;
        KW_command(command, &o, args...);
        if (o) into.push_back(o);
        return o;
    }

    bool referred(const void* o) const {
        for (const KW_Effect* x : effects)
            for (int i = 0; i < KW_Effect::PORTS; ++i)
                if (x->port(i) == o) return true;
        for (const KW_Soundpipe* s : pipes)
            if (s->insertionPoint() == o) return true;
        return false;
    }

    // Deletes one object of any kind, chosen at random.
    void remove() {
        const size_t all = pipes.size() + buffers.size() + effects.size();
        if (!all) return;
        size_t k = below(uint32_t(all));
        void* o;
        if (k < pipes.size()) {
            o = take(pipes, k);
        } else if ((k -= pipes.size()) < buffers.size()) {
            o = take(buffers, k);
        } else {
            o = take(effects, k - buffers.size());
        }
        referredDeletions += referred(o);
        KW_command("%o -delete", o);
        if (gone.size() < 16) gone.push_back(o);
        else gone[below(16)] = o;
    }

    template <class T>
    static void* take(std::vector<T*>& v, size_t k) {
        T* o = v[k];
        v.erase(v.begin() + std::ptrdiff_t(k));
        return o;
    }
};

TEST(GraphReferences, SurviveEveryDeletionOrder) {
    const uint32_t steps = setting("KW_GRAPH_STEPS", 30000), seed = setting("KW_GRAPH_SEED", 1);
    Churn churn(seed);
    for (uint32_t n = 0; n < steps; ++n) {
        churn.step();
        ASSERT_EQ("", churn.broken()) << "step " << n << ", seed " << seed;
        churn.processAll();
    }
    // The walk reached the deletions that leave references behind.
    EXPECT_GT(churn.referredDeletions, int(steps / 100)) << "seed " << seed;
}

}  // namespace
