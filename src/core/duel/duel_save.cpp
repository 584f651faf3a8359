// The saved run, the campaign, the wallet, the owned weapons and the values derived from them.
#include <algorithm>
#include <climits>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

#include "core/duel/duel_state.h"
#include "core/text/loc.h"
#include "core/text/parse.h"

namespace Tessivar::Core {

namespace {

// Keeps the run, the campaign, the money, the owned weapons and the highest stage as texts in the
// store, and derives rewards, mirror limits and step times from them. The run and the campaign are
// "name=value" parts joined by ";", and one damaged number makes the loader return a whole default
// state instead of a mixed one. Run lives in the object and SaveRun writes it out, whereas the
// campaign is read from the store at each use, so a changed copy counts only after SaveCamp.
constexpr std::string_view RUN_KEY = "duel_run";
constexpr std::string_view CAMP_KEY = "duel_campaign";
constexpr std::string_view MONEY_KEY = "duel_money";
constexpr std::string_view OWNED_KEY = "duel_owned";
constexpr std::string_view MAXSTAGE_KEY = "duel_maxstage";
// A control character, so a comma inside a loot text does not split it.
constexpr char LOOT_SEP = '\x1f';

// Stored numbers beyond these are taken for damage: they could only come from an edited store, and
// left alone they would overflow the sums built on them.
constexpr int RUN_NUMBER_MAX = 1000000;
constexpr double REWARD_MAX = 1000000.0;
constexpr int BLAST_R_MAX = 7;

template <typename List>
std::string Join(const List& items, std::string_view sep) {
  std::string out;
  bool first = true;
  for (const auto& item : items) {
    if (!first) out += sep;
    first = false;
    // Adding an int straight to a string would append one character with that code, so numbers
    // become digits first.
    if constexpr (std::is_same_v<std::decay_t<decltype(item)>, int>) {
      out += std::to_string(item);
    } else {
      out += item;
    }
  }
  return out;
}

// Calls `visit(name, value)` for every "name=value" part, splitting at the first "=" only.
template <typename Visit>
void ForEachPair(std::string_view text, Visit visit) {
  for (const std::string& part : Split(text, ';')) {
    const std::size_t eq = part.find('=');
    // A part without "=" is skipped and does not count as damage.
    if (eq == std::string::npos) continue;
    // The views point into `part`, which lives only for this round, so a visitor must copy what it
    // keeps.
    visit(std::string_view(part).substr(0, eq), std::string_view(part).substr(eq + 1));
  }
}

// A double in the invariant form: blanks, sign, digits, point, digits, exponent.
std::optional<double> ParseDouble(std::string_view text) {
  std::istringstream in{std::string(text)};
  // The classic locale keeps the decimal sign a point, whatever the global locale says.
  in.imbue(std::locale::classic());
  double value = 0;
  in >> value;
  if (in.fail()) return std::nullopt;
  in >> std::ws;
  // Text left after the number makes it invalid: "1.5 " is read, "1.5x" is refused.
  if (!in.eof()) return std::nullopt;
  return value;
}

// The fewest significant digits that read back as the same double, with a point and, for very large
// or very small values, an exponent written "E+15" or "E-05".
std::string FormatDouble(double value) {
  std::string text;
  // Seventeen digits are enough for any double; fewer are tried first, so 0.1 is stored as "0.1"
  // and not as 0.10000000000000001.
  for (int digits = 15; digits <= 17; ++digits) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << std::setprecision(digits) << value;
    text = out.str();
    if (ParseDouble(text) == value) break;
  }
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

// Both limits are inclusive, and the answer is empty for unreadable text as well as for a number
// out of range.
std::optional<int> RunNumber(std::string_view text, int lo, int hi) {
  const auto v = ParseInt(text);
  if (!v || *v < lo || *v > hi) return std::nullopt;
  return v;
}

}  // namespace

RunState DuelState::LoadRun() const {
  const auto text = store->Get(RUN_KEY);
  if (!text || text->empty()) return RunState{};
  // Names missing from the text keep their defaults, and unknown names are ignored.
  RunState run;
  bool bad = false;
  ForEachPair(*text, [&](std::string_view name, std::string_view value) {
    auto number = [&](int& field, int lo, int hi) {
      if (const auto v = RunNumber(value, lo, hi)) {
        field = *v;
      } else {
        bad = true;
      }
    };
    if (name == "mirror") {
      number(run.mirror, -RUN_NUMBER_MAX, RUN_NUMBER_MAX);
    } else if (name == "step") {
      number(run.step, -RUN_NUMBER_MAX, RUN_NUMBER_MAX);
    } else if (name == "freeze") {
      number(run.freeze, -RUN_NUMBER_MAX, RUN_NUMBER_MAX);
    } else if (name == "blastR") {
      number(run.blastR, 0, BLAST_R_MAX);
    } else if (name == "autoIce") {
      number(run.autoIce, -RUN_NUMBER_MAX, RUN_NUMBER_MAX);
    } else if (name == "bonus") {
      number(run.bonus, -RUN_NUMBER_MAX, RUN_NUMBER_MAX);
    } else if (name == "reward") {
      const auto v = ParseDouble(value);
      if (v && std::isfinite(*v) && *v >= 0 && *v <= REWARD_MAX) {
        run.reward = *v;
      } else {
        bad = true;
      }
    } else if (name == "inv") {
      // An empty list leaves the default inventory as it is.
      if (!value.empty()) run.inv = Split(value, ',');
    }
  });
  return bad ? RunState{} : run;
}

// The names must match those LoadRun looks for. Inventory entries must not contain "," or ";",
// which would split them on loading.
void DuelState::SaveRun() {
  std::string text = "mirror=" + std::to_string(Run.mirror) + ";step=" + std::to_string(Run.step) +
                     ";reward=" + FormatDouble(Run.reward) + ";freeze=" + std::to_string(Run.freeze) +
                     ";blastR=" + std::to_string(Run.blastR) + ";autoIce=" + std::to_string(Run.autoIce) +
                     ";bonus=" + std::to_string(Run.bonus) + ";inv=" + Join(Run.inv, ",");
  store->Set(RUN_KEY, text);
}

void DuelState::ResetRun() {
  Run = RunState{};
  SaveRun();
}

CampaignState DuelState::LoadCamp() const {
  const auto text = store->Get(CAMP_KEY);
  if (!text || text->empty()) return CampaignState{};
  CampaignState camp;
  // A stage below 0 or a level outside 0…9 would index past the tables: damage, like a bad number.
  bool bad = false;
  ForEachPair(*text, [&](std::string_view name, std::string_view value) {
    if (name == "stage") {
      const auto v = ParseInt(value);
      // There is no upper limit here: a stage past the table counts as finished in
      // RestartFinishedCampaign, and the look-ups below clamp it.
      if (v && *v >= 0) {
        camp.stage = *v;
      } else {
        bad = true;
      }
    } else if (name == "level") {
      const auto v = ParseInt(value);
      if (v && *v >= 0 && *v < StageDef::LEVELS) {
        camp.level = *v;
      } else {
        bad = true;
      }
    } else if (name == "done") {
      camp.done = value == "1";
    } else if (name == "loot") {
      if (!value.empty()) camp.loot = Split(value, LOOT_SEP);
    } else if (name == "story") {
      if (value.empty()) return;
      // A stored list replaces the default one, so that is cleared first; an empty value has
      // already returned and leaves it alone.
      camp.storySeen.clear();
      for (const std::string& piece : Split(value, ',')) {
        if (const auto v = ParseInt(piece)) {
          camp.storySeen.push_back(*v);
        } else {
          bad = true;
        }
      }
    }
  });
  if (bad) return CampaignState{};
  const auto& stages = DuelData::STAGES();
  for (std::size_t i = 0; i < camp.loot.size(); ++i) {
    // An entry that is not a key is replaced by the loot key of the stage at its position: entry 0
    // gets the first stage's. Entries beyond the last stage get the last one's.
    if (!camp.loot[i].starts_with("stage.")) camp.loot[i] = stages[std::min(i, stages.size() - 1)].LootKey();
  }
  return camp;
}

void DuelState::SaveCamp(const CampaignState& c) {
  std::string loot;
  for (std::size_t i = 0; i < c.loot.size(); ++i) {
    if (i > 0) loot += LOOT_SEP;
    loot += c.loot[i];
  }
  const std::string text = "stage=" + std::to_string(c.stage) + ";level=" + std::to_string(c.level) +
                           ";done=" + (c.done ? "1" : "0") + ";loot=" + loot +
                           ";story=" + Join(c.storySeen, ",");
  store->Set(CAMP_KEY, text);
}

// Gives a stage's story once, at its first level only.
std::optional<std::string> DuelState::TakeStory() {
  if (mode != "normal") return std::nullopt;
  CampaignState camp = LoadCamp();
  if (camp.done || camp.level != 0) return std::nullopt;
  const int s = std::min(camp.stage, DuelData::STAGE_COUNT - 1);
  if (std::find(camp.storySeen.begin(), camp.storySeen.end(), s) != camp.storySeen.end()) return std::nullopt;
  // The mark is saved before the story is returned, so a second call gives nothing. A caller that
  // later saves a CampaignState loaded earlier would erase the mark.
  camp.storySeen.push_back(s);
  SaveCamp(camp);
  return DuelData::STAGES()[static_cast<std::size_t>(s)].story();
}

int DuelState::Money() const {
  const auto text = store->Get(MONEY_KEY);
  if (!text) return 0;
  const auto v = ParseInt(*text);
  return v && *v >= 0 ? *v : 0;  // the rules never store less than nothing; such a text is damage
}

void DuelState::SetMoney(int v) { store->Set(MONEY_KEY, std::to_string(v)); }

void DuelState::OpenWallet() {
  // The test is for a stored text, not for an amount: a wallet spent down to "0" is not filled
  // again when the next room opens.
  if (!store->Get(MONEY_KEY)) SetMoney(DuelData::OPENING_WALLET);
}

void DuelState::AddMoney(long long delta) {
  // The sum is made in long long, so it cannot overflow an int before the clamp. With 100 in the
  // wallet, a delta of -250 leaves 0.
  const long long sum = static_cast<long long>(Money()) + delta;
  SetMoney(static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX)));
}

