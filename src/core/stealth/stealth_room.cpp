// Generating a stealth room: its layout attempts, the checks that it can be played, and its counters.
#include <algorithm>
#include <array>
#include <cstdint>

#include "core/stealth/stealth_state.h"

namespace Tessivar::Core {

namespace {

constexpr std::array<ThiefType, 5> SPECIAL_TYPES = {ThiefType::Shield, ThiefType::Dash, ThiefType::Smoke,
                                                    ThiefType::Bruiser, ThiefType::Blink};

// Cells taken during one generation attempt, by cell key.
class Occupied {
 public:
  bool Has(int c, int r) const { return (bits_ >> (c * 8 + r)) & 1u; }
  void Mark(int c, int r) { bits_ |= std::uint64_t{1} << (c * 8 + r); }

 private:
  std::uint64_t bits_ = 0;
};

std::vector<int> NonShieldIndexes(const std::vector<SThief>& thieves) {
  std::vector<int> out;
  for (std::size_t i = 0; i < thieves.size(); ++i) {
    if (thieves[i].type != ThiefType::Shield) out.push_back(static_cast<int>(i));
  }
  return out;
}

// One attempt at a room's layout: the doors, cover, belts, portals, hiding places, cameras and thieves
// in that order, each on a cell that nothing placed before has taken.
class RoomLayout {
 public:
  explicit RoomLayout(StealthState& room) : s_(room) {}

  void PlaceDoors() {
    s_.Entry = SPt(0, s_.Rand(6) + 1);
    s_.Next = SPt(7, s_.Rand(6) + 1);
    const double side = s_.rng->Next();
    const int escapeC = s_.Rand(4) + 2;
    s_.Escape = SPt(escapeC, side < 0.5 ? 0 : 7);
    occ_.Mark(s_.Entry->c, s_.Entry->r);
    occ_.Mark(s_.Next->c, s_.Next->r);
    occ_.Mark(s_.Escape->c, s_.Escape->r);
  }

  void PlaceObstacles() {
    s_.Obstacles.clear();
    for (int i = 0; i < 300 && static_cast<int>(s_.Obstacles.size()) < s_.Plan.obst; ++i) {
      const int c = s_.Rand(8);
      const int r = s_.Rand(8);
      if (occ_.Has(c, r) || FromEntry(c, r) < 2) continue;
      s_.Obstacles.emplace_back(c, r);
      occ_.Mark(c, r);
    }
  }

  // The direction follows the attempt number, not the belts kept, and a refused row is not redrawn.
  void PlaceBelts() {
    s_.Belts.clear();
    for (int i = 0; i < s_.Plan.belts; ++i) {
      const int row = s_.Rand(6) + 1;
      const bool crowded = std::any_of(s_.Belts.begin(), s_.Belts.end(),
                                       [row](const SBelt& b) { return std::abs(row - b.r) < 2; });
      if (!crowded) s_.Belts.push_back({.r = row, .dir = i % 2 == 0 ? 1 : -1});
    }
  }

  // A lone portal is dropped, but its cell stays taken.
  void PlacePortals() {
    s_.Portals.clear();
    if (!s_.Plan.portal) return;
    for (int p = 0; p < 2; ++p) {
      for (int i = 0; i < 40; ++i) {
        const int c = s_.Rand(8);
        const int r = s_.Rand(8);
        if (occ_.Has(c, r)) continue;
        s_.Portals.emplace_back(c, r);
        occ_.Mark(c, r);
        break;
      }
    }
    if (s_.Portals.size() < 2) s_.Portals.clear();
  }

  void PlaceHides() {
    s_.Hides.clear();
    const int hideGoal = s_.Plan.hides + s_.Camp.Perk("ghost");
    for (int i = 0; i < 200 && static_cast<int>(s_.Hides.size()) < hideGoal; ++i) {
      const int c = s_.Rand(8);
      const int r = s_.Rand(8);
      if (occ_.Has(c, r)) continue;
      s_.Hides.emplace_back(c, r);
      occ_.Mark(c, r);
    }
  }

  // Cameras stand on the edge: 0 left, 1 right, 2 top, 3 bottom.
  void PlaceCams() {
    s_.Cams.clear();
    for (int i = 0; i < 200 && static_cast<int>(s_.Cams.size()) < s_.Plan.cams; ++i) {
      const int edge = s_.Rand(4);
      const int k = s_.Rand(8);
      const int c = edge == 0 ? 0 : edge == 1 ? 7 : k;
      const int r = edge == 0 || edge == 1 ? k : edge == 2 ? 0 : 7;
      if (occ_.Has(c, r)) continue;
      s_.Cams.push_back({.c = c, .r = r, .dir = s_.Rand(4)});
      occ_.Mark(c, r);
    }
  }

