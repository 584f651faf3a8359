// Every built-in text table against the key catalogue: the same keys in the same order, the placeholders
// each key is formatted with, and the shape that the callers rely on (line breaks, edge blanks, emoji),
// with the English table as the reference wording.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/lang.h"
#include "core/text/loc.h"

namespace Tessivar::Core {
namespace {

struct CatalogueKey {
  std::string_view key;
  int placeholders = 0;  // the text holds {0} to {placeholders - 1}, each once
};

// The catalogue, in the order in which every table adds its entries.
// clang-format off
constexpr CatalogueKey CATALOGUE[] = {
    // Title screen
    {"app.title"}, {"title.sub"}, {"title.start"}, {"title.tutorial"}, {"title.stealth"}, {"title.wipe"},
    {"title.lang", 1}, {"att.desc"},
    // Stage texts
    {"stage.museum.title"}, {"stage.museum.loot"}, {"stage.museum.story"},
    {"stage.office.title"}, {"stage.office.loot"}, {"stage.office.story"},
    {"stage.vault.title"}, {"stage.vault.loot"}, {"stage.vault.story"},
    {"stage.warehouse.title"}, {"stage.warehouse.loot"}, {"stage.warehouse.story"},
    {"stage.ruins.title"}, {"stage.ruins.loot"}, {"stage.ruins.story"},
    {"stage.school.title"}, {"stage.school.loot"}, {"stage.school.story"},
    {"stage.tech.title"}, {"stage.tech.loot"}, {"stage.tech.story"},
    {"stage.fab.title"}, {"stage.fab.loot"}, {"stage.fab.story"},
    {"stage.summit.title"}, {"stage.summit.loot"}, {"stage.summit.story"},
    {"stage.lair.title"}, {"stage.lair.loot"}, {"stage.lair.story"},
    // Level names
    {"stage.museum.lv.0"}, {"stage.museum.lv.1"}, {"stage.museum.lv.2"}, {"stage.museum.lv.3"},
    {"stage.museum.lv.4"}, {"stage.museum.lv.5"}, {"stage.museum.lv.6"}, {"stage.museum.lv.7"},
    {"stage.museum.lv.8"}, {"stage.museum.lv.9"},
    {"stage.office.lv.0"}, {"stage.office.lv.1"}, {"stage.office.lv.2"}, {"stage.office.lv.3"},
    {"stage.office.lv.4"}, {"stage.office.lv.5"}, {"stage.office.lv.6"}, {"stage.office.lv.7"},
    {"stage.office.lv.8"}, {"stage.office.lv.9"},
    {"stage.vault.lv.0"}, {"stage.vault.lv.1"}, {"stage.vault.lv.2"}, {"stage.vault.lv.3"},
    {"stage.vault.lv.4"}, {"stage.vault.lv.5"}, {"stage.vault.lv.6"}, {"stage.vault.lv.7"},
    {"stage.vault.lv.8"}, {"stage.vault.lv.9"},
    {"stage.warehouse.lv.0"}, {"stage.warehouse.lv.1"}, {"stage.warehouse.lv.2"}, {"stage.warehouse.lv.3"},
    {"stage.warehouse.lv.4"}, {"stage.warehouse.lv.5"}, {"stage.warehouse.lv.6"}, {"stage.warehouse.lv.7"},
    {"stage.warehouse.lv.8"}, {"stage.warehouse.lv.9"},
    {"stage.ruins.lv.0"}, {"stage.ruins.lv.1"}, {"stage.ruins.lv.2"}, {"stage.ruins.lv.3"},
    {"stage.ruins.lv.4"}, {"stage.ruins.lv.5"}, {"stage.ruins.lv.6"}, {"stage.ruins.lv.7"},
    {"stage.ruins.lv.8"}, {"stage.ruins.lv.9"},
    {"stage.school.lv.0"}, {"stage.school.lv.1"}, {"stage.school.lv.2"}, {"stage.school.lv.3"},
    {"stage.school.lv.4"}, {"stage.school.lv.5"}, {"stage.school.lv.6"}, {"stage.school.lv.7"},
    {"stage.school.lv.8"}, {"stage.school.lv.9"},
    {"stage.tech.lv.0"}, {"stage.tech.lv.1"}, {"stage.tech.lv.2"}, {"stage.tech.lv.3"}, {"stage.tech.lv.4"},
    {"stage.tech.lv.5"}, {"stage.tech.lv.6"}, {"stage.tech.lv.7"}, {"stage.tech.lv.8"}, {"stage.tech.lv.9"},
    {"stage.fab.lv.0"}, {"stage.fab.lv.1"}, {"stage.fab.lv.2"}, {"stage.fab.lv.3"}, {"stage.fab.lv.4"},
    {"stage.fab.lv.5"}, {"stage.fab.lv.6"}, {"stage.fab.lv.7"}, {"stage.fab.lv.8"}, {"stage.fab.lv.9"},
    {"stage.summit.lv.0"}, {"stage.summit.lv.1"}, {"stage.summit.lv.2"}, {"stage.summit.lv.3"},
    {"stage.summit.lv.4"}, {"stage.summit.lv.5"}, {"stage.summit.lv.6"}, {"stage.summit.lv.7"},
    {"stage.summit.lv.8"}, {"stage.summit.lv.9"},
    {"stage.lair.lv.0"}, {"stage.lair.lv.1"}, {"stage.lair.lv.2"}, {"stage.lair.lv.3"}, {"stage.lair.lv.4"},
    {"stage.lair.lv.5"}, {"stage.lair.lv.6"}, {"stage.lair.lv.7"}, {"stage.lair.lv.8"}, {"stage.lair.lv.9"},
    // Loot pieces
    {"piece.0"}, {"piece.1"}, {"piece.2"}, {"piece.3"}, {"piece.4"}, {"piece.5"}, {"piece.6"}, {"piece.7"},
    {"piece.8"}, {"piece.9"}, {"piece.of", 2},
    // Weapons
    {"weapon.artifact.name"}, {"weapon.artifact.desc"},
    {"bossw.0.name"}, {"bossw.0.sname"}, {"bossw.0.desc"},
    {"bossw.1.name"}, {"bossw.1.sname"}, {"bossw.1.desc"},
    {"bossw.2.name"}, {"bossw.2.sname"}, {"bossw.2.desc"},
    {"bossw.3.name"}, {"bossw.3.sname"}, {"bossw.3.desc"},
    {"bossw.4.name"}, {"bossw.4.sname"}, {"bossw.4.desc"},
    {"bossw.5.name"}, {"bossw.5.sname"}, {"bossw.5.desc"},
    {"bossw.6.name"}, {"bossw.6.sname"}, {"bossw.6.desc"},
    {"bossw.7.name"}, {"bossw.7.sname"}, {"bossw.7.desc"},
    {"bossw.8.name"}, {"bossw.8.sname"}, {"bossw.8.desc"},
    {"bossw.9.name"}, {"bossw.9.sname"}, {"bossw.9.desc"},
    {"weapon.pistol.name"}, {"weapon.pistol.desc"},
    {"weapon.shotgun.name"}, {"weapon.shotgun.desc"},
    {"weapon.heavy.name"}, {"weapon.heavy.desc"},
    // Shop items
    {"item.rapid.name"}, {"item.rapid.desc", 1},
    {"item.bomb.name"}, {"item.bomb.desc", 2},
    {"item.trap.name"}, {"item.trap.desc", 1},
    {"item.ice.name"}, {"item.ice.desc"},
    // Room challenges
    {"chal.dash.name"}, {"chal.dash.tip"},
    {"chal.slick.name"}, {"chal.slick.tip"},
    {"chal.bounty.name"}, {"chal.bounty.tip"},
    // Upgrade cards
    {"up.mirror1"}, {"up.slow"}, {"up.reward50"}, {"up.freeze"}, {"up.cash200"}, {"up.mirror2"},
    {"up.reward2x"}, {"up.slowbig"}, {"up.autoice"}, {"up.bonus100"}, {"up.cash500"}, {"up.curse.rush"},
    {"up.curse.mirror1"}, {"up.curse.rush2"}, {"up.curse.mirror2"},
    // Themes
    {"theme.museum.name"}, {"theme.museum.obstacle"},
    {"theme.office.name"}, {"theme.office.obstacle"},
    {"theme.vault.name"}, {"theme.vault.obstacle"},
    {"theme.ruins.name"}, {"theme.ruins.obstacle"},
    {"theme.warehouse.name"}, {"theme.warehouse.obstacle"},
    {"theme.school.name"}, {"theme.school.obstacle"},
    {"theme.tech.name"}, {"theme.tech.obstacle"},
    {"theme.fab.name"}, {"theme.fab.obstacle"},
    {"theme.summit.name"}, {"theme.summit.obstacle"},
    {"theme.lair.name"}, {"theme.lair.obstacle"},
    // Tutorial levels
    {"tut.0.name"}, {"tut.0.company"}, {"tut.0.stolen"}, {"tut.0.part"}, {"tut.0.story"}, {"tut.0.tip"},
    {"tut.1.name"}, {"tut.1.company"}, {"tut.1.stolen"}, {"tut.1.part"}, {"tut.1.story"}, {"tut.1.tip"},
    {"tut.2.name"}, {"tut.2.company"}, {"tut.2.stolen"}, {"tut.2.part"}, {"tut.2.story"}, {"tut.2.tip"},
    {"tut.3.name"}, {"tut.3.company"}, {"tut.3.stolen"}, {"tut.3.part"}, {"tut.3.story"}, {"tut.3.tip"},
    {"tut.4.name"}, {"tut.4.company"}, {"tut.4.stolen"}, {"tut.4.part"}, {"tut.4.story"}, {"tut.4.tip"},
    {"tut.5.name"}, {"tut.5.company"}, {"tut.5.stolen"}, {"tut.5.part"}, {"tut.5.story"}, {"tut.5.tip"},
    {"tut.6.name"}, {"tut.6.company"}, {"tut.6.stolen"}, {"tut.6.part"}, {"tut.6.story"}, {"tut.6.tip"},
    {"tut.7.name"}, {"tut.7.company"}, {"tut.7.stolen"}, {"tut.7.part"}, {"tut.7.story"}, {"tut.7.tip"},
    {"tut.8.name"}, {"tut.8.company"}, {"tut.8.stolen"}, {"tut.8.part"}, {"tut.8.story"}, {"tut.8.tip"},
    {"tut.9.name"}, {"tut.9.company"}, {"tut.9.stolen"}, {"tut.9.part"}, {"tut.9.story"}, {"tut.9.tip"},
    {"tut.10.name"}, {"tut.10.company"}, {"tut.10.stolen"}, {"tut.10.part"}, {"tut.10.story"},
    {"tut.10.tip"},
    {"tut.11.name"}, {"tut.11.company"}, {"tut.11.stolen"}, {"tut.11.part"}, {"tut.11.story"},
    {"tut.11.tip"},
    {"tut.12.name"}, {"tut.12.company"}, {"tut.12.stolen"}, {"tut.12.part"}, {"tut.12.story"},
    {"tut.12.tip"},
    // Room results
    {"msg.rush.capture", 1}, {"msg.finale", 1}, {"msg.stageclear", 3}, {"msg.levelclear", 4},
    {"btn.nextroom"}, {"btn.nextlevel"}, {"btn.nextstage"}, {"btn.restart"},
    // Rules status lines
    {"st.bomb"}, {"st.trap"}, {"st.emitdown.boss", 1}, {"st.emitdown", 1}, {"st.fled.rush"},
    {"st.fled.boss", 1}, {"st.fled.relic", 1}, {"st.fled.assassin", 1}, {"st.fled", 1}, {"st.decoy"},
    {"st.boss.assassin2"}, {"st.boss.minion"}, {"st.boss.holo"}, {"st.boss.smoke", 2},
    {"st.boss.shutter", 1}, {"st.boss.frenzy"}, {"st.boss.hit", 1}, {"st.split", 1}, {"st.relicbonus", 1},
    {"st.settle", 1}, {"st.reward", 1}, {"st.hostage.boss", 1}, {"st.hostage", 1}, {"st.leader.risk", 1},
    {"st.guarddead.short", 1}, {"st.civdead.short", 1}, {"st.capture.more", 1}, {"st.guarddead", 1},
    {"st.civdead", 1}, {"st.colormiss", 1}, {"st.reflectmiss"}, {"st.icewall"}, {"st.broke"}, {"st.miss"},
    // Throw failures
    {"fail.trap.one"}, {"fail.ice.two"}, {"fail.nospot"}, {"fail.trap.door"}, {"fail.cell"},
    // Beam colours
    {"color.W"}, {"color.R"}, {"color.G"}, {"color.B"},
    // HUD
    {"hud.siren"}, {"hud.title", 4}, {"hud.info", 4}, {"hud.buff.icewall", 1}, {"hud.buff.bonus", 1},
    // Buttons
    {"btn.fire"}, {"btn.fire.rapid", 1}, {"btn.fire.cd", 1}, {"btn.regen"}, {"btn.exit"}, {"btn.tutorial"},
    {"btn.confirm"}, {"btn.guardon"}, {"btn.replace"}, {"btn.backtogame"}, {"btn.briefstart"},
    {"btn.pickreward"}, {"btn.adretry"}, {"btn.levelagain"}, {"btn.opagain"}, {"btn.redeploy"},
    {"btn.noad", 1},
    // Developer toggles
    {"dev.freeze"}, {"dev.unfreeze"}, {"dev.3d"}, {"dev.2d"},
    // Rewarded ad
    {"ad.playing"}, {"ad.prompt"}, {"ad.done"},
    // Briefing
    {"brief.title", 1}, {"intro.thief"}, {"intro.hostage"}, {"intro.civ"}, {"intro.guard"},
    {"intro.obstacle", 1},
    // Loadout panel
    {"show.boss"}, {"show.next"}, {"show.shotgun"}, {"show.swap"},
    // Shop
    {"shop.title", 1}, {"shop.bossnogear"}, {"shop.bought", 3}, {"shop.poor", 1}, {"shop.stockmax", 2},
    {"shop.weaponbought", 1}, {"shop.full"}, {"shop.locked"},
    // Money
    {"unit.won", 1},
    // Upgrade draft
    {"draft.title"}, {"draft.reroll", 1}, {"draft.rerollpoor", 1},
    // Item and fire status lines
    {"st.rapid.on"}, {"st.rapid.none"}, {"st.rapid.boss"}, {"st.rapid.already"}, {"st.place.cancel"},
    {"st.place.prompt", 2}, {"st.place.bad", 1}, {"st.placed", 1}, {"st.item.none", 1}, {"st.bossnogear"},
    {"st.trap.rule"}, {"st.ice.rule"}, {"st.bomb.rule"}, {"st.reload"}, {"st.reload.cd", 1},
    {"st.shotgun.out"}, {"st.levelstart", 1},
    // Throwing
    {"throw.trap"}, {"throw.ice"}, {"throw.placed", 3},
    // Mirror refusals
    {"mirror.box"}, {"mirror.ice"}, {"mirror.glass"}, {"mirror.shutter"}, {"mirror.corpse"},
    {"mirror.leader"}, {"mirror.reflect"}, {"mirror.thief"}, {"mirror.portal"}, {"mirror.blocker"},
    {"mirror.door"}, {"mirror.emit"}, {"mirror.max", 1}, {"mirror.no"},
    // Stamps
    {"stamp.capture"}, {"stamp.assassin"},
    // End banners
    {"end.hit"}, {"end.miss"}, {"end.systemdown"}, {"end.assassinated"}, {"end.escaped"}, {"end.hostage"},
    // Clear panel
    {"clear.boss"}, {"clear.stagesub", 2}, {"clear.level"}, {"clear.piecebar", 3}, {"clear.parts9", 1},
    {"clear.parts", 1}, {"clear.reward", 1},
    // Boss banners
    {"boss.final"}, {"boss.start"}, {"boss.intro", 1},
    // Time attack
    {"rush.title"}, {"rush.hud", 3}, {"rush.start"}, {"rush.nth", 1}, {"rush.score", 1}, {"rush.end", 2},
    {"rush.timeup"},
    // Basket variant
    {"basket.title"},
    // Tutorial screen
    {"tut.header", 3}, {"tut.final"}, {"tut.tip", 1}, {"tut.done"}, {"tut.captured", 1}, {"tut.final.msg"},
    {"tut.evidence", 1}, {"tut.hostage"}, {"tut.partial", 3}, {"tut.miss", 1},
    // Emoji words
    {"safe.mirror"}, {"safe.lock"}, {"safe.fog"},
};
// clang-format on
static_assert(std::size(CATALOGUE) == 489);

// Texts that read the same in every table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> FIXED = {{
    {"title.lang", "🌐 {0}"},
    {"up.mirror1", "🪞 +1"},
    {"up.mirror2", "🪞🪞 +2"},
    {"tut.12.company", "???"},
    {"tut.12.stolen", ""},
    {"tut.12.part", ""},
    {"hud.title", "{0} · {1} ({2}/{3})"},
    {"tut.tip", "💡 {0}"},
}};

