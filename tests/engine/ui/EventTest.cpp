/*
 * Pins down how Event calls and manages its handlers. Add returns a token that removes that one
 * handler later, and Invoke runs the handlers in the order they were added. The last two tests
 * change the list from inside a running handler: removals take effect at once, while additions
 * wait for the next invoke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Event.hpp"

using eng::Event;
using eng::EventToken;

TEST(UiEvent, HandlersRunInOrderWithArguments) {
    Event<int, const std::string&> e;
    std::vector<std::string> log;
    e.Add([&](int n, const std::string& s) { log.push_back(std::string("a").append(std::to_string(n)).append(s)); });
    e.Add([&](int n, const std::string& s) { log.push_back(std::string("b").append(std::to_string(n)).append(s)); });
    e.Invoke(3, "x");
    EXPECT_EQ(log, (std::vector<std::string>{"a3x", "b3x"}));
    // The refused handler gets token 0, a value that Remove rejects in the next test, and the list
    // keeps its two entries.
    EXPECT_EQ(e.Add(nullptr), 0u) << "an empty handler is refused";
    EXPECT_EQ(e.size(), 2u);
}

TEST(UiEvent, RemoveByTokenOnlyOnce) {
    Event<> e;
    int a = 0, b = 0;
    const EventToken ta = e.Add([&] { ++a; });
    e.Add([&] { ++b; });
    EXPECT_TRUE(e.Remove(ta));
    EXPECT_FALSE(e.Remove(ta));
    EXPECT_FALSE(e.Remove(0));
    e.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

// Changes a handler makes to the list while the list is being invoked.
TEST(UiEvent, ChangesDuringInvokeAreSafe) {
    Event<> e;
    std::vector<std::string> log;
    // The handlers capture these by reference, because each token is known only after Add has
    // returned.
    EventToken self = 0, later = 0;
    self = e.Add([&] {
        log.push_back("self");
        e.Remove(self);  // a one-shot handler removing itself while it runs
    });
    e.Add([&] {
        log.push_back("remover");
        e.Remove(later);  // a handler further down the list is not called any more
        e.Add([&] { log.push_back("added"); });
    });
    later = e.Add([&] { log.push_back("later"); });

    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"self", "remover"})) << "added handlers wait for the next invoke";
    log.clear();
    // The remover adds one more handler on each run, but only the one from the first invoke is
    // called here, so "added" appears once.
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "added"}));
}

TEST(UiEvent, ClearAndNestedInvokeDuringInvoke) {
    Event<int> e;
    std::vector<int> seen;
    e.Add([&](int depth) {
        seen.push_back(depth);
        if (depth == 0) e.Invoke(1);  // re-entrant: the inner invoke sees the same list
        if (depth == 1) e.Clear();
    });
    e.Add([&](int depth) { seen.push_back(10 + depth); });
    // Depth 0 is logged, then the inner invoke logs 1 and clears the list. The second handler
    // therefore runs at neither depth, and no 10 or 11 appears.
    e.Invoke(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1})) << "a clear inside the inner invoke stops the outer one too";
    EXPECT_TRUE(e.empty());
    e.Add([&](int d) { seen.push_back(100 + d); });
    e.Invoke(5);
    EXPECT_EQ(seen.back(), 105) << "the event works normally after the sweep";
}