std::vector<std::string> DuelState::Owned() const {
  const auto text = store->Get(OWNED_KEY);
  // With nothing stored the player still has the pistol, the weapon ResetPlayState falls back on.
  if (!text || text->empty()) return {"pistol"};
  return Split(*text, ',');
}

void DuelState::SaveOwned(const std::vector<std::string>& owned) { store->Set(OWNED_KEY, Join(owned, ",")); }

int DuelState::MaxStage() const {
  const auto text = store->Get(MAXSTAGE_KEY);
  if (!text) return 0;
  return ParseInt(*text).value_or(0);
}

void DuelState::BumpMaxStage(int s) {
  // The stored stage only rises; a lower or equal one writes nothing.
  if (MaxStage() < s) store->Set(MAXSTAGE_KEY, std::to_string(s));
}

// Uses the stored stage even when the campaign is done, unlike StageIdx, which then gives the last
// one.
const StageDef& DuelState::CurStage() const {
  return DuelData::STAGES()[static_cast<std::size_t>(
      std::clamp(LoadCamp().stage, 0, DuelData::STAGE_COUNT - 1))];
}

// Every stage has the same number of levels, so the count needs no look-up of the level names.
int DuelState::ReqOf(int /*s*/) const { return StageDef::LEVELS; }

std::string DuelState::LevelName() const {
  const CampaignState camp = LoadCamp();
  return DuelData::STAGES()[static_cast<std::size_t>(std::clamp(camp.stage, 0, DuelData::STAGE_COUNT - 1))]
      .levels()[static_cast<std::size_t>(std::clamp(camp.level, 0, StageDef::LEVELS - 1))];
}