// The keys that show an amount of money; only the Korean table writes the won sign after it.
constexpr std::string_view MONEY_KEYS[] = {
    "up.cash200",       "up.bonus100",      "up.cash500",         "up.curse.mirror1", "up.curse.mirror2",
    "msg.rush.capture", "st.emitdown.boss", "st.emitdown",        "st.fled.boss",     "st.fled.relic",
    "st.fled.assassin", "st.fled",          "st.settle",          "st.reward",        "st.hostage.boss",
    "st.hostage",       "st.leader.risk",   "st.guarddead.short", "st.civdead.short", "st.guarddead",
    "st.civdead",       "hud.info",         "hud.buff.bonus",     "shop.title",       "shop.bought",
    "shop.poor",        "unit.won",         "draft.reroll",       "draft.rerollpoor", "clear.stagesub",
    "clear.reward",
};
static_assert(std::size(MONEY_KEYS) == 31);

// Texts of another table that may read exactly as the English one. Everything else reading as in English
// is English left standing. The fixed texts are allowed besides these.
// clang-format off
constexpr std::string_view MAY_MATCH_ENGLISH[] = {
    // The game's title, the same in all tables but the Korean one.
    "app.title",
    // An amount and a sign, nothing to translate (the Korean table adds the won sign).
    "unit.won", "st.reward", "hud.buff.bonus",
    // Firm names, in Latin letters in most tables.
    "tut.0.company", "tut.1.company", "tut.2.company", "tut.3.company", "tut.4.company", "tut.5.company",
    "tut.6.company", "tut.7.company", "tut.8.company", "tut.9.company", "tut.10.company", "tut.11.company",
    // Proper names and loanwords that the Latin-script languages keep as they are: Musée d'Orsay, Museo
    // del Prado, Tokyo Midtown, Yeouido IFC, Shanghai Tower, La Défense, Fort Knox, Angkor Wat, Machu
    // Picchu, Petra, Stonehenge, Teotihuacán, ETH Zurich, Tesla Gigafactory, SK hynix Icheon, Micron Boise,
    // Kioxia Yokkaichi, Big Tech.
    "stage.museum.lv.1", "stage.museum.lv.5", "stage.office.lv.4", "stage.office.lv.5", "stage.office.lv.6",
    "stage.office.lv.7", "stage.vault.lv.9", "stage.ruins.lv.1", "stage.ruins.lv.2", "stage.ruins.lv.3",
    "stage.ruins.lv.5", "stage.ruins.lv.7", "stage.school.lv.6", "stage.tech.lv.4", "tut.11.name",
    "stage.fab.lv.4", "stage.fab.lv.5", "stage.fab.lv.6", "stage.tech.title",
    // Short weapon names that are the same word in several languages: Photon, Cargo, EUV, Fusion.
    "bossw.0.sname", "bossw.3.sname", "bossw.7.sname", "bossw.9.sname",
};
// clang-format on

