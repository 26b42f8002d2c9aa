// The intrusive list: membership decides what add and remove do.
#include <gtest/gtest.h>
#include <vector>
#include "core/KW_Chain.h"

namespace {

// Walks from first() until it reaches end(), following each item's next, and reads each item's
// data as an int, so the vector lists the values in chain order.
std::vector<int> contents(const KW_Chain& c) {
    std::vector<int> v;
    for (const KW_Chain_Item* i = c.first(); i != c.end(); i = i->next) v.push_back(*static_cast<int*>(i->data));
    return v;
}

struct Three : ::testing::Test {
    int values[3] = {1, 2, 3};
    // Each item carries the address of one element of values, so a chain holding a, b and c reads
    // back as {1, 2, 3}.
    KW_Chain_Item a{&values[0]}, b{&values[1]}, c{&values[2]};
    KW_Chain list, other;
};

}  // namespace

TEST_F(Three, AddAppendsOrInsertsInFrontOfTheGivenItem) {
    EXPECT_EQ(0, list.count);
    list.add(&a);
    list.add(&c);
    // The second argument names the item to insert in front of: b goes before c, which gives 1, 2,
    // 3.
    list.add(&b, &c);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), contents(list));
    EXPECT_EQ(3, list.count);
    EXPECT_EQ(&list, b.list);
    // head and tail act as end markers: the last item's next is &tail and the first item's prev is
    // &head.
    EXPECT_EQ(&list.tail, c.next);
    EXPECT_EQ(&list.head, a.prev);
}

TEST_F(Three, AddingAnItemThatIsInAListChangesNothing) {
    list.add(&a);
    list.add(&b);
    list.add(&a);
    other.add(&b);
    // Skipped because a is already a member, even though b is named as the place to insert it.
    list.add(&a, &b);
    EXPECT_EQ((std::vector<int>{1, 2}), contents(list));
    EXPECT_EQ(2, list.count);
    EXPECT_EQ(0, other.count);
    EXPECT_EQ(&other.tail, other.first());
}

TEST_F(Three, RemovingAnItemOfAnotherListOrOfNoneChangesNothing) {
    list.add(&a);
    list.add(&b);
    other.add(&c);
    list.remove(&c);
    list.remove(&c);
    other.remove(&a);
    EXPECT_EQ((std::vector<int>{1, 2}), contents(list));
    EXPECT_EQ((std::vector<int>{3}), contents(other));
    list.remove(&a);
    list.remove(&a);
    EXPECT_EQ((std::vector<int>{2}), contents(list));
    EXPECT_EQ(1, list.count);
    EXPECT_EQ(nullptr, a.list);
    list.add(&a, &b);
    EXPECT_EQ((std::vector<int>{1, 2}), contents(list)) << "a removed item can be added again";
}
