// Every node class of the class table driven at random: any of its options set to any kind of value
// (extreme and odd numbers, texts, buffers, none, objects of the wrong class), buffers of any length,
// blocks of any length, any mode, clock and switching, between blocks. Nothing may allocate while the
// sound pipe processes; the sanitizer build runs this under AddressSanitizer and UndefinedBehaviorSanitizer,
// which catch any read or write outside a buffer, any division by zero and any undefined arithmetic.
//
// KW_NODE_ROUNDS (rounds per class, default 40; the sanitizer run takes more) and KW_NODE_SEED
// (default 1) give longer or other runs by hand.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include "core/KW_command.h"
#include "graph/Graph_fixture.h"
#include "graph/KW_Effect.h"
#include "support/Allocation_counter.h"

namespace {

uint32_t setting(const char* name, uint32_t otherwise) {
    const char* v = std::getenv(name);
    return v && *v ? uint32_t(std::strtoul(v, nullptr, 10)) : otherwise;
}

// A creatable class of the table whose objects are nodes, with every option word it and its parents
// take, but those that end or move the node.
struct NodeClass {
    const char* name;
    std::vector<const char*> options;
};

std::vector<NodeClass> nodeClasses() {
    std::vector<NodeClass> found;
    for (const KW_Class* c = _KW; c->name; ++c) {
        if (!c->table[0].factory) continue;
        KW_Object* o = c->table[0].factory();
        const bool node = dynamic_cast<KW_Effect*>(o) != nullptr;
        delete o;
        if (!node) continue;
        NodeClass n{c->name, {}};
        for (const KW_Option* t = c->table; t; ) {
            const KW_Option* row = t + 1;
            for (; row->name; ++row)
                if (std::string(row->name) != "delete" && std::string(row->name) != "before") n.options.push_back(row->name);
            t = row->parent;
        }
        found.push_back(n);
    }
    return found;
}

class Walk {
public:
    Walk(const NodeClass& c, uint32_t seed) : cls(c), random(seed) {}

    // One round: a graph with a node of the class and four buffers, changed and run block after block.
    void round() {
        Graph g(int32_t(below(600)));
        for (KW_Buffer*& b : buffers) {
            b = g.buffer();
            length(b);
        }
        KW_Effect* node = g.make<KW_Effect>(cls.name);
        g.end();
        ASSERT_NE(nullptr, node) << cls.name;
        for (uint32_t block = 0, blocks = 1 + below(12); block < blocks; ++block) {
            for (uint32_t n = below(6); n > 0; --n) option(node);
            if (below(4) == 0) length(buffers[below(4)]);
            if (below(4) == 0) KW_command("KW_Soundpipe %o -bl %i", g.pipe, blockLength());
            for (KW_Buffer* b : buffers) Graph::fill(b, [&](int32_t) { return sample(); });
            ASSERT_EQ(0, allocationsDuring([&] { g.pipe->process(); })) << cls.name << " allocated while processing";
        }
    }

private:
    const NodeClass& cls;
    std::mt19937 random;
    KW_Buffer* buffers[4] = {};

    // Every draw is a statement of its own, so that the walk is the same whatever order a compiler
    // evaluates arguments in.
    uint32_t below(uint32_t n) { return uint32_t(random() % n); }

    int32_t blockLength() {
        static const int32_t lengths[] = {-5, 0, 1, 2, 3, 7, 64, 512, 1000, 4096, 8192, 40000};
        return lengths[below(12)];
    }
    void length(KW_Buffer* b) {
        const uint32_t r = below(4);
        if (r == 0) KW_command("KW_Buffer %o -l -1", b);  // follows the block
        else KW_command("KW_Buffer %o -l %i", b, r == 1 ? blockLength() : int32_t(below(9000)));
    }
    int32_t sample() {
        const uint32_t r = below(8);
        if (r == 0) return INT32_MIN;
        if (r == 1) return INT32_MAX;
        if (r == 2) return 0;
        return int32_t(random());
    }
    int32_t integer() {
        static const int32_t values[] = {INT32_MIN, -2147483647, -16384, -1, 0, 1, 2, 3, 8, 127, 16383, 16384,
                                         16385, 44100, 65534, 65535, 1 << 24, 1 << 30, INT32_MAX};
        const uint32_t r = below(24);
        return r < 19 ? values[r] : int32_t(random());
    }
    double real() {
        static const double values[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                                        -std::numeric_limits<double>::infinity(), 1e30, -1e30, 0.0, -0.0, 1e-30,
                                        0.5, 0.999, 1.0, 1.5, 3.99, 4.0, 126.9, 127.0, 200.0, -0.5, -3.0, 20000.0};
        const uint32_t r = below(24);
        return r < 20 ? values[r] : (double(int32_t(random())) / 65536.0);
    }

    void option(KW_Effect* node) {
        const char* word = cls.options[below(uint32_t(cls.options.size()))];
        const std::string command = std::string("%o -") + word;
        switch (below(6)) {
        case 0:
            KW_command((command + " %i").c_str(), node, integer());
            break;
        case 1:
            KW_command((command + " %f").c_str(), node, real());
            break;
        case 2: {
            static const char* const texts[] = {"add", "sub", "mul", "div", "set", "stn", "adn", "sbn", "x", ""};
            KW_command((command + " %s").c_str(), node, texts[below(10)]);
            break;
        }
        case 3: {
            const uint32_t r = below(6);
            void* target = r < 4 ? static_cast<void*>(buffers[r]) : r == 4 ? static_cast<void*>(node) : nullptr;
            KW_command((command + " %o").c_str(), node, target);
            break;
        }
        case 4: {
            intptr_t answer = 0;  // a query stores its answer through the next argument
            KW_command(command.c_str(), node, &answer);
            break;
        }
        default:
            KW_command("KW_Effect %o -clock %i", node, below(2) ? integer() : int32_t(8000 * (1 + below(24))));
        }
    }
};

TEST(NodeOptions, AnyOptionsBuffersAndBlocks) {
    const uint32_t rounds = setting("KW_NODE_ROUNDS", 40), seed = setting("KW_NODE_SEED", 1);
    const std::vector<NodeClass> classes = nodeClasses();
    ASSERT_FALSE(classes.empty());
    for (const NodeClass& c : classes) {
        Walk walk(c, seed);
        for (uint32_t r = 0; r < rounds; ++r) {
            walk.round();
            if (HasFatalFailure()) {
                ADD_FAILURE() << c.name << ", round " << r << ", seed " << seed;
                return;
            }
        }
    }
}

}  // namespace