struct Language {
  std::string_view code;
  std::span<const TextEntry> (*entries)();
  TextTable (*build)();
};

const Language LANGUAGES[] = {
    {"ko", Lang_ko::Entries, Lang_ko::Build}, {"en", Lang_en::Entries, Lang_en::Build},
    {"ja", Lang_ja::Entries, Lang_ja::Build}, {"zh", Lang_zh::Entries, Lang_zh::Build},
    {"es", Lang_es::Entries, Lang_es::Build}, {"fr", Lang_fr::Entries, Lang_fr::Build},
    {"de", Lang_de::Entries, Lang_de::Build}, {"pt", Lang_pt::Entries, Lang_pt::Build},
    {"ru", Lang_ru::Entries, Lang_ru::Build}, {"it", Lang_it::Entries, Lang_it::Build},
};

// Names the language in test output.
void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

bool Contains(std::span<const std::string_view> list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// The indices of the placeholders in the order they stand; none when a brace stands outside "{d}".
std::optional<std::vector<int>> Placeholders(std::string_view text) {
  std::vector<int> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '}') return std::nullopt;
    if (text[i] != '{') continue;
    if (i + 2 >= text.size() || text[i + 1] < '0' || text[i + 1] > '3' || text[i + 2] != '}')
      return std::nullopt;
    found.push_back(text[i + 1] - '0');
    i += 2;
  }
  return found;
}

