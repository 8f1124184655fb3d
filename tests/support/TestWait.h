#pragma once
// Waiting for what a test can observe instead of for a time: the condition is polled while
// events are processed, and the usual assertion follows, so a failure reports the last value.

#include <QTest>

#include <gtest/gtest.h>

namespace testwait {

// Long enough for a machine whose cores are all busy; a passing wait ends as soon as it holds.
constexpr int TimeoutMs = 60000;

// How long a window a test answers may stay open before the test gives up on it and closes it.
constexpr int GuardMs = 300000;

// How long a helper program a test starts (an independent reader, a converter) may take on a
// busy machine before the test gives up on it; LibreOffice's first start in a fresh profile
// takes longest.
constexpr int ProgramTimeoutMs = 300000;
constexpr int OfficeTimeoutMs = 480000;

// Processes events until pred() holds; false when it still does not after timeoutMs.
template <class Pred>
bool until(Pred pred, int timeoutMs = TimeoutMs)
{
    return QTest::qWaitFor(pred, timeoutMs);
}

} // namespace testwait

// Waits for cond, then runs the statement that follows (an assertion, which may take "<<").
#define KALVORA_EVENTUALLY(cond)                                                                                       \
    switch (0)                                                                                                         \
    case 0:                                                                                                            \
    default:                                                                                                           \
        if ((void)::testwait::until([&]() -> bool { return bool(cond); }), false) {                                    \
        } else

// EXPECT_/ASSERT_ forms that wait for the condition (or the equality) first.
#define EXPECT_EVENTUALLY_TRUE(cond) KALVORA_EVENTUALLY(cond) EXPECT_TRUE(cond)
#define ASSERT_EVENTUALLY_TRUE(cond) KALVORA_EVENTUALLY(cond) ASSERT_TRUE(cond)
#define EXPECT_EVENTUALLY_EQ(actual, expected) KALVORA_EVENTUALLY((actual) == (expected)) EXPECT_EQ(actual, expected)
#define ASSERT_EVENTUALLY_EQ(actual, expected) KALVORA_EVENTUALLY((actual) == (expected)) ASSERT_EQ(actual, expected)
