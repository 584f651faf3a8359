/*
 * Turns text keys into text from two process-wide tables, the current language's and the Korean
 * fallback's. Set loads the tables, raises the stamp and then runs the subscribers; T looks in the
 * current table, then in the fallback, and triggers the first load itself if no Set came before.
 * Format fills the placeholders of a text that T has found and, like OneDecimal, touches no shared
 * state.
 */
#include "core/text/loc.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>

namespace Tessivar::Core::Loc {

namespace {

struct State {
  std::string lang{FALLBACK};
  std::shared_ptr<const TextTable> cur;
  std::shared_ptr<const TextTable> fb;  // the first Korean table, kept for the life of the process
  int stamp = 0;
  int nextToken = 1;
  std::map<int, std::function<void()>> changed;
  Builder builder = nullptr;  // none: the game's own tables
};

State& S() {
  static State state;
  return state;
}

TextTable Build(std::string_view code) {
  if (code == "en") return Lang_en::Build();
  if (code == "ja") return Lang_ja::Build();
  if (code == "zh") return Lang_zh::Build();
  if (code == "es") return Lang_es::Build();
  if (code == "fr") return Lang_fr::Build();
  if (code == "de") return Lang_de::Build();
  if (code == "pt") return Lang_pt::Build();
  if (code == "ru") return Lang_ru::Build();
  if (code == "it") return Lang_it::Build();
  return Lang_ko::Build();
}

const std::string* Lookup(const TextTable* table, std::string_view key) {
  if (table == nullptr) return nullptr;
  auto it = table->find(std::string(key));
  return it == table->end() ? nullptr : &it->second;
}

// With no table loaded, Set gets past its early return and builds both tables, so the first lookup
// also raises the stamp and runs the subscribers.
void Ensure() {
  if (!S().cur) Set(S().lang);
}

}  // namespace

std::string_view Lang() { return S().lang; }
int Stamp() { return S().stamp; }

int IndexOf(std::string_view code) {
  for (std::size_t i = 0; i < CODES.size(); ++i) {
    if (CODES[i] == code) return static_cast<int>(i);
  }
  return 0;
}

bool Supported(std::string_view code) {
  if (code.empty()) return false;
  for (std::string_view c : CODES) {
    if (c == code) return true;
  }
  return false;
}

void Set(std::string_view code) {
  State& s = S();
  if (!Supported(code)) code = FALLBACK;
  // Testing cur as well as the code matters on the first call: lang already says "ko" then, but
  // nothing is loaded.
  if (s.cur && code == s.lang) return;
  s.lang = std::string(code);
  const auto load = [&s](std::string_view c) { return s.builder ? s.builder(c) : Build(c); };
  s.cur = std::make_shared<const TextTable>(load(code));
  // If the first language is Korean, both pointers share one table; a first Set("fr") builds
  // French and then Korean.
  if (!s.fb) s.fb = code == FALLBACK ? s.cur : std::make_shared<const TextTable>(load(FALLBACK));
  ++s.stamp;
  // Copy first: a callback may subscribe or unsubscribe.
  const auto callbacks = s.changed;
  // Subscribers run in token order; one removed by an earlier callback still gets this call, and
  // one added waits for the next change.
  for (const auto& [token, callback] : callbacks) callback();
}

std::string T(std::string_view key) {
  Ensure();
  if (const std::string* text = Lookup(S().cur.get(), key)) return *text;
  if (const std::string* text = Lookup(S().fb.get(), key)) return *text;
  return std::string(key);
}

std::string Format(std::string_view format, std::initializer_list<Arg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  const Arg* values = args.begin();
  const std::size_t count = args.size();
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char ch = format[i];
    if (ch == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      std::size_t j = i + 1;
      std::size_t index = 0;
      bool digits = false;
      while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
        index = index * 10 + static_cast<std::size_t>(format[j] - '0');
        // Stops a long run of digits well before the multiplication could overflow.
        if (index > 1000000) return std::string(format);
        digits = true;
        ++j;
      }
      // With two arguments "{1}" is filled, while "{2}", "{}" and "{x" hand the whole format back.
      if (!digits || j >= format.size() || format[j] != '}' || index >= count) return std::string(format);
      out += values[index].Text();
      i = j;
    } else if (ch == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return std::string(format);
    } else {
      out += ch;
    }
  }
  return out;
}

std::string T(std::string_view key, std::initializer_list<Arg> args) {
  std::string text = T(key);
  // Without arguments Format is skipped, so doubled braces stay doubled.
  if (args.size() == 0) return text;
  return Format(text, args);
}

std::string OneDecimal(double value) {
  constexpr double LARGEST = 1e15;  // tenths that a long long still holds exactly
  // A NaN must be replaced before the clamp, which would let it through to the integer cast. 2.25
  // gives 22.5, rounded to 23 tenths and shown as "2.3".
  const double tenths = std::round(std::clamp(std::isnan(value) ? 0.0 : value, 0.0, LARGEST) * 10);
  const auto n = static_cast<long long>(tenths);
  return std::to_string(n / 10) + "." + std::to_string(n % 10);
}

std::string TN(std::string_view prefix, int i, std::string_view suffix) {
  std::string key;
  key.reserve(prefix.size() + suffix.size() + 12);
  key.append(prefix).append(std::to_string(i)).append(suffix);
  return T(key);
}

TextTable Table(std::string_view code) { return Build(code); }

// Loaded tables stay in use; the new builder is first asked when Set next has to load one.
void UseBuilder(Builder builder) { S().builder = builder; }

int Subscribe(std::function<void()> callback) {
  const int token = S().nextToken++;
  S().changed.emplace(token, std::move(callback));
  return token;
}

void Unsubscribe(int token) { S().changed.erase(token); }

}  // namespace Tessivar::Core::Loc