// Keys whose two placeholders stand as {1} before {0} in the given table; ascending everywhere else.
bool Descending(std::string_view code, std::string_view key) {
  if (key == "piece.of") return code != "ko" && code != "ja" && code != "zh";
  if (key == "shop.stockmax") return code == "en" || code == "fr";
  return false;
}

// The characters outside the basic plane (four UTF-8 bytes each) and the variation selector U+FE0F,
// sorted: a table may move an emoji within its sentence but not drop, add or change one.
std::vector<std::string_view> Emoji(std::string_view text) {
  constexpr std::string_view VS16 = "\uFE0F";
  std::vector<std::string_view> found;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0xF0) {
      found.push_back(text.substr(i, 4));
      i += 3;
    } else if (text.substr(i, VS16.size()) == VS16) {
      found.push_back(VS16);
      i += VS16.size() - 1;
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// The symbols of the basic plane that the texts use, each once per occurrence, sorted: every table shows
// the same ones per key as the English table (the multiplication sign in "3×" included).
std::vector<std::string_view> Symbols(std::string_view text) {
  constexpr std::string_view SYMBOLS[] = {"▶", "⏱", "⚡", "⚠", "→", "↑", "↓", "←",   "↻", "↺", "↩", "×",
                                          "°", "№", "❄", "⏳", "★", "✂", "⚪", "⏸", "▦", "☠", "✅"};
  std::vector<std::string_view> found;
  for (std::string_view symbol : SYMBOLS) {
    for (std::size_t at = text.find(symbol); at != std::string_view::npos; at = text.find(symbol, at + 1)) {
      found.push_back(symbol);
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::size_t Leading(std::string_view text) {
  const std::size_t n = text.find_first_not_of(' ');
  return n == std::string_view::npos ? text.size() : n;
}

std::size_t Trailing(std::string_view text) {
  const std::size_t n = text.find_last_not_of(' ');
  return n == std::string_view::npos ? text.size() : text.size() - 1 - n;
}

// Whether the UTF-8 character that begins with byte `lead` is a letter: an ASCII letter, or a character
// from U+00C0 to U+052F (Latin-1 letters, the Latin extensions, Greek and Cyrillic; the only marks among
// them, × and ÷, never follow a word or a count in the texts).
bool StartsLetter(unsigned char lead) {
  if (lead < 0x80) return (lead >= 'a' && lead <= 'z') || (lead >= 'A' && lead <= 'Z');
  return lead >= 0xC3 && lead <= 0xD4;
}

// Whether the character that ends right before byte `at` is a letter.
bool LetterBefore(std::string_view text, std::size_t at) {
  while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80) --at;
  return at > 0 && StartsLetter(static_cast<unsigned char>(text[at - 1]));
}

// The text with runs of blanks made one and its Latin and Cyrillic letters in capitals, so that a
// label and its capitalised form compare equal.
std::string Folded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    // The capital's two bytes, for the small letters that have one here.
    int lead = 0;
    int trail = 0;
    if (b == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {  // à … þ, not ÷
      lead = 0xC3, trail = next - 0x20;
    } else if (b == 0xD0 && next >= 0xB0 && next <= 0xBF) {  // а … п
      lead = 0xD0, trail = next - 0x20;
    } else if (b == 0xD1 && next >= 0x80 && next <= 0x8F) {  // р … я
      lead = 0xD0, trail = next + 0x20;
    } else if (b == 0xD1 && next == 0x91) {  // ё
      lead = 0xD0, trail = 0x81;
    }
    if (lead != 0) {
      out.push_back(static_cast<char>(lead));
      out.push_back(static_cast<char>(trail));
      ++i;
    } else if (b == ' ') {
      if (!out.ends_with(' ')) out.push_back(' ');
    } else {
      out.push_back(b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : static_cast<char>(b));
    }
  }
  return out;
}

class TextTableTest : public testing::TestWithParam<Language> {
 protected:
  void SetUp() override {
    table_ = GetParam().build();
    english_ = Lang_en::Build();
  }

  std::string_view Code() const { return GetParam().code; }

  // The text of `key`, reported as a failure when the table lacks it.
  static std::string_view TextOf(const TextTable& table, std::string_view key) {
    const auto it = table.find(std::string(key));
    if (it == table.end()) {
      ADD_FAILURE() << "no text for " << key;
      return {};
    }
    return it->second;
  }
  std::string_view Text(std::string_view key) const { return TextOf(table_, key); }
  std::string_view English(std::string_view key) const { return TextOf(english_, key); }

  TextTable table_;
  TextTable english_;
};

TEST_P(TextTableTest, HoldsTheCatalogueInOrder) {
  const std::span<const TextEntry> entries = GetParam().entries();
  ASSERT_EQ(entries.size(), std::size(CATALOGUE));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, CATALOGUE[i].key) << "entry " << i;
  }
  // No key twice: the built table keeps every entry, each with its own text.
  ASSERT_EQ(table_.size(), std::size(CATALOGUE));
  for (const TextEntry& e : entries) EXPECT_EQ(Text(e.key), e.text) << e.key;
}

