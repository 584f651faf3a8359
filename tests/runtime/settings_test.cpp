#include "runtime/settings.h"

#include <gtest/gtest.h>

#include "tests/support/test_host.h"

namespace Tessivar::Runtime {
namespace {

using TestSupport::MemoryStorage;

struct Fixture {
  MemoryStorage storage;
  std::vector<std::string> log;
  Settings Open() {
    return Settings(storage, [this](std::string_view line) { log.emplace_back(line); });
  }
};

TEST(Settings, KeepsIntegersFloatsAndTextsAcrossASave) {
  Fixture f;
  {
    Settings s = f.Open();
    s.SetInt("duel_money", 450);
    s.SetFloat("tilt3", 36);
    s.SetFloat("vol", 0.165f);
    s.SetString("lang", "zh");
    s.SetString("gone", "x");
    s.DeleteKey("gone");
    EXPECT_TRUE(s.Dirty());
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(s.Dirty());
  }
  Settings s = f.Open();
  EXPECT_EQ(s.GetInt("duel_money"), 450);
  EXPECT_EQ(s.GetFloat("tilt3"), 36.0f);  // a whole-number float stays a float
  EXPECT_EQ(s.GetFloat("vol"), 0.165f);
  EXPECT_EQ(s.GetString("lang"), "zh");
  EXPECT_FALSE(s.HasKey("gone"));
  // The wrong type reads as absent.
  EXPECT_EQ(s.GetInt("tilt3"), std::nullopt);
  EXPECT_EQ(s.GetFloat("duel_money"), std::nullopt);
  EXPECT_EQ(s.GetString("duel_money", "none"), "none");
  EXPECT_EQ(s.GetInt("lang", 7), 7);
}

TEST(Settings, UnreadableTextIsSetAsideOnceAndTheGameStartsFresh) {
  for (const char* text : {"{\"a\": 1", "[1, 2]", "", "\xff\xfe"}) {
    Fixture f;
    f.storage.text = text;
    Settings s = f.Open();
    EXPECT_FALSE(s.HasKey("a"));
    ASSERT_EQ(f.storage.setAside.size(), 1u) << text;
    EXPECT_EQ(f.storage.setAside[0], text);
    EXPECT_EQ(f.log.size(), 1u);
  }
  Fixture f;
  f.storage.text = R"({"big": 99999999999, "list": [1], "ok": 3})";
  Settings s = f.Open();
  EXPECT_EQ(s.GetInt("big"), std::nullopt);  // out of range for an int
  EXPECT_FALSE(s.HasKey("list"));
  EXPECT_EQ(s.GetInt("ok"), 3);
  EXPECT_TRUE(f.storage.setAside.empty());
}

TEST(Settings, FailedSaveKeepsTheValuesAndTheNextSaveWritesThem) {
  Fixture f;
  Settings s = f.Open();
  s.SetInt("duel_maxstage", 4);
  ASSERT_TRUE(s.Save());
  s.SetInt("duel_maxstage", 5);
  f.storage.failWrites = true;
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(f.log.size(), 1u);
  EXPECT_TRUE(s.Dirty());
  EXPECT_EQ(s.GetInt("duel_maxstage"), 5);
  EXPECT_NE(f.storage.text->find('4'), std::string::npos);  // the old text is whole
  f.storage.failWrites = false;
  ASSERT_TRUE(s.Save());
  EXPECT_EQ(f.Open().GetInt("duel_maxstage"), 5);
}

}  // namespace
}  // namespace Tessivar::Runtime
