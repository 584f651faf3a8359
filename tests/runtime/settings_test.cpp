/*
 * Tests that settings survive as a JSON document in a storage, here replaced by one in memory.
 * Values go from the setters through Save into the storage's text and come back through a new
 * Settings and its typed getters. Opening twice on the same storage stands for a restart of the
 * game. The fake storage counts writes and set-asides and can refuse writes, and the fixture
 * gathers log lines, so the tests also see when the storage is touched and what is reported.
 */
#include "runtime/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Tessivar::Runtime {
namespace {

// A storage in memory that can be told to refuse writes.
class FakeStorage final : public Storage {
 public:
  std::optional<std::string> text;
  bool refuseWrites = false;
  int setAsides = 0;
  // Counts refused attempts too, since Write adds to it before looking at refuseWrites.
  int writes = 0;

  std::optional<std::string> Read() override { return text; }
  bool Write(std::string_view t) override {
    ++writes;
    if (refuseWrites) return false;
    text = std::string(t);
    return true;
  }
  void SetAside() override {
    ++setAsides;
    // Later reads find no document at all, as on a first start.
    text.reset();
  }
};

struct Fixture : ::testing::Test {
  FakeStorage storage;
  std::vector<std::string> log;
  // The result writes to this fixture's storage and its logger captures the fixture, so it must
  // not outlive the test. Several may be open on the same storage; each reads the text as it stood
  // when it was opened.
  Settings Open() {
    return Settings(storage, [this](std::string_view line) { log.emplace_back(line); });
  }
};

using SettingsTest = Fixture;

TEST_F(SettingsTest, ValuesSurviveASaveAndKeepTheirTypes) {
  {
    Settings s = Open();
    s.SetInt("count", 3);
    // A float without a fraction must not come back as an int, which the GetInt("whole") check
    // below would reveal.
    s.SetFloat("whole", 2.0f);
    s.SetFloat("tenth", 0.1f);
    // The bytes are a two-byte and a three-byte UTF-8 character, to show that text beyond ASCII is
    // kept.
    s.SetString("name", "Quorvane \xC3\xA9\xE2\x9C\x93");
    s.SetString("digits", "42");
    EXPECT_TRUE(s.Dirty());
    ASSERT_TRUE(s.Save());
    EXPECT_FALSE(s.Dirty());
  }
  // The first Settings is gone with its scope, so what is read here can come only from the saved
  // text.
  const Settings s = Open();
  EXPECT_EQ(s.GetInt("count"), 3);
  EXPECT_EQ(s.GetFloat("whole"), 2.0f);
  EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(s.GetString("name"), "Quorvane \xC3\xA9\xE2\x9C\x93");
  // A value of another type reads as absent, though the key exists.
  EXPECT_FALSE(s.GetFloat("count"));
  EXPECT_FALSE(s.GetString("count"));
  EXPECT_FALSE(s.GetInt("whole"));
  EXPECT_FALSE(s.GetInt("digits"));
  EXPECT_TRUE(s.HasKey("whole"));
  // The default serves for a value of the wrong type as well as for a missing key.
  EXPECT_EQ(s.GetInt("whole", 7), 7);
  EXPECT_EQ(s.GetString("missing", "fallback"), "fallback");
  EXPECT_TRUE(log.empty());
}

TEST_F(SettingsTest, NumbersAreWrittenShortAndReadBackExactly) {
  // Chosen to strain the writer: 0.1f has no exact binary form, 3.4e38f lies near the top of the
  // range, 123456.79f needs eight digits and -0.0f carries only a sign.
  const float floats[] = {0.1f, 1e-7f, 3.4e38f, -0.0f, 123456.79f, 0.3f, -1.5f, 2.0f};
  const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const auto key = [](char prefix, std::size_t i) {
    std::string k(1, prefix);
    k += std::to_string(i);
    return k;
  };
  {
    Settings s = Open();
    for (std::size_t i = 0; i < std::size(floats); ++i) s.SetFloat(key('f', i), floats[i]);
    for (std::size_t i = 0; i < std::size(ints); ++i) s.SetInt(key('i', i), ints[i]);
    ASSERT_TRUE(s.Save());
  }
  // Short, with a decimal point (never a comma), and a whole float keeps its ".0".
  EXPECT_NE(storage.text->find("\"f0\": 0.1,"), std::string::npos) << *storage.text;
  EXPECT_NE(storage.text->find("\"f4\": 123456.79,"), std::string::npos);
  EXPECT_NE(storage.text->find("\"f6\": -1.5,"), std::string::npos);
  EXPECT_NE(storage.text->find("\"f7\": 2.0,"), std::string::npos);
  // The last key in the document, so a line break follows it and no comma.
  EXPECT_NE(storage.text->find("\"i3\": 2147483647\n"), std::string::npos);
  const Settings s = Open();
  for (std::size_t i = 0; i < std::size(floats); ++i) {
    const std::optional<float> f = s.GetFloat(key('f', i));
    ASSERT_TRUE(f) << i;
    EXPECT_EQ(*f, floats[i]);
    // -0.0f == 0.0f holds, so the comparison above would miss a lost sign.
    EXPECT_EQ(std::signbit(*f), std::signbit(floats[i]));
  }
  for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(s.GetInt(key('i', i)), ints[i]);
}

TEST_F(SettingsTest, ForeignValuesInTheDocumentReadAsAbsent) {
  storage.text = R"({"text": "5", "int": 5, "float": 5.0, "flag": true, "list": [1], "none": null,
                     "big": 3000000000, "huge": 18446744073709551615, "obj": {"a": 1}})";
  Settings s = Open();
  EXPECT_EQ(s.GetString("text"), "5");
  EXPECT_FALSE(s.GetInt("text"));
  EXPECT_EQ(s.GetInt("int"), 5);
  EXPECT_FALSE(s.GetFloat("int"));
  EXPECT_EQ(s.GetFloat("float"), 5.0f);
  EXPECT_FALSE(s.GetInt("float"));
  // HasKey also passes over kinds that no setter writes, and a whole number too large even for a
  // signed 64-bit integer.
  for (const char* key : {"flag", "list", "none", "huge", "obj"}) EXPECT_FALSE(s.HasKey(key)) << key;
  EXPECT_FALSE(s.GetInt("big"));  // beyond an int
  EXPECT_EQ(storage.setAsides, 0);
  EXPECT_TRUE(log.empty());
  // Reading past foreign values is not a change, so there is nothing to save.
  EXPECT_FALSE(s.Dirty());
}