TEST_P(TextTableTest, PlaceholdersAsCatalogued) {
  for (const CatalogueKey& c : CATALOGUE) {
    const std::optional<std::vector<int>> order = Placeholders(Text(c.key));
    ASSERT_TRUE(order.has_value()) << c.key << ": a brace outside a placeholder in \"" << Text(c.key) << '"';
    std::vector<int> expected(static_cast<std::size_t>(c.placeholders));
    for (std::size_t i = 0; i < expected.size(); ++i) expected[i] = static_cast<int>(i);
    if (Descending(Code(), c.key)) std::reverse(expected.begin(), expected.end());
    EXPECT_EQ(*order, expected) << c.key << ": \"" << Text(c.key) << '"';
  }
}

TEST_P(TextTableTest, ShapedLikeEnglish) {
  for (const CatalogueKey& c : CATALOGUE) {
    const std::string_view text = Text(c.key);
    const std::string_view english = English(c.key);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), std::count(english.begin(), english.end(), '\n'))
        << c.key;
    EXPECT_EQ(text.starts_with('\n'), english.starts_with('\n')) << c.key;
    EXPECT_EQ(text.ends_with('\n'), english.ends_with('\n')) << c.key;
    EXPECT_TRUE(
        std::none_of(text.begin(), text.end(), [](char ch) { return ch != '\n' && ch >= 0 && ch < ' '; }))
        << c.key << ": a control character";
    // The callers append these texts to others, so their edge blanks belong to them; the Japanese and
    // Chinese "(final)" joins its title without one.
    const bool noBlank = c.key == "tut.final" && (Code() == "ja" || Code() == "zh");
    EXPECT_EQ(Leading(text), noBlank ? 0 : Leading(english)) << c.key << ": \"" << text << '"';
    EXPECT_EQ(Trailing(text), Trailing(english)) << c.key << ": \"" << text << '"';
    EXPECT_EQ(Emoji(text), Emoji(english)) << c.key << ": \"" << text << '"';
    // The Korean and Japanese curse card adds an arrow to "faster".
    std::vector<std::string_view> symbols = Symbols(english);
    if (c.key == "up.curse.rush" && (Code() == "ko" || Code() == "ja")) {
      symbols.push_back("↑");
      std::sort(symbols.begin(), symbols.end());
    }
    EXPECT_EQ(Symbols(text), symbols) << c.key << ": \"" << text << '"';
  }
}

