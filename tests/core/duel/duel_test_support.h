// Shared helpers of the duel tests: a random source that counts its draws and a room set up on a
// chosen stage and level.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "core/duel/duel_state.h"

namespace Tessivar::Core {

// The stored records in their own words when a comparison fails, not as bytes.
inline void PrintTo(const RunState& run, std::ostream* out) {
  *out << "{mirror " << run.mirror << ", step " << run.step << ", freeze " << run.freeze << ", autoIce "
       << run.autoIce << ", bonus " << run.bonus << ", reward " << run.reward << ", blastR " << run.blastR
       << ", inv";
  for (const std::string& id : run.inv) *out << ' ' << id;
  *out << '}';
}

inline void PrintTo(const CampaignState& camp, std::ostream* out) {
  *out << "{stage " << camp.stage << ", level " << camp.level << ", done " << camp.done << ", loot";
  for (const std::string& key : camp.loot) *out << ' ' << key;
  *out << ", story";
  for (int s : camp.storySeen) *out << ' ' << s;
  *out << '}';
}

}  // namespace Tessivar::Core

namespace Tessivar::Core::DuelTest {

class CountingRng final : public IRng {
 public:
  explicit CountingRng(std::int64_t seed) : inner_(seed) {}
  double Next() override {
    ++draws;
    return inner_.Next();
  }
  int draws = 0;

 private:
  SeededRng inner_;
};

// A random source that replays a list of values, then repeats the last one.
class ScriptRng final : public IRng {
 public:
  explicit ScriptRng(std::vector<double> values) : values_(std::move(values)) {}
  double Next() override {
    ++draws;
    if (values_.empty()) return 0;
    const double v = values_[std::min(next_, values_.size() - 1)];
    ++next_;
    return v;
  }
  int draws = 0;

 private:
  std::vector<double> values_;
  std::size_t next_ = 0;
};

// The stored campaign at a stage and level, with no briefing seen yet.
inline std::string CampText(int stage, int level) {
  return "stage=" + std::to_string(stage) + ";level=" + std::to_string(level) + ";done=0;loot=;story=";
}

// The same with the briefings of every stage up to this one seen.
inline std::string CampTextSeen(int stage, int level) {
  std::string text = CampText(stage, level);
  for (int s = 0; s <= stage; ++s) {
    if (s > 0) text += ',';
    text += std::to_string(s);
  }
  return text;
}

}  // namespace Tessivar::Core::DuelTest

namespace Tessivar::Core::DuelTest {

// A campaign room emptied of everything generation put in it, for hand-built positions: the emitter
// at (0, 1) firing right, one door at (7, 6), 1000 in the wallet.
struct BareRoom {
  SeededRng rng{1};
  MemoryStore store;
  DuelState s{rng, store};

  explicit BareRoom(int stage = 0, int level = 0) {
    store.Set("duel_campaign", CampText(stage, level));
    store.Set("duel_money", "1000");
    s.NewGame();
    s.EMIT = {0, 1};
    s.EMIT_DIR = RIGHT;
    s.EMIT2.reset();
    s.EMIT2_DIR.reset();
    s.doors = {Cell{7, 6}};
    s.robbers.clear();
    s.WALLS.clear();
    s.hostages.clear();
    s.civilians.clear();
    s.guards.clear();
    s.belts.clear();
    s.packages.clear();
    s.teleports.clear();
    s.oneways.clear();
    s.relic.reset();
    s.fog.clear();
    s.shutters.clear();
    s.prisms.clear();
    s.blockers.clear();
    s.glass.clear();
    s.CHAL.reset();
    s.basketAngle = 0;
    s.DrainEvents();
  }

  ThiefPtr Add(int c, int r) {
    auto t = std::make_shared<Thief>();
    t->id = 1000 + static_cast<int>(s.robbers.size());
    t->c = c;
    t->r = r;
    s.robbers.push_back(t);
    return t;
  }

  std::vector<std::string> EventKinds() {
    std::vector<std::string> kinds;
    for (const GameEvent& e : s.DrainEvents()) kinds.push_back(e.kind);
    return kinds;
  }
};

}  // namespace Tessivar::Core::DuelTest
