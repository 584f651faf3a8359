#include "tests/gallery/longest.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "core/duel/duel_data.h"
#include "core/text/loc.h"
#include "core/tutorial/tutorial_data.h"
#include "runtime/ui/text_layout.h"

namespace Tessivar::Gallery {

using Core::Loc::T;
namespace Data = Core::DuelData;

namespace {

// The longest values a room can give. The fonts draw every digit as wide as the others, so a number
// is as long as its digits are many.
//
// Money: the wallet and a capture's reward are clamped to the int range by the rules, and a reroll's
// price is paid from the wallet.
constexpr int MONEY = std::numeric_limits<int>::max();
// A fine: at most two guards or three civilians in a room (150 or 100 each), a hostage, the leader or
// the emitter, or an escape with the relic, the largest.
constexpr int FINE = Data::ESCAPE_FINE + Data::RELIC_FINE;
// A count in a room: thieves left or split off, the boss's hit points, shutters, the mirror limit, a
// time attack's arrests; none reaches a hundred.
constexpr int COUNT = 99;
// A board cell's column or row.
constexpr int CELL = Data::N - 1;

// The longest of some texts, by characters.
std::string Longest(const std::vector<std::string>& texts) {
  std::string longest;
  std::size_t most = 0;
  for (const std::string& t : texts) {
    const std::size_t n = Runtime::DecodeUtf8(t).size();
    if (n > most) longest = t, most = n;
  }
  return longest;
}

// The longest of the texts that `text` gives for the rows of a table.
template <typename Table, typename Text>
std::string LongestOf(const Table& table, Text text) {
  std::vector<std::string> texts;
  for (const auto& row : table) texts.push_back(text(row));
  return Longest(texts);
}

std::string LongestLevelName() {
  std::vector<std::string> names;
  for (const Core::StageDef& s : Data::STAGES()) {
    for (const std::string& level : s.levels()) names.push_back(level);
  }
  return Longest(names);
}

std::string LongestStageTitle() {
  return LongestOf(Data::STAGES(), [](const Core::StageDef& s) { return s.title(); });
}

std::string LongestLoot() {
  return LongestOf(Data::STAGES(), [](const Core::StageDef& s) { return s.loot(); });
}

std::string LongestBossWeapon() {
  return LongestOf(Data::BOSS_WEAPONS(), [](const Core::BossWeapon& w) { return w.name(); });
}

std::string LongestItem(bool withIcon, bool desc) {
  return LongestOf(Data::ITEMS(), [&](const Core::ItemDef& it) {
    return (withIcon ? std::string(it.icon) + " " : std::string()) + (desc ? it.desc() : it.name());
  });
}

std::string LongestWeapon() {
  return LongestOf(Data::WEAPONS(), [](const Core::WeaponDef& w) { return w.name(); });
}

std::string LongestChallenge() {
  return LongestOf(Data::CHALLENGES(), [](const Core::ChallengeDef& c) {
    return " [" + c.name() + " x" + std::to_string(c.rewardMul) + "]";
  });
}

}  // namespace

std::vector<std::string> StampTexts() {
  return {T("stamp.capture"), T("stamp.assassin"),   T("end.escaped"), T("end.assassinated"),
          T("boss.start"),    T("boss.final"),       T("end.hostage"), T("end.systemdown"),
          T("rush.timeup"),   T("rush.nth", {COUNT})};
}

std::vector<std::string> DuelStatusLines(const Core::DuelState& S) {
  const std::string colour = Longest(
      {Core::DuelState::COLORNAME('R'), Core::DuelState::COLORNAME('G'), Core::DuelState::COLORNAME('B')});
  const std::string level = LongestLevelName(), title = LongestStageTitle();
  const std::string relic = T("st.relicbonus", {MONEY}), challenge = LongestChallenge();
  // A capture: the clear message, the relic bonus, the challenge and the reward or the stage's bonus.
  std::vector<std::string> lines = {
      T("msg.levelclear", {title, Core::StageDef::LEVELS - 1, Core::StageDef::LEVELS, level}) + relic +
          challenge + T("st.reward", {MONEY}),
      T("msg.stageclear", {title, LongestLoot(), title}) + relic + challenge +
          T("st.settle", {Data::StageClearBonus(Data::STAGE_COUNT - 1)}),
      T("msg.finale", {Data::STAGE_COUNT}) + relic + challenge +
          T("st.settle", {Data::StageClearBonus(Data::STAGE_COUNT - 1)}),
      // An arrest that leaves thieves, after the fines of the bodies on the beam's path.
      T("st.guarddead.short", {FINE}) + T("st.civdead.short", {FINE}) + T("st.capture.more", {COUNT}),
      T("st.levelstart", {level}),
      T("boss.intro", {LongestBossWeapon()}),
      T("st.reload.cd", {Core::Loc::OneDecimal(LongestReloadMs(S) / 1000)}),
      T("st.colormiss", {colour}),
      T("st.placed", {LongestItem(true, false)}),
      T("st.item.none", {LongestItem(false, false)}),
      T("st.place.prompt", {LongestItem(true, true), Core::DuelState::STOCK_MAX}),
      T("st.place.bad", {Longest({std::string(Data::ITEMS()[0].icon), std::string(Data::ITEMS()[1].icon),
                                  std::string(Data::ITEMS()[2].icon), std::string(Data::ITEMS()[3].icon)})}),
      T("st.boss.smoke", {COUNT, Longest({T("st.boss.assassin2"), T("st.boss.minion"), T("st.boss.holo")})}),
      T("throw.placed", {Longest({T("throw.trap"), T("throw.ice")}), CELL, CELL}),
      T("shop.poor", {MONEY}),
      T("shop.weaponbought", {LongestWeapon()}),
      T("draft.rerollpoor", {MONEY}),
      T("rush.score", {COUNT}),
  };
  // The rest of the status texts, fines and counts in their placeholders; those above come again.
  const Core::TextTable table = Core::Loc::Table(Core::Loc::Lang());
  std::vector<std::string> keys;
  for (const auto& [key, text] : table) {
    const std::string_view k = key;
    if (k.starts_with("st.") || k.starts_with("fail.") || k.starts_with("mirror.") || k.starts_with("ad.") ||
        k == "end.hit" || k == "end.miss" || k == "rush.start" || k == "basket.title")
      keys.push_back(key);
  }
  std::sort(keys.begin(), keys.end());
  for (const std::string& key : keys) lines.push_back(T(key, {FINE, COUNT}));
  return lines;
}

std::vector<std::string> TutorialStatusLines() {
  std::vector<std::string> parts;
  for (const Core::TutorialLevel& lv : Core::TutorialData::LEVELS()) parts.push_back(lv.part());
  const int most = COUNT;
  std::vector<std::string> lines = {
      T("tut.captured", {T("tut.evidence", {Longest(parts)})}),
      T("tut.captured", {T("tut.final.msg")}),
      T("tut.hostage"),
      T("tut.miss", {most}),
      // In the tutorial one thief is left when a shot takes all but one.
      T("tut.partial", {most - 1, most, 1}),
  };
  for (const Core::TutorialLevel& lv : Core::TutorialData::LEVELS())
    lines.push_back(T("tut.tip", {lv.tip()}));
  return lines;
}

std::vector<std::string> ShopLines() {
  int price = 0;
  for (const Core::ItemDef& it : Data::ITEMS()) price = std::max(price, it.price);
  return {
      T("shop.title", {MONEY}),
      T("shop.bossnogear"),
      T("shop.bought", {LongestItem(true, false), Core::DuelState::STOCK_MAX, MONEY}),
      T("shop.stockmax", {LongestItem(false, false), Core::DuelState::STOCK_MAX}),
      T("shop.poor", {price}),
  };
}

int LongestMoney() { return MONEY; }

double LongestReloadMs(const Core::DuelState& S) {
  double longest = 0;
  for (const Core::WeaponDef& w : Data::WEAPONS()) longest = std::max(longest, S.CdMs(w.id));
  return std::max(longest, S.CdMs("artifact"));
}

}  // namespace Tessivar::Gallery