TEST_P(TextTableTest, FixedTexts) {
  for (const auto& [key, text] : FIXED) EXPECT_EQ(Text(key), text) << key;
  EXPECT_EQ(Text("app.title"), Code() == "ko" ? "쿼르베인" : "QUORVANE");
  // Firm names: as in English in the Latin- and Cyrillic-script tables, in Hangul in the Korean one.
  const bool latinNames = Code() != "ko" && Code() != "ja" && Code() != "zh";
  for (int i = 0; i <= 11; ++i) {
    const std::string key = "tut." + std::to_string(i) + ".company";
    if (latinNames) {
      EXPECT_EQ(Text(key), English(key)) << key;
    }
    if (Code() == "ko") {
      const std::string_view name = Text(key);
      EXPECT_TRUE(std::none_of(name.begin(), name.end(),
                               [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); }))
          << key << ": \"" << name << '"';
    }
  }
}

TEST_P(TextTableTest, MoneyNotation) {
  constexpr std::string_view WON = "원";
  const bool korean = Code() == "ko";
  EXPECT_EQ(Text("unit.won"), korean ? "{0}원" : "{0}");
  for (const CatalogueKey& c : CATALOGUE) {
    const std::string_view text = Text(c.key);
    // The won sign follows its amount directly: a digit or a placeholder stands right before it.
    bool wonAfterAmount = false;
    for (std::size_t at = text.find(WON); at != std::string_view::npos; at = text.find(WON, at + 1)) {
      const char before = at == 0 ? ' ' : text[at - 1];
      wonAfterAmount = wonAfterAmount || before == '}' || (before >= '0' && before <= '9');
    }
    if (korean) {
      EXPECT_EQ(wonAfterAmount, Contains(MONEY_KEYS, c.key)) << c.key << ": \"" << text << '"';
    } else {
      EXPECT_EQ(text.find(WON), std::string_view::npos) << c.key << ": \"" << text << '"';
    }
    for (std::string_view sign : {"₩", "$", "€", "£", "¥"}) {
      EXPECT_EQ(text.find(sign), std::string_view::npos) << c.key << ": \"" << text << '"';
    }
  }
}