  // The plan's thieves away from the entry, the boss first. A strict attempt fails short of the plan;
  // a loose one that placed none fills the free cells in scan order. False when the attempt fails.
  bool PlaceThieves(bool loose) {
    std::vector<SThief>& thieves = s_.Thieves;
    const RoomPlan& plan = s_.Plan;
    thieves.clear();
    for (int i = 0; i < 400 && static_cast<int>(thieves.size()) < plan.thieves; ++i) {
      const int c = s_.Rand(8);
      const int r = s_.Rand(8);
      if (occ_.Has(c, r) || FromEntry(c, r) < 3) continue;
      SThief t;
      if (plan.boss && thieves.empty()) {
        t.type = ThiefType::Bruiser;
        t.boss = true;
      } else if (s_.rng->Next() < plan.special) {
        t.type = SPECIAL_TYPES[s_.Rand(5)];
      }
      t.dir = s_.Rand(4);
      t.id = static_cast<int>(thieves.size());
      t.c = c;
      t.r = r;
      thieves.push_back(t);
      occ_.Mark(c, r);
    }
    if (static_cast<int>(thieves.size()) < plan.thieves && !loose) return false;

    if (loose && thieves.empty()) {
      for (int c = 0; c < SG::N; ++c) {
        for (int r = 0; r < SG::N && static_cast<int>(thieves.size()) < plan.thieves; ++r) {
          if (occ_.Has(c, r) || FromEntry(c, r) < 3) continue;
          SThief t;
          t.id = static_cast<int>(thieves.size());
          t.c = c;
          t.r = r;
          t.boss = plan.boss && thieves.empty();
          thieves.push_back(t);
          occ_.Mark(c, r);
        }
      }
    }
    return !thieves.empty();
  }

 private:
  int FromEntry(int c, int r) const { return StealthState::Manh(c, r, s_.Entry->c, s_.Entry->r); }