TEST_F(SettingsTest, UnreadableTextIsSetAsideOnceAndTheGameStartsFresh) {
  // Among these are objects cut short, valid JSON whose top is not an object, and a whole object
  // with text after it. All are treated alike.
  for (const char* bad :
       {"", "{", "{\"a\": 1", "garbage", "[1, 2]", "42", "\"text\"", "{\"a\":1} trailing"}) {
    SCOPED_TRACE(bad);
    // A new storage starts the counters at zero, so each round can expect exactly one set-aside.
    storage = FakeStorage();
    storage.text = bad;
    log.clear();
    Settings s = Open();
    EXPECT_EQ(storage.setAsides, 1);
    EXPECT_EQ(log.size(), 1u);
    // Some of the bad texts do hold an "a"; nothing from a document that failed to parse may leak
    // through.
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(storage.writes, 0);  // nothing is written until the game saves
    s.SetInt("a", 2);
    ASSERT_TRUE(s.Save());
    // The fresh save replaced the bad text, so opening again neither sets aside nor logs, as the
    // two checks below confirm.
    EXPECT_EQ(Open().GetInt("a"), 2);
    EXPECT_EQ(storage.setAsides, 1);
    EXPECT_EQ(log.size(), 1u);
  }
}

TEST_F(SettingsTest, AFailedSaveKeepsTheValuesAndTheNextSaveWritesThem) {
  {
    Settings s = Open();
    s.SetInt("money", 100);
    ASSERT_TRUE(s.Save());
  }
  const std::string before = *storage.text;
  Settings s = Open();
  s.SetInt("money", 250);
  s.SetString("owned", "pistol,shotgun");
  storage.refuseWrites = true;
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(s.Dirty());
  EXPECT_EQ(*storage.text, before);
  EXPECT_EQ(s.GetInt("money"), 250);
  // A storage that stays refused is logged once, however often the game saves.
  EXPECT_FALSE(s.Save());
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(log.size(), 1u);
  // One good save of 100 and three refused ones.
  EXPECT_EQ(storage.writes, 4);  // each save still tries

  storage.refuseWrites = false;
  EXPECT_TRUE(s.Save());
  EXPECT_FALSE(s.Dirty());
  // One line for the run of failures and one for its end.
  EXPECT_EQ(log.size(), 2u);  // the recovery is said
  const Settings again = Open();
  EXPECT_EQ(again.GetInt("money"), 250);
  EXPECT_EQ(again.GetString("owned"), "pistol,shotgun");

  // A failure after a good save starts a new run and is logged again.
  storage.refuseWrites = true;
  s.SetInt("money", 300);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(log.size(), 3u);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(SettingsTest, DeleteRemovesAKeyForGood) {
  {
    Settings s = Open();
    s.SetInt("keep", 1);
    s.SetInt("drop", 2);
    ASSERT_TRUE(s.Save());
  }
  Settings s = Open();
  s.DeleteKey("missing");
  // Removing a key that is not there changes nothing, so it must not ask for a save.
  EXPECT_FALSE(s.Dirty());
  s.DeleteKey("drop");
  EXPECT_TRUE(s.Dirty());
  EXPECT_FALSE(s.HasKey("drop"));
  ASSERT_TRUE(s.Save());
  const Settings again = Open();
  EXPECT_FALSE(again.HasKey("drop"));
  EXPECT_EQ(again.GetInt("keep"), 1);
}

TEST_F(SettingsTest, OddValuesNeverBreakTheDocument) {
  {
    Settings s = Open();
    s.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    s.SetFloat("inf", std::numeric_limits<float>::infinity());
    // The bytes FF and FE do not occur in valid UTF-8, which JSON text requires.
    s.SetString("broken", "\xFF\xFE text");
    s.SetString("quote", "a \"b\" \\ c\n");
    s.SetInt("after", 9);
    ASSERT_TRUE(s.Save());
  }
  const Settings s = Open();
  // Proof that the document parsed as a whole in spite of the odd values.
  EXPECT_EQ(storage.setAsides, 0);
  EXPECT_FALSE(s.GetFloat("nan"));  // no JSON form: written as null, read as absent
  EXPECT_FALSE(s.GetFloat("inf"));
  EXPECT_EQ(s.GetString("quote"), "a \"b\" \\ c\n");
  // Checks only that a string is there, not which characters took the place of the invalid bytes.
  EXPECT_TRUE(s.GetString("broken"));
  EXPECT_EQ(s.GetInt("after"), 9);
}

}  // namespace
}  // namespace Tessivar::Runtime