TEST_P(TextTableTest, NoEnglishLeftStanding) {
  if (Code() == "en") return;  // the reference itself
  for (const CatalogueKey& c : CATALOGUE) {
    const bool fixed =
        std::any_of(FIXED.begin(), FIXED.end(), [&](const auto& f) { return f.first == c.key; });
    if (fixed || Contains(MAY_MATCH_ENGLISH, c.key)) continue;
    EXPECT_NE(Text(c.key), English(c.key)) << c.key << " reads as in English";
  }
}

TEST_P(TextTableTest, TutorialHasOneName) {
  // The duel's tutorial button calls the tutorial what the title screen's button calls it (there in
  // capitals and with two blanks after the emoji).
  EXPECT_EQ(Folded(Text("btn.tutorial")), Folded(Text("title.tutorial")))
      << '"' << Text("btn.tutorial") << "\" and \"" << Text("title.tutorial") << '"';
}

// Counts that are often 1: the thieves left in a two-thief room, the thieves a tutorial shot missed,
// the mirror limit of the basket and of the mirror curse, the first arrest of a time attack.
constexpr std::pair<std::string_view, int> COUNTS[] = {
    {"st.capture.more", 0},
    {"tut.partial", 2},
    {"mirror.max", 0},
    {"rush.nth", 0},
};

// The tables in which a noun or an ordinal ending after a number agrees with it. The Korean, Japanese
// and Chinese counters do not change with the number, the English texts stand as given, and the German
// word after its count, "Spiegel", reads the same for one and for more.
constexpr std::string_view AGREEING[] = {"es", "fr", "it", "pt", "ru"};

TEST_P(TextTableTest, CountsReadRightForOne) {
  if (!Contains(AGREEING, Code())) return;
  for (const auto& [key, index] : COUNTS) {
    const std::string_view text = Text(key);
    const std::string mark = "{" + std::to_string(index) + "}";
    const std::size_t at = text.find(mark);
    ASSERT_NE(at, std::string_view::npos) << key;
    // The count stands after a label, in brackets or before a dash, never before a word of its own.
    std::string_view after = text.substr(at + mark.size());
    while (after.starts_with(' ') || after.starts_with("\u00A0"))
      after.remove_prefix(after[0] == ' ' ? 1 : 2);
    EXPECT_TRUE(after.empty() || !StartsLetter(static_cast<unsigned char>(after[0])))
        << key << ": \"" << text << '"';
  }
}

