#include <gtest/gtest.h>
TEST(BuildSmoke, TestRunnerWorks) { EXPECT_EQ(1 + 1, 2); }
