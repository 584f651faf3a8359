/*
 * Turns the POSIX locale variables into a language tag by trying them in a fixed order and
 * returning the first that converts. Each value goes through ToTag, which cuts it into language,
 * territory and modifier and gives an empty string when the language part is unfit, so that the
 * loop moves on to the next variable. The overload without arguments feeds the same loop from the
 * process environment.
 */
#include "hosts/desktop/device_language.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace Tessivar::Desktop {
namespace {

bool AllOf(std::string_view text, int (*test)(int)) {
  if (text.empty()) return false;
  for (char c : text) {
    // The cast keeps bytes above 127 from reaching the test as negative values, for which the
    // cctype functions are undefined.
    if (test(static_cast<unsigned char>(c)) == 0) return false;
  }
  return true;
}

std::string Cased(std::string_view text, bool upper) {
  std::string result(text);
  for (char& c : result) {
    c = static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                : std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

// language[_TERRITORY][.codeset][@modifier] -> language[-Script][-TERRITORY]; empty when it names no
// language.
std::string ToTag(std::string_view locale) {
  std::string_view modifier;
  // The modifier comes last in a locale name, so it is cut first: "sr_RS.UTF-8@latin" loses
  // "@latin", then ".UTF-8", and "sr_RS" is left to split.
  if (const std::size_t at = locale.find('@'); at != std::string_view::npos) {
    modifier = locale.substr(at + 1);
    locale = locale.substr(0, at);
  }
  if (const std::size_t dot = locale.find('.'); dot != std::string_view::npos) locale = locale.substr(0, dot);
  std::string_view language = locale, territory;
  if (const std::size_t sep = locale.find_first_of("_-"); sep != std::string_view::npos) {
    language = locale.substr(0, sep);
    territory = locale.substr(sep + 1);
  }
  if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) return {};
  std::string tag = Cased(language, false);
  if (modifier == "latin") tag += "-Latn";
  if (modifier == "cyrillic") tag += "-Cyrl";
  // A territory of any other shape is dropped and the language kept: "es_419" gives "es-419",
  // "es_X1" gives "es".
  if ((territory.size() == 2 && AllOf(territory, std::isalpha)) ||
      (territory.size() == 3 && AllOf(territory, std::isdigit))) {
    tag += '-';
    tag += Cased(territory, true);
  }
  return tag;
}

}  // namespace

std::string DeviceLanguage(const std::function<const char*(const char*)>& environment) {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(name);
    if (value == nullptr) continue;
    std::string_view text(value);
    // Without a colon find gives npos, and substr then keeps the whole value.
    if (std::string_view(name) == "LANGUAGE") text = text.substr(0, text.find(':'));
    if (text == "C" || text.starts_with("C.") || text == "POSIX") continue;
    if (std::string tag = ToTag(text); !tag.empty()) return tag;
  }
  return "en";
}

std::string DeviceLanguage() {
  return DeviceLanguage([](const char* name) { return static_cast<const char*>(std::getenv(name)); });
}

}  // namespace Tessivar::Desktop
