// Loc keeps one process-wide state. ctest runs every test in a process of its own; run as one
// program, the tests that need a Loc never used before skip, and the others count from where they
// find it.
#include "core/text/loc.h"

#include <cmath>

#include <gtest/gtest.h>

namespace Tessivar::Core {
namespace {

TEST(Loc, CodesAndIndices) {
  EXPECT_EQ(Loc::IndexOf("it"), 9);
  EXPECT_EQ(Loc::IndexOf(""), 0);
  EXPECT_EQ(Loc::IndexOf("xx"), 0);
  EXPECT_TRUE(Loc::Supported("ja"));
  EXPECT_FALSE(Loc::Supported("KO"));
  EXPECT_FALSE(Loc::Supported(""));
}

TEST(Loc, FirstLookupLoadsKoreanAndRaisesTheStamp) {
  if (Loc::Stamp() != 0) GTEST_SKIP() << "Loc was used before in this process; ctest runs this alone";
  EXPECT_EQ(Loc::T("no.such.key"), "no.such.key");
  EXPECT_EQ(Loc::Stamp(), 1);
  EXPECT_EQ(Loc::Lang(), "ko");
  Loc::Set("xx");
  Loc::Set("ko");
  EXPECT_EQ(Loc::Stamp(), 1) << "selecting the loaded language changes nothing";
}

TEST(Loc, SetRaisesStampAndCallsSubscribers) {
  if (Loc::Lang() != "ko") Loc::Set("ko");
  const int before = Loc::Stamp();
  int calls = 0;
  int seenStamp = -1;
  const int token = Loc::Subscribe([&] {
    ++calls;
    seenStamp = Loc::Stamp();
  });
  Loc::Set("en");
  EXPECT_EQ(Loc::Lang(), "en");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(seenStamp, before + 1);
  Loc::Set("en");
  EXPECT_EQ(calls, 1);
  Loc::Set("EN");
  EXPECT_EQ(Loc::Lang(), "ko");
  EXPECT_EQ(Loc::Stamp(), before + 2);
  Loc::Unsubscribe(token);
  Loc::Set("de");
  EXPECT_EQ(calls, 2);
}

TEST(Loc, FormattingFillsOrLeavesTheText) {
  using Loc::Format;
  EXPECT_EQ(Format("{1} from {0}", {"Lobby", "Key"}), "Key from Lobby");
  EXPECT_EQ(Format("{0}·{0} {1}", {7, -3}), "7·7 -3");
  EXPECT_EQ(Format("{{{0}}}", {"x"}), "{x}");
  struct Case {
    const char* format;
  };
  // Texts that do not fit one argument come back as they stand.
  const Case broken[] = {{"a {1} b"}, {"a {0"}, {"a } b"}, {"{x}"}, {"{}"}, {"{0:N}"}};
  for (const Case& c : broken) EXPECT_EQ(Format(c.format, {"v"}), c.format);
  EXPECT_EQ(Loc::T("missing {0}", {}), "missing {0}") << "no arguments: unformatted";
  EXPECT_EQ(Loc::T("missing {0}", {5}), "missing 5") << "a missing key formats the key itself";
  EXPECT_EQ(Loc::TN("stage.museum.lv.", 0, ""), Loc::T("stage.museum.lv.0"));
  EXPECT_EQ(Loc::TN("x.", -4, ".y"), "x.-4.y");
}

// The full tables hold the same keys, so the English table loaded here lacks one text: the Korean
// text stands in for it, a key neither table holds shows itself, and a text that is empty on purpose
// is a found text.
TEST(Loc, AKeyMissingFromTheCurrentTableShowsTheKoreanText) {
  if (Loc::Stamp() != 0) GTEST_SKIP() << "Loc was used before in this process; ctest runs this alone";
  Loc::UseBuilder([](std::string_view code) {
    TextTable table = Loc::Table(code);
    if (code == "en") table.erase("tut.0.name");
    return table;
  });
  Loc::Set("en");
  Loc::UseBuilder(nullptr);
  const TextTable korean = Loc::Table("ko");
  const TextTable english = Loc::Table("en");
  ASSERT_NE(english.at("tut.0.name"), korean.at("tut.0.name"));
  EXPECT_EQ(Loc::T("tut.0.name"), korean.at("tut.0.name"));
  EXPECT_EQ(Loc::T("tut.1.name"), english.at("tut.1.name"));
  EXPECT_EQ(Loc::T("no.such.key"), "no.such.key");
  EXPECT_EQ(Loc::T("tut.12.part"), "");
}

TEST(Loc, OneDecimalRoundsHalvesUpAndNeverShowsLessThanZero) {
  struct Case {
    double value;
    const char* shown;
  };
  // Reload times come as milliseconds over 1000: 250 ms is an exact half, 150 ms lies just below one.
  const Case cases[] = {{0.25, "0.3"},
                        {0.15, "0.2"},
                        {0.35, "0.4"},
                        {1.25, "1.3"},
                        {0.04, "0.0"},
                        {0.96, "1.0"},
                        {2, "2.0"},
                        {12.349, "12.3"},
                        {-0.3, "0.0"},
                        {std::nan(""), "0.0"},
                        {HUGE_VAL, "1000000000000000.0"}};
  for (const Case& c : cases) EXPECT_EQ(Loc::OneDecimal(c.value), c.shown) << c.value;
}

}  // namespace
}  // namespace Tessivar::Core
