#include <gtest/gtest.h>

#include "host/core/UString.h"

namespace {
using Vantor::UString;
TEST(UString, FindGivesAllBitsSetWhenAbsent) {
    EXPECT_EQ(UString("abc").find("x"), static_cast<UString::size_type>(-1));
}
}  // namespace