TEST_P(TextTableTest, EveryBuildIsANewEqualTable) {
  TextTable first = GetParam().build();
  const TextTable second = GetParam().build();
  EXPECT_EQ(first, second);
  first["app.title"] = "changed";
  first.erase("title.sub");
  EXPECT_EQ(second, table_);
}

std::string CodeOf(const testing::TestParamInfo<Language>& param) { return std::string(param.param.code); }

INSTANTIATE_TEST_SUITE_P(AllLanguages, TextTableTest, testing::ValuesIn(LANGUAGES), CodeOf);

TEST(LocTables, PieceNameOrderFollowsTheLanguage) {
  Loc::Set("en");
  EXPECT_EQ(Loc::T("piece.of", {Loc::T("stage.museum.lv.0"), Loc::T("piece.0")}), "Painting from The Louvre");
  Loc::Set("ko");
  const std::string level = Loc::T("stage.museum.lv.0");
  const std::string piece = Loc::T("piece.0");
  const std::string name = Loc::T("piece.of", {level, piece});
  EXPECT_TRUE(name.starts_with(level) && name.ends_with(piece)) << name;
  Loc::Set(Loc::FALLBACK);
}

TEST(LocTables, EmptyTextsAreFoundTexts) {
  for (std::string_view code : Loc::CODES) {
    Loc::Set(code);
    EXPECT_EQ(Loc::T("tut.12.stolen"), "") << code;
    EXPECT_EQ(Loc::T("tut.12.part"), "") << code;
  }
  Loc::Set(Loc::FALLBACK);
}

TEST(LocTables, FrenchMarksFollowANoBreakSpace) {
  // "!", "?", ":" and ";" take a no-break space before them, so that no line starts with one.
  constexpr std::string_view NBSP = "\u00A0";
  for (const TextEntry& e : Lang_fr::Entries()) {
    if (e.text == "???") continue;  // the unknown firm, written alike in every table
    for (std::size_t at = e.text.find_first_of("!?:;"); at != std::string_view::npos;
         at = e.text.find_first_of("!?:;", at + 1)) {
      const std::string_view before = e.text.substr(0, at);
      EXPECT_TRUE(before.ends_with(NBSP) || before.ends_with('!') || before.ends_with('?'))
          << e.key << ": \"" << e.text << "\" at " << at;
    }
  }
}

TEST(LocTables, KoreanWritesAFirmOneWay) {
  // Wherever the Korean screens name a firm, they spell it alike. The tutorial's firm keys are left
  // out: no screen shows them, and they stand in Hangul alone.
  struct Firm {
    std::string_view name;
    std::array<std::string_view, 2> spellings;
  };
  constexpr Firm FIRMS[] = {
      {"OpenAI", {"오픈AI", "오픈에이아이"}},
      {"NVIDIA", {"엔비디아", "NVIDIA"}},
      {"SpaceX", {"스페이스X", "스페이스엑스"}},
  };
  for (const Firm& firm : FIRMS) {
    std::set<std::string_view> used;
    std::string where;
    for (const TextEntry& e : Lang_ko::Entries()) {
      if (e.key.ends_with(".company")) continue;
      for (std::string_view spelling : firm.spellings) {
        if (e.text.find(spelling) == std::string_view::npos) continue;
        used.insert(spelling);
        where.append(" ").append(spelling).append(" (").append(e.key).append(")");
      }
    }
    EXPECT_LE(used.size(), 1U) << firm.name << " is written" << where;
  }
}

TEST(LocTables, PortugueseIsEuropean) {
  // The Portuguese table is written for Portugal: none of these Brazilian words (the European word
  // beside each), in the singular or the plural.
  constexpr std::string_view BRAZILIAN[] = {
      "capanga",   // lacaio
      "equipe",    // equipa
      "tela",      // ecrã
      "usuário",   // utilizador
      "registro",  // registo
  };
  for (const TextEntry& e : Lang_pt::Entries()) {
    std::string lower(e.text);
    for (char& ch : lower) ch = ch >= 'A' && ch <= 'Z' ? static_cast<char>(ch - 'A' + 'a') : ch;
    const std::string_view text = lower;
    for (std::string_view word : BRAZILIAN) {
      for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        std::size_t end = at + word.size();
        if (end < text.size() && text[end] == 's') ++end;
        const bool whole = !LetterBefore(text, at) &&
                           (end == text.size() || !StartsLetter(static_cast<unsigned char>(text[end])));
        EXPECT_FALSE(whole) << e.key << ": \"" << e.text << '"';
      }
    }
  }
}

TEST(LocTables, UnknownCodesReadKorean) {
  const TextTable korean = Lang_ko::Build();
  EXPECT_EQ(Loc::Table("EN"), korean);
  EXPECT_EQ(Loc::Table("xx"), korean);
  EXPECT_EQ(Loc::Table("en"), Lang_en::Build());
  EXPECT_NE(Loc::Table("en"), korean);
}

}  // namespace
}  // namespace Tessivar::Core