int DuelState::StageIdx() const {
  const CampaignState camp = LoadCamp();
  return camp.done ? DuelData::STAGE_COUNT - 1 : std::clamp(camp.stage, 0, DuelData::STAGE_COUNT - 1);
}

int DuelState::StageRewardVal() const {
  return mode == "normal" ? DuelData::REWARD + DuelData::REWARD_SLOPE * StageIdx() : DuelData::REWARD;
}

// Run.mirror may be negative, so the limit is held at one: with MMAX 2 and -5 the sum is -3 and
// the result 1.
int DuelState::MmaxEff() const { return std::max(1, MMAX + (mode == "normal" ? Run.mirror : 0)); }

int DuelState::RunStepEff() const { return std::min(mode == "normal" ? Run.step : 0, STEP_SLOW_MAX); }

int DuelState::StepEff() const {
  using namespace DuelData;
  const int chal = mode == "normal" && CHAL ? CHAL->step : 0;
  // The assassin room is tested before the mode, because it is itself a normal-mode room and would
  // otherwise get the ordinary timing.
  if (assassinMode) return std::max(ASSASSIN_STEP_FLOOR_MS, RunStepEff() + ASSASSIN_STEP_MS + chal);
  if (mode == "rush") return RUSH_STEP_MS;
  if (mode == "normal") {
    // Steps get shorter with level and stage. The floor is applied last, so a challenge cannot
    // push the time below it. lvlRamp was fixed when the room was built, while StageIdx reads the
    // store now.
    return std::max(STEP_FLOOR_MS, STEP_BASE_MS - lvlRamp - STEP_STAGE_MS * StageIdx() + RunStepEff() + chal);
  }
  return STEP_MS;
}

}  // namespace Tessivar::Core
