#include <gtest/gtest.h>
#include <string>
#include <thread>
#include "core/KW_command.h"
#include "graph/KW_Soundpipe.h"
#include "graph/Graph_fixture.h"
#include "graph/JournalEffect.h"

namespace {

int32_t flag(const char* command, KW_Soundpipe* s) {
    int32_t v = -1;
    KW_command(command, s, &v);
    return v;
}

TEST(Soundpipe, BeginAndEndBuilding) {
    KW_Soundpipe* first = nullptr;
    int32_t began = -1;
    KW_command("KW_Soundpipe -bl %i -b", &first, 512, &began);
    EXPECT_EQ(began, 0) << "a new sound pipe is current already";
    EXPECT_EQ(KW_Soundpipe::current(), first);
    EXPECT_EQ(flag("KW_Soundpipe %o -bl", first), 512);

    KW_Soundpipe* second = nullptr;
    KW_command("KW_Soundpipe", &second);
    EXPECT_EQ(KW_Soundpipe::current(), second);
    EXPECT_EQ(flag("KW_Soundpipe %o -b", first), 0);
    EXPECT_EQ(flag("KW_Soundpipe %o -e", first), 0) << "not current: nothing changes";
    EXPECT_EQ(KW_Soundpipe::current(), second);
    KW_Soundpipe* named = nullptr;
    KW_command("KW_Soundpipe current", &named);
    EXPECT_EQ(named, second);
    KW_Soundpipe* third = nullptr;
    KW_command("KW_Soundpipe current -bl %i", &third, 64);  // "current" is not the last word
    EXPECT_NE(third, second);
    EXPECT_EQ(KW_Soundpipe::current(), third);
    EXPECT_EQ(flag("KW_Soundpipe %o -bl", third), 64);
    EXPECT_EQ(flag("KW_Soundpipe %o -bl", second), 0);
    KW_command("%o -delete", third);
    KW_command("KW_Soundpipe %o -b", second, nullptr);
    EXPECT_EQ(flag("KW_Soundpipe %o -e", second), 1);
    EXPECT_EQ(KW_Soundpipe::current(), nullptr);
    EXPECT_EQ(flag("KW_Soundpipe %o -b", first), 1);
    EXPECT_EQ(KW_Soundpipe::current(), first);
    KW_command("%o -delete", first);
    EXPECT_EQ(KW_Soundpipe::current(), nullptr) << "a deleted sound pipe is not current";
    EXPECT_EQ(KW_command("KW_Soundpipe current"), KW_ERROR_PARAM_REQUIRED) << "none to name";
    KW_command("%o -delete", second);
}

TEST(Soundpipe, InsertionPointAndBefore) {
    std::string log;
    Graph g(4);
    JournalEffect* a = new JournalEffect(log, 'a');
    JournalEffect* z = new JournalEffect(log, 'z');
    KW_command("KW_Soundpipe %o -be %o", g.pipe, z);
    JournalEffect* b = new JournalEffect(log, 'b');
    JournalEffect* c = new JournalEffect(log, 'c');
    KW_command("KW_Soundpipe %o -be 0", g.pipe);
    JournalEffect* d = new JournalEffect(log, 'd');
    KW_command("KW_Effect %o -before %o", d, a);
    KW_command("KW_Effect %o -before %o", a, a);  // before itself: stays where it is
    KW_command("KW_Effect %o -before %o", a, g.pipe);  // not an effect
    g.end();
    KW_command("KW_Effect %o -before %o", c, d);  // not building any more: no change
    g.pipe->process();
    EXPECT_EQ(log, "dprep drun aprep arun bprep brun cprep crun zprep zrun ");
    void* following = nullptr;
    KW_command("KW_Effect %o -before", c, &following);
    EXPECT_EQ(following, z);
    following = a;
    KW_command("KW_Effect %o -before", z, &following);
    EXPECT_EQ(following, nullptr);
    for (JournalEffect* p : {d, c, b, z, a}) delete p;
}

TEST(Soundpipe, PrepareProcessAndResetOrder) {
    std::string log;
    Graph g(4);
    JournalEffect* a = new JournalEffect(log, 'a');
    JournalEffect* b = new JournalEffect(log, 'b');
    b->refusePrepare = true;  // a node that cannot get ready is asked again and never run
    g.end();
    g.pipe->process();
    EXPECT_EQ(log, "aprep arun bprep ");
    log.clear();
    KW_command("KW_Effect %o -on 0", a);
    g.pipe->process();
    EXPECT_EQ(log, "arun areset bprep ") << "one more block to fade out, then reset once";
    log.clear();
    g.pipe->process();
    EXPECT_EQ(log, "bprep ");
    log.clear();
    KW_command("KW_Effect %o -on 1", a);
    g.pipe->process();
    EXPECT_EQ(log, "arun bprep ") << "switching on fades in without a reset";
    log.clear();
    g.pipe->reset();
    EXPECT_EQ(log, "areset breset ");
    delete b;
    delete a;
}

// Before a node's first block, and after the sound pipe's reset, there is no sound to fade from: a switch
// set by then holds at once (the buffer keeps the bypassed signal from its first sample, or gets the
// node's output without a fade in). A switch between two blocks still fades, as above.
TEST(Soundpipe, ASwitchSetBeforeTheFirstBlockHoldsAtOnce) {
    std::string log;
    Graph g(4);
    KW_Buffer* w = g.buffer();
    JournalEffect* a = new JournalEffect(log, 'a');
    g.end();
    a->value = 1000;
    KW_Effect::m_port<KW_Effect::OUT>(*a, KW_value::object(w));
    auto bypassed = [](int32_t k) { return k + 7; };
    KW_command("KW_Effect %o -on 0", a);
    Graph::fill(w, bypassed);
    g.pipe->process();
    EXPECT_EQ(log, "") << "neither run to fade out nor reset";
    EXPECT_EQ(Graph::contents(w), (std::vector<int32_t>{7, 8, 9, 10}));

    KW_command("KW_Effect %o -on 1", a);
    g.pipe->process();
    EXPECT_EQ(log, "aprep arun ");
    log.clear();
    g.pipe->reset();
    KW_command("KW_Effect %o -on 0", a);
    g.pipe->process();
    EXPECT_EQ(log, "areset ") << "switched off while stopped: nothing runs after the reset";

    log.clear();
    g.pipe->reset();
    KW_command("KW_Effect %o -on 1", a);
    Graph::fill(w, bypassed);
    g.pipe->process();
    EXPECT_EQ(log, "areset arun ");
    EXPECT_EQ(Graph::contents(w), std::vector<int32_t>(4, 1000)) << "switched on while stopped: no fade in";
    delete a;
}

TEST(Soundpipe, ResetClearsTheMainHalvesOfItsBuffers) {
    Graph g(4);
    KW_Buffer* x = g.buffer();
    g.end();
    Graph::fill(x, [](int32_t k) { return k + 7; });
    g.pipe->reset();
    EXPECT_EQ(Graph::contents(x), std::vector<int32_t>(4, 0));
}

class Faulting : public ::testing::TestWithParam<JournalEffect::Fault> {};

// A node that faults ends the pass of that block only: the nodes after it produce nothing for the
// block, process returns normally, and the next block runs every node again.
TEST_P(Faulting, EndsThatBlocksPassOnly) {
    std::string log;
    Graph g(4);
    KW_Buffer* out = g.buffer();
    JournalEffect* before = new JournalEffect(log, 'a');
    JournalEffect* bad = new JournalEffect(log, 'b');
    JournalEffect* after = new JournalEffect(log, 'c');
    g.end();
    after->value = 5;
    KW_Effect::m_port<KW_Effect::OUT>(*after, KW_value::object(out));
    bad->fault = GetParam();
    EXPECT_EQ(g.pipe->process(), 0);
    EXPECT_EQ(log, "aprep arun bprep brun ");
    EXPECT_EQ(Graph::contents(out), std::vector<int32_t>(4, 0));
    log.clear();
    EXPECT_EQ(g.pipe->process(), 0);
    EXPECT_EQ(log, "arun brun ") << "faults again, and again only that block";
    log.clear();
    bad->fault = JournalEffect::NONE;
    EXPECT_EQ(g.pipe->process(), 0);
    EXPECT_EQ(log, "arun brun cprep crun ");
    EXPECT_EQ(Graph::contents(out), std::vector<int32_t>(4, 5));
    for (JournalEffect* p : {after, bad, before}) delete p;
}

INSTANTIATE_TEST_SUITE_P(Soundpipe, Faulting,
                         ::testing::Values(JournalEffect::THROW, JournalEffect::DIVIDE, JournalEffect::ACCESS));

TEST(Soundpipe, FaultsAreContainedOnEveryThread) {
    std::string log1, log2;
    Graph g(4);
    JournalEffect* p = new JournalEffect(log1, 'p');
    g.end();
    p->fault = JournalEffect::DIVIDE;
    std::thread other([&] {
        Graph h(4);
        JournalEffect* q = new JournalEffect(log2, 'q');
        h.end();
        q->fault = JournalEffect::ACCESS;
        for (int i = 0; i < 100; ++i) h.pipe->process();
        delete q;
    });
    for (int i = 0; i < 100; ++i) g.pipe->process();
    other.join();
    EXPECT_EQ(log1.size(), std::string("pprep ").size() + 100 * std::string("prun ").size());
    EXPECT_EQ(log2.size(), std::string("qprep ").size() + 100 * std::string("qrun ").size());
    delete p;
}

TEST(Soundpipe, MembersDeletedOutOfOrderLeaveNothingDangling) {
    std::string log;
    KW_Soundpipe* s = nullptr;
    KW_command("KW_Soundpipe -bl 8", &s);
    KW_Buffer* in = nullptr;
    KW_Buffer* out = nullptr;
    KW_command("KW_Buffer", &in);
    KW_command("KW_Buffer", &out);
    JournalEffect* p = new JournalEffect(log, 'p');
    KW_Effect::m_port<KW_Effect::OUT>(*p, KW_value::object(out));
    KW_command("KW_Soundpipe %o -be %o", s, p);
    KW_command("%o -delete", out);  // still wired to p
    EXPECT_EQ(p->port(KW_Effect::OUT), nullptr);
    s->process();
    delete p;  // the insertion point
    void* point = s;
    KW_command("KW_Soundpipe %o -be", s, &point);
    EXPECT_EQ(point, nullptr);
    JournalEffect* q = new JournalEffect(log, 'q');
    EXPECT_EQ(s->effects.count, 1);
    KW_command("%o -delete", s);  // before its effect and buffer
    EXPECT_EQ(in->length(), 0);
    KW_command("%o -delete", in);
    delete q;
}

// References between graph objects need not stay within one sound pipe: a buffer made while no sound pipe
// is current, or an effect that is in none, is referred to all the same, and deleting it clears them.
TEST(Soundpipe, ReferencesFromOutsideTheGraphAreClearedOnDeletion) {
    Graph g(8);
    KW_Buffer* in = g.buffer();
    KW_Buffer* out = g.buffer();
    KW_Effect* copy = g.make<KW_Effect>("KW_Effect_Copy -i %o -o %o", in, out);
    g.end();
    KW_Buffer* loose = nullptr;
    KW_command("KW_Buffer -l 64", &loose);
    KW_command("%o -i %o", copy, loose);
    ASSERT_EQ(copy->port(KW_Effect::IN), loose);
    KW_command("%o -delete", loose);
    EXPECT_EQ(copy->port(KW_Effect::IN), nullptr);
    g.pipe->process();

    KW_Effect* outside = nullptr;
    KW_command("KW_Effect_Copy", &outside);  // no sound pipe is current: in none
    KW_Soundpipe* s = nullptr;
    KW_command("KW_Soundpipe -bl 8 -be %o", &s, outside);
    ASSERT_EQ(s->insertionPoint(), outside);
    KW_command("%o -delete", outside);
    EXPECT_EQ(s->insertionPoint(), nullptr);
    KW_Effect* next = nullptr;
    KW_command("KW_Effect_Copy", &next);
    EXPECT_EQ(s->effects.count, 1);
    KW_command("%o -delete", next);
    KW_command("%o -delete", s);
}

}  // namespace