  StealthState& s_;
  Occupied occ_;
};

// Moves through the room with only cover solid.
bool Open(const StealthState& s, int c, int r) { return StealthState::InGrid(c, r) && !s.ObstacleAt(c, r); }

// Adds the cells that plain steps reach from (c, r) to `seen`, a bit a cell key.
void Flood(const StealthState& s, int c, int r, std::uint64_t& seen) {
  std::vector<int> stack = {c * 8 + r};
  seen |= std::uint64_t{1} << (c * 8 + r);
  while (!stack.empty()) {
    const int k = stack.back();
    stack.pop_back();
    for (const auto& d : SG::DIRS) {
      const int nc = k / 8 + d[0], nr = k % 8 + d[1];
      if (!Open(s, nc, nr) || ((seen >> (nc * 8 + nr)) & 1u)) continue;
      seen |= std::uint64_t{1} << (nc * 8 + nr);
      stack.push_back(nc * 8 + nr);
    }
  }
}

// Where one step in direction d from cell k leaves the agent, or -1 when the step is not possible.
int Land(const StealthState& s, int k, const std::array<int, 2>& d) {
  int c = k / 8 + d[0], r = k % 8 + d[1];
  if (!Open(s, c, r) || StealthState::Same(s.Next, c, r)) return -1;
  const int p = s.PortalAt(c, r);
  if (p >= 0 && s.Portals.size() == 2) {
    c = s.Portals[1 - p].c;
    r = s.Portals[1 - p].r;
  }
  if (const SBelt* belt = s.BeltAt(r); belt && Open(s, c + belt->dir, r)) c += belt->dir;
  return c * 8 + r;
}

// Cells from which a true step sequence reaches a neighbour of the far door: a search backwards from
// the door's neighbours over the reversed move graph.
std::uint64_t CellsThatReachTheDoor(const StealthState& s) {
  std::array<std::vector<int>, 64> from;
  for (int k = 0; k < 64; ++k) {
    if (!Open(s, k / 8, k % 8)) continue;
    for (const auto& d : SG::DIRS) {
      const int to = Land(s, k, d);
      if (to >= 0) from[to].push_back(k);
    }
  }
  std::uint64_t good = 0;
  std::vector<int> stack;
  for (const auto& d : SG::DIRS) {
    const int c = s.Next->c + d[0], r = s.Next->r + d[1];
    if (!Open(s, c, r)) continue;
    good |= std::uint64_t{1} << (c * 8 + r);
    stack.push_back(c * 8 + r);
  }
  while (!stack.empty()) {
    const int k = stack.back();
    stack.pop_back();
    for (int prev : from[k]) {
      if ((good >> prev) & 1u) continue;
      good |= std::uint64_t{1} << prev;
      stack.push_back(prev);
    }
  }
  return good;
}

}  // namespace

void StealthState::NewRoom(int bi, int room) {
  ApplyPerks();
  const auto& buildings = StealthData::BUILDINGS();
  B = &buildings[std::clamp(bi, 0, static_cast<int>(buildings.size()) - 1)];
  RoomNo = std::clamp(room, 0, SG::ROOMS - 1);
  bool made = false;
  for (int attempt = 0; attempt < 80 && !made; ++attempt) made = TryGen(false);
  if (!made) TryGen(true);
  Finish(bi);
}

bool StealthState::TryGen(bool loose) {
  Plan = StealthData::Plan(*B, RoomNo, *rng);
  RoomLayout layout(*this);
  layout.PlaceDoors();
  layout.PlaceObstacles();
  layout.PlaceBelts();
  layout.PlacePortals();
  layout.PlaceHides();
  layout.PlaceCams();
  if (!layout.PlaceThieves(loose)) return false;

  HasLoot = false;
  if (Plan.loot) {
    int carrier = 0;
    if (!Plan.boss) {
      const std::vector<int> pool = NonShieldIndexes(Thieves);
      if (!pool.empty()) carrier = pool[Rand(static_cast<int>(pool.size()))];
    }
    Thieves[carrier].loot = true;
    HasLoot = true;
  }

  Op = StealthData::PickOp(RoomNo, Plan.boss, *rng);
  if (Op == OpKind::Target) {
    const std::vector<int> pool = NonShieldIndexes(Thieves);
    const int target = pool.empty() ? 0 : pool[Rand(static_cast<int>(pool.size()))];
    Thieves[target].target = true;
  }

  TurnLimit = Plan.thieves * 6 + Plan.cams * 2 + 14;
  Total = static_cast<int>(Thieves.size());
  agC = Entry->c;
  agR = Entry->r;
  agDir = 0;
  Traps.clear();
  Ice.clear();
  Smoke.clear();
  smokeTtl.clear();
  Rocks.clear();
  Bombs.clear();
  return loose || Valid();
}

bool StealthState::Valid() const {
  const StealthDist m = Bfs(Entry->c, Entry->r);
  const auto reached = [&m](int c, int r) { return D(m, c, r).has_value(); };
  if (!reached(Next->c, Next->r) || !reached(Escape->c, Escape->r)) return false;
  for (const SThief& t : Thieves) {
    if (!reached(t.c, t.r)) return false;
  }
  for (const SPt& h : Hides) {
    if (!reached(h.c, h.r)) return false;
  }
  return EveryCellLeadsOut(Entry->c, Entry->r);
}

// Plain searches ignore portals and belts, so a room can pass them and still hold a cell from which
// every real move carries the agent away from the far door. This follows the agent's own moves (warp,
// then one belt ride) from every cell it could come to, with only cover solid.
bool StealthState::EveryCellLeadsOut(int sc, int sr) const {
  std::uint64_t region = 0;
  Flood(*this, sc, sr, region);
  const bool portalInRegion = std::any_of(
      Portals.begin(), Portals.end(), [region](const SPt& p) { return (region >> (p.c * 8 + p.r)) & 1u; });
  if (portalInRegion) {
    for (const SPt& p : Portals) Flood(*this, p.c, p.r, region);
  }
  return (region & ~CellsThatReachTheDoor(*this)) == 0;
}

void StealthState::Finish(int bi) {
  Camp.b = bi;
  Camp.room = RoomNo;
  RoomName = StealthData::FloorName(*B, RoomNo);
  RockLeft = Sup0Rocks = Camp.rocks;
  TrapLeft = Sup0Traps = Camp.traps;
  IceLeft = Sup0Ice = Camp.ice;
  BombLeft = Sup0Bombs = Camp.bombs;
  Weapon = "gun";
  Score = 0;
  Turns = 0;
  Escaped = 0;
  Over.reset();
  LootGone = TargetGone = EverAlert = EverFired = Cleared = Ghost = Silent = false;
  Events.clear();
}

}  // namespace Tessivar::Core
