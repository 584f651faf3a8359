/*
 * Feeds DeviceLanguage a made-up environment for each row of a table and checks the language tag
 * it returns, without touching the environment of the test process.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "hosts/desktop/device_language.h"

namespace Tessivar::Desktop {
namespace {

struct Case {
  std::map<std::string, std::string> variables;
  std::string tag;
};

TEST(DeviceLanguage, ReadsTheLocaleVariablesInPosixOrder) {
  // The rows fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG. A value that is empty, C, POSIX or
  // not a locale name is passed over, and "en" is the answer when nothing usable remains.
  const Case cases[] = {
      {.variables = {}, .tag = "en"},
      {.variables = {{"LANG", "pt_BR.UTF-8"}}, .tag = "pt-BR"},
      {.variables = {{"LANG", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP.eucJP"}}, .tag = "ja-JP"},
      {.variables = {{"LANG", "de_DE.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "fr_FR"}},
       .tag = "ru-RU"},
      {.variables = {{"LANGUAGE", "zh_TW:zh_CN:en"}, {"LC_ALL", "en_US.UTF-8"}}, .tag = "zh-TW"},
      {.variables = {{"LANGUAGE", ""}, {"LANG", "it_IT@euro"}}, .tag = "it-IT"},
      {.variables = {{"LC_ALL", "C.UTF-8"}, {"LANG", "es_MX.UTF-8"}}, .tag = "es-MX"},
      {.variables = {{"LC_ALL", "POSIX"}, {"LANG", "C"}}, .tag = "en"},
      {.variables = {{"LANG", "sr_RS@latin"}}, .tag = "sr-Latn-RS"},
      {.variables = {{"LANG", "es_419.UTF-8"}}, .tag = "es-419"},
      {.variables = {{"LANG", "fr"}}, .tag = "fr"},
      {.variables = {{"LANG", "x"}, {"LC_MESSAGES", "/usr/share/locale"}}, .tag = "en"},
  };
  for (const Case& c : cases) {
    const std::string tag = DeviceLanguage([&](const char* name) -> const char* {
      const auto found = c.variables.find(name);
      // An unset name gives null, as getenv does, while LANGUAGE set to nothing gives an empty
      // string; both must lead on to the next variable.
      return found == c.variables.end() ? nullptr : found->second.c_str();
    });
    EXPECT_EQ(tag, c.tag) << (c.variables.empty() ? "(nothing set)" : c.variables.begin()->second);
  }
}

}  // namespace
}  // namespace Tessivar::Desktop
