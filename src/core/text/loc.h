// Loc: the one place where a text key becomes player-visible text, in the current language with
// Korean as the fallback.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

#include "core/text/lang.h"

namespace Tessivar::Core::Loc {

constexpr std::string_view FALLBACK = "ko";
constexpr std::array<std::string_view, 10> CODES = {"ko", "en", "ja", "zh", "es",
                                                    "fr", "de", "pt", "ru", "it"};
constexpr std::array<std::string_view, 10> NATIVE = {"한국어",  "English",  "日本語",  "中文",
                                                     "Español", "Français", "Deutsch", "Português",
                                                     "Русский", "Italiano"};

// A value filled into a numbered placeholder: a text or a whole number in invariant digits.
class Arg {
 public:
  Arg(std::string_view text) : text_(text) {}               // NOLINT(google-explicit-constructor)
  Arg(const std::string& text) : text_(text) {}             // NOLINT(google-explicit-constructor)
  Arg(const char* text) : text_(text) {}                    // NOLINT(google-explicit-constructor)
  Arg(long long number) : text_(std::to_string(number)) {}  // NOLINT(google-explicit-constructor)
  Arg(int number) : text_(std::to_string(number)) {}        // NOLINT(google-explicit-constructor)
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

std::string_view Lang();  // the current language code
int Stamp();              // raised by one on every effective language change

int IndexOf(std::string_view code);     // position in CODES, 0 when absent
bool Supported(std::string_view code);  // one of CODES exactly

// Selects a language; an unsupported code selects Korean.
void Set(std::string_view code);

// The text of `key` in the current language, else in Korean, else the key itself.
std::string T(std::string_view key);
// The same with {0} … filled; a text that does not fit its arguments comes back unformatted.
std::string T(std::string_view key, std::initializer_list<Arg> args);
// A time or a factor with one decimal in invariant digits, halves rounded up ("0.25" shows "0.3");
// below zero, or not a number, it is "0.0".
std::string OneDecimal(double value);

// T(prefix + i + suffix), i in invariant decimal.
std::string TN(std::string_view prefix, int i, std::string_view suffix);

// Composite formatting of `format` with `args`; none of it when the format does not fit.
std::string Format(std::string_view format, std::initializer_list<Arg> args);

// A freshly built table of that language.
TextTable Table(std::string_view code);

// Replaces the builder that Set loads its tables with, so that a test can load a table that lacks a
// text, which the game's own tables never do; nullptr restores the game's own.
using Builder = TextTable (*)(std::string_view code);
void UseBuilder(Builder builder);

// Called after every effective language change; returns a token for Unsubscribe.
int Subscribe(std::function<void()> callback);
void Unsubscribe(int token);

}  // namespace Tessivar::Core::Loc
