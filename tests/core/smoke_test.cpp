/*
 * Compiles, links and runs one text index lookup, expecting 9.
 */
#include <gtest/gtest.h>
#include "core/text/loc.h"
TEST(Smoke, Builds) { EXPECT_EQ(Tessivar::Core::Loc::IndexOf("it"), 9); }
