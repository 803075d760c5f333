// The process environment through the host: values really reach getenv.

#include <gtest/gtest.h>

#include <cstdlib>

#include "host/environment/ENV.h"

namespace {

// The variable is removed first, so the null check after the first call can pass only if that call
// set it, not because the environment already held it.
TEST(Environment, SetVariableSetsAndReplacesTheProcessValue) {
    ::unsetenv("REUSO_HOST_TEST_VALUE");
    ASSERT_EQ(ENV_set_variable("REUSO_HOST_TEST_VALUE", "/lib/one"), 0);
    ASSERT_NE(std::getenv("REUSO_HOST_TEST_VALUE"), nullptr);
    EXPECT_STREQ(std::getenv("REUSO_HOST_TEST_VALUE"), "/lib/one");

    ASSERT_EQ(ENV_set_variable("REUSO_HOST_TEST_VALUE", "/lib/two with space:$X"), 0);
    EXPECT_STREQ(std::getenv("REUSO_HOST_TEST_VALUE"), "/lib/two with space:$X");

    ASSERT_EQ(ENV_set_variable("REUSO_HOST_TEST_VALUE", ""), 0);
    ASSERT_NE(std::getenv("REUSO_HOST_TEST_VALUE"), nullptr) << "an empty value is still set";
    EXPECT_STREQ(std::getenv("REUSO_HOST_TEST_VALUE"), "");

    // A non-empty value goes in first. Otherwise the "" left by the step above would satisfy the
    // last two checks even if the null value were ignored.
    ASSERT_EQ(ENV_set_variable("REUSO_HOST_TEST_VALUE", "again"), 0);
    ASSERT_EQ(ENV_set_variable("REUSO_HOST_TEST_VALUE", nullptr), 0);
    ASSERT_NE(std::getenv("REUSO_HOST_TEST_VALUE"), nullptr);
    EXPECT_STREQ(std::getenv("REUSO_HOST_TEST_VALUE"), "");
}

TEST(Environment, SetVariableRejectsNamesThatCannotBeVariables) {
    ::unsetenv("REUSO_HOST_TEST_A");
    EXPECT_NE(ENV_set_variable(nullptr, "x"), 0);
    EXPECT_NE(ENV_set_variable("", "x"), 0);
    // A name with '=' could be split at that sign and set REUSO_HOST_TEST_A to "B=x", which is why
    // the shorter name is looked up below.
    EXPECT_NE(ENV_set_variable("REUSO_HOST_TEST_A=B", "x"), 0);
    EXPECT_NE(ENV_set_variable("=", "x"), 0);
    EXPECT_EQ(std::getenv("REUSO_HOST_TEST_A"), nullptr) << "a rejected name set a variable";
    EXPECT_EQ(std::getenv("REUSO_HOST_TEST_A=B"), nullptr);
}

}  // namespace
