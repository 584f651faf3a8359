/*
 * Holds the campaign's tables and turns their short ids into displayed text through the language
 * table. The rows keep only ids and numbers, so texts follow the current language, and only the
 * level names are cached, against the language stamp. Stage rows, boss weapons and loot pieces are
 * matched by position, so their order has to stay in step. Upgrade cards carry a function that
 * changes the run state or the wallet directly when it is called. Lookups by stage number clamp
 * their argument, while lookups by id return null for an unknown id.
 */
#include "core/duel/duel_data.h"

#include <algorithm>

#include "core/duel/duel_state.h"
#include "core/text/loc.h"

namespace Tessivar::Core {

namespace {

// Joins three views into one owned string, so the key does not depend on the lifetime of its
// parts: "stage.", "museum" and ".title" give "stage.museum.title".
std::string Key3(std::string_view a, std::string_view b, std::string_view c) {
  std::string key(a);
  key += b;
  key += c;
  return key;
}

// Level names, one cache per stage, rebuilt when the language stamp moves.
struct LevelNames {
  // The names are empty until the first build, so -1 has to differ from every stamp the language
  // table can give.
  int stamp = -1;
  std::array<std::string, StageDef::LEVELS> names;
};

}  // namespace

std::string StageDef::title() const { return Loc::T(Key3("stage.", id, ".title")); }
std::string StageDef::story() const { return Loc::T(Key3("stage.", id, ".story")); }
std::string StageDef::LootKey() const { return Key3("stage.", id, ".loot"); }
std::string StageDef::loot() const { return Loc::T(LootKey()); }

// Finds the row by id, refreshes its cache if the language stamp has moved, and returns a copy.
// The caches are static and have no lock of their own, so concurrent calls would need one outside.
std::array<std::string, StageDef::LEVELS> StageDef::levels() const {
  auto build = [this]() {
    std::array<std::string, LEVELS> names;
    const std::string prefix = Key3("stage.", id, ".lv.");
    // Level numbers in the keys start at 0, so the boss level is number 9.
    for (int i = 0; i < LEVELS; ++i) names[static_cast<std::size_t>(i)] = Loc::TN(prefix, i, "");
    return names;
  };
  // Kept per stage id rather than per address, so a copy of a row finds its own names.
  static std::array<LevelNames, DuelData::STAGE_COUNT> caches;
  const auto& stages = DuelData::STAGES();
  for (std::size_t i = 0; i < stages.size(); ++i) {
    if (stages[i].id != id) continue;
    LevelNames& cache = caches[i];
    if (cache.stamp != Loc::Stamp()) {
      cache.names = build();
      cache.stamp = Loc::Stamp();
    }
    return cache.names;
  }
  // A stage whose id is not in the table has no cache slot, so its names are looked up again on
  // every call.
  return build();
}

std::string ChallengeDef::name() const { return Loc::T(Key3("chal.", id, ".name")); }
std::string ChallengeDef::tip() const { return Loc::T(Key3("chal.", id, ".tip")); }
std::string WeaponDef::name() const { return Loc::T(Key3("weapon.", id, ".name")); }
std::string WeaponDef::desc() const { return Loc::T(Key3("weapon.", id, ".desc")); }
// An upgrade's key is already the complete text key, which is why no prefix or suffix is added
// here.
std::string UpgradeDef::name() const { return Loc::T(key); }
std::string ItemDef::name() const { return Loc::T(Key3("item.", id, ".name")); }

// These three texts take their numbers from the constants in DuelState, so changing a constant
// changes the description with it. The ids must match those in ITEMS, or the item falls through to
// the plain text without numbers.
std::string ItemDef::desc() const {
  if (id == "rapid") return Loc::T("item.rapid.desc", {DuelState::RAPID_SHOTS});
  if (id == "bomb") return Loc::T("item.bomb.desc", {DuelState::BOMB_TTL, DuelState::BOMB_STUN});
  if (id == "trap") return Loc::T("item.trap.desc", {DuelState::TRAP_STUN});
  return Loc::T(Key3("item.", id, ".desc"));
}

std::string BossWeapon::name() const { return Loc::TN("bossw.", idx, ".name"); }
std::string BossWeapon::sname() const { return Loc::TN("bossw.", idx, ".sname"); }
std::string BossWeapon::desc() const { return Loc::TN("bossw.", idx, ".desc"); }

namespace DuelData {

namespace {

// Lowers the mirror count but never below -1: from 0, taking 2 gives -1, not -2. Only the curse
// cards go through here, since the other mirror cards add.
void AddMirror(DuelState& s, int n) { s.Run.mirror = std::max(-1, s.Run.mirror + n); }

// The lambdas capture nothing, so they convert to the plain function pointer in UpgradeDef and the
// table can be constexpr. Rewards are summed, not multiplied: from 1.0 this set's reward card
// gives 1.5, and a second one gives 2.0.
constexpr UpgradeDef COMMON[] = {
    {.key = "up.mirror1", .rarity = "", .apply = [](DuelState& s) { s.Run.mirror += 1; }},
    {.key = "up.slow", .rarity = "", .apply = [](DuelState& s) { s.Run.step += 400; }, .slows = true},
    {.key = "up.reward50", .rarity = "", .apply = [](DuelState& s) { s.Run.reward += 0.5; }},
    {.key = "up.freeze", .rarity = "", .apply = [](DuelState& s) { s.Run.freeze += 1; }},
    {.key = "up.cash200", .rarity = "", .apply = [](DuelState& s) { s.AddMoney(200); }},
};

constexpr UpgradeDef RARE[] = {
    {.key = "up.mirror2", .rarity = "rare", .apply = [](DuelState& s) { s.Run.mirror += 2; }},
    {.key = "up.reward2x", .rarity = "rare", .apply = [](DuelState& s) { s.Run.reward += 1.0; }},
    {.key = "up.slowbig", .rarity = "rare", .apply = [](DuelState& s) { s.Run.step += 900; }, .slows = true},
    {.key = "up.autoice", .rarity = "rare", .apply = [](DuelState& s) { s.Run.autoIce += 1; }},
    {.key = "up.bonus100", .rarity = "rare", .apply = [](DuelState& s) { s.Run.bonus += 100; }},
    {.key = "up.cash500", .rarity = "rare", .apply = [](DuelState& s) { s.AddMoney(500); }},
};

constexpr UpgradeDef CURSE[] = {
    {.key = "up.curse.rush",
     .rarity = "curse",
     .apply =
         [](DuelState& s) {
           // A negative step shortens the thieves' interval, the opposite of the cards marked
           // slows; the higher reward is the other half of the trade.
           s.Run.step -= 500;
           s.Run.reward += 2.0;
         }},
    {.key = "up.curse.mirror1",
     .rarity = "curse",
     .apply =
         [](DuelState& s) {
           AddMirror(s, -1);
           s.AddMoney(600);
         }},
    {.key = "up.curse.rush2",
     .rarity = "curse",
     .apply =
         [](DuelState& s) {
           s.Run.step -= 900;
           s.Run.reward += 3.0;
         }},
    {.key = "up.curse.mirror2",
     .rarity = "curse",
     .apply =
         [](DuelState& s) {
           AddMirror(s, -2);
           s.AddMoney(1400);
         }},
};

}  // namespace

// Row i must keep idx = i: BossWeaponOf picks the row by stage, while the texts are looked up by
// idx. The fx strings are compared literally when a shot is worked out, so a renamed effect
// silently stops working.
const std::array<BossWeapon, STAGE_COUNT>& BOSS_WEAPONS() {
  static const std::array<BossWeapon, STAGE_COUNT> table = {{
      {.idx = 0, .fx = "blast"},
      {.idx = 1, .fx = "rapid"},
      {.idx = 2, .fx = "stun"},
      {.idx = 3, .fx = "cargo"},
      {.idx = 4, .fx = "reflect"},
      {.idx = 5, .fx = "wide"},
      {.idx = 6, .fx = "spectrum"},
      {.idx = 7, .fx = "euv"},
      {.idx = 8, .fx = "guardian"},
      {.idx = 9, .fx = "all"},
  }};
  return table;
}

// The row number is the stage number, and the id is part of every text key of the stage. Fields
// left out keep the defaults of StageDef, so a chance that is not named is 0. Named fields must
// follow their order of declaration in the struct, or the table does not compile.
const std::array<StageDef, STAGE_COUNT>& STAGES() {
  static const std::array<StageDef, STAGE_COUNT> table = {{
      {.id = "museum",
       .theme = "museum",
       .civ = 0.8,
       .sec = 0.1,
       .gang = 1,
       .shield = 0.05,
       .relic = 0.85,
       .prism = 0.3,
       .blocker = 0.15},
      {.id = "office",
       .theme = "office",
       .civ = 0.55,
       .sec = 0.3,
       .gang = 1,
       .shield = 0.1,
       .gate = 0.9,
       .prism = 0.2,
       .glass = 0.45,
       .blocker = 0.3},
      {.id = "vault",
       .theme = "vault",
       .civ = 0.1,
       .sec = 0.7,
       .gang = 2,
       .shield = 0.65,
       .gate = 0.35,
       .prism = 0.25,
       .shutter = 0.35,
       .blocker = 0.35,
       .dual = 0.15},
      {.id = "warehouse",
       .theme = "warehouse",
       .civ = 0.3,
       .sec = 0.45,
       .gang = 2,
       .shield = 0.2,
       .prism = 0.3,
       .fog = 0.6,
       .blocker = 0.25,
       .dual = 0.2},
      {.id = "ruins",
       .theme = "ruins",
       .civ = 0.2,
       .sec = 0.3,
       .gang = 2,
       .shield = 0.15,
       .prism = 0.2,
       .reflect = 0.4,
       .fog = 0.25,
       .portal = 0.85,
       .blocker = 0.2,
       .dual = 0.2},
      {.id = "school",
       .theme = "school",
       .civ = 0.7,
       .sec = 0.25,
       .gang = 2,
       .shield = 0.1,
       .prism = 0.35,
       .glass = 0.35,
       .split = 0.85,
       .blocker = 0.3,
       .dual = 0.25},
      {.id = "tech",
       .theme = "tech",
       .civ = 0.4,
       .sec = 0.5,
       .gang = 3,
       .shield = 0.3,
       .color = 0.6,
       .prism = 0.45,
       .glass = 0.3,
       .portal = 0.3,
       .shutter = 0.25,
       .chameleon = 0.3,
       .blocker = 0.25,
       .dual = 0.3,
       .decoy = 1},
      {.id = "fab",
       .theme = "fab",
       .civ = 0.15,
       .sec = 0.8,
       .gang = 3,
       .shield = 0.5,
       .prism = 0.3,
       .portal = 0.3,
       .shutter = 0.9,
       .chameleon = 0.45,
       .blocker = 0.4,
       .dual = 0.3,
       .decoy = 2},
      {.id = "summit",
       .theme = "summit",
       .civ = 0.6,
       .sec = 0.75,
       .gang = 1,
       .shield = 0.2,
       .prism = 0.15,
       .glass = 0.35,
       .blocker = 0.3,
       .special = "assassin"},
      {.id = "lair",
       .theme = "lair",
       .civ = 0.1,
       .sec = 0.7,
       .gang = 4,
       .shield = 0.5,
       .gate = 0.3,
       .blink = 0.3,
       .prism = 0.4,
       .split = 0.3,
       .fog = 0.3,
       .blocker = 0.35,
       .dual = 0.35,
       .decoy = 1,
       .boss = true},
  }};
  return table;
}

// The boss's artifact is not listed, so WeaponById("artifact") returns null; its definition is
// BOSS_WEAPON.
const std::array<WeaponDef, 3>& WEAPONS() {
  static const std::array<WeaponDef, 3> table = {{
      {.id = "pistol", .price = 0, .unlock = 0},
      {.id = "shotgun", .price = 450, .unlock = 1},
      {.id = "heavy", .price = 1100, .unlock = 4},
  }};
  return table;
}

const std::array<ItemDef, 4>& ITEMS() {
  static const std::array<ItemDef, 4> table = {{
      {.id = "rapid", .icon = "\U0001F52B", .price = 700},
      {.id = "bomb", .icon = "\U0001F4A3", .price = 550},
      {.id = "trap", .icon = "\U0001FAA4", .price = 420},
      {.id = "ice", .icon = "\U0001F9CA", .price = 350},
  }};
  return table;
}

// A row that appears twice counts twice in an even pick over the table: dash and slick 2 in 5
// each, bounty 1 in 5.
const std::array<ChallengeDef, 5>& CHALLENGES() {
  static const std::array<ChallengeDef, 5> table = {{
      {.id = "dash", .step = -650, .ev = 0, .rewardMul = 2},
      {.id = "dash", .step = -650, .ev = 0, .rewardMul = 2},
      {.id = "slick", .step = 0, .ev = 0.5, .rewardMul = 2},
      {.id = "slick", .step = 0, .ev = 0.5, .rewardMul = 2},
      {.id = "bounty", .step = 0, .ev = 0, .rewardMul = 3},
  }};
  return table;
}

// The spans point at arrays that live as long as the program, so callers may keep them; cards can
// be added without touching a size here.
std::span<const UpgradeDef> UP_COMMON() { return COMMON; }
std::span<const UpgradeDef> UP_RARE() { return RARE; }
std::span<const UpgradeDef> UP_CURSE() { return CURSE; }

// Stage 3 gives 500 + 100 * 3 = 800; a negative stage counts as 0 and gives 500.
int StageClearBonus(int clearedStage) {
  return STAGE_BONUS_BASE + STAGE_BONUS_STEP * std::max(0, clearedStage);
}

std::string PieceName(int stage, int levelIdx) {
  const int s = std::clamp(stage, 0, STAGE_COUNT - 1);
  const int l = std::clamp(levelIdx, 0, StageDef::LEVELS - 1);
  // Copies the one name out, because the array returned by levels() is a temporary that ends with
  // this statement.
  const std::string levelName = STAGES()[static_cast<std::size_t>(s)].levels()[static_cast<std::size_t>(l)];
  return Loc::T("piece.of", {levelName, Loc::TN("piece.", s, "")});
}

const BossWeapon& BossWeaponOf(int stage) {
  return BOSS_WEAPONS()[static_cast<std::size_t>(std::clamp(stage, 0, STAGE_COUNT - 1))];
}

const WeaponDef* WeaponById(std::string_view id) {
  for (const WeaponDef& w : WEAPONS()) {
    // The loop variable is a reference, so this address points into the static table and stays
    // valid after the return.
    if (w.id == id) return &w;
  }
  return nullptr;
}

const ItemDef* ItemById(std::string_view id) {
  for (const ItemDef& item : ITEMS()) {
    if (item.id == id) return &item;
  }
  return nullptr;
}

}  // namespace DuelData
}  // namespace Tessivar::Core
