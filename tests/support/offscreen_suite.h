// A GoogleTest suite whose tests share one offscreen renderer, made once for the suite because
// making a context is slow. Each test is skipped where no OpenGL ES 3 context can be made here,
// and starts with a renderer that holds nothing of an earlier test's Resources.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/offscreen.h"

namespace Tessivar::TestSupport {

template <class Base = ::testing::Test>
class OffscreenSuite : public Base {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    offscreen_ = OffscreenRenderer::Create(&error);
    if (!offscreen_) std::fprintf(stderr, "no offscreen renderer: %s\n", error.c_str());
  }
  static void TearDownTestSuite() { offscreen_.reset(); }
  void SetUp() override {
    if (!offscreen_) GTEST_SKIP() << "no OpenGL ES 3 here";
    offscreen_->DropResources();  // each test has its own Resources
  }

  static inline std::unique_ptr<OffscreenRenderer> offscreen_;
};

}  // namespace Tessivar::TestSupport
