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
  Occupied occ;

  Entry = SPt(0, Rand(6) + 1);
  Next = SPt(7, Rand(6) + 1);
  const double side = rng->Next();
  const int escapeC = Rand(4) + 2;
  Escape = SPt(escapeC, side < 0.5 ? 0 : 7);
  occ.Mark(Entry->c, Entry->r);
  occ.Mark(Next->c, Next->r);
  occ.Mark(Escape->c, Escape->r);
  const auto fromEntry = [this](int c, int r) { return Manh(c, r, Entry->c, Entry->r); };

  Obstacles.clear();
  for (int i = 0; i < 300 && static_cast<int>(Obstacles.size()) < Plan.obst; ++i) {
    const int c = Rand(8);
    const int r = Rand(8);
    if (occ.Has(c, r) || fromEntry(c, r) < 2) continue;
    Obstacles.emplace_back(c, r);
    occ.Mark(c, r);
  }

  // The direction follows the attempt number, not the belts kept, and a refused row is not redrawn.
  Belts.clear();
  for (int i = 0; i < Plan.belts; ++i) {
    const int row = Rand(6) + 1;
    const bool crowded =
        std::any_of(Belts.begin(), Belts.end(), [row](const SBelt& b) { return std::abs(row - b.r) < 2; });
    if (!crowded) Belts.push_back({.r = row, .dir = i % 2 == 0 ? 1 : -1});
  }

  // A lone portal is dropped, but its cell stays taken.
  Portals.clear();
  if (Plan.portal) {
    for (int p = 0; p < 2; ++p) {
      for (int i = 0; i < 40; ++i) {
        const int c = Rand(8);
        const int r = Rand(8);
        if (occ.Has(c, r)) continue;
        Portals.emplace_back(c, r);
        occ.Mark(c, r);
        break;
      }
    }
    if (Portals.size() < 2) Portals.clear();
  }

  Hides.clear();
  const int hideGoal = Plan.hides + Camp.Perk("ghost");
  for (int i = 0; i < 200 && static_cast<int>(Hides.size()) < hideGoal; ++i) {
    const int c = Rand(8);
    const int r = Rand(8);
    if (occ.Has(c, r)) continue;
    Hides.emplace_back(c, r);
    occ.Mark(c, r);
  }

  Cams.clear();
  for (int i = 0; i < 200 && static_cast<int>(Cams.size()) < Plan.cams; ++i) {
    const int edge = Rand(4);
    const int k = Rand(8);
    const int c = edge == 0 ? 0 : edge == 1 ? 7 : k;
    const int r = edge == 0 || edge == 1 ? k : edge == 2 ? 0 : 7;
    if (occ.Has(c, r)) continue;
    Cams.push_back({.c = c, .r = r, .dir = Rand(4)});
    occ.Mark(c, r);
  }

  Thieves.clear();
  for (int i = 0; i < 400 && static_cast<int>(Thieves.size()) < Plan.thieves; ++i) {
    const int c = Rand(8);
    const int r = Rand(8);
    if (occ.Has(c, r) || fromEntry(c, r) < 3) continue;
    SThief t;
    if (Plan.boss && Thieves.empty()) {
      t.type = ThiefType::Bruiser;
      t.boss = true;
    } else if (rng->Next() < Plan.special) {
      t.type = SPECIAL_TYPES[Rand(5)];
    }
    t.dir = Rand(4);
    t.id = static_cast<int>(Thieves.size());
    t.c = c;
    t.r = r;
    Thieves.push_back(t);
    occ.Mark(c, r);
  }
  if (static_cast<int>(Thieves.size()) < Plan.thieves && !loose) return false;

  if (loose && Thieves.empty()) {
    for (int c = 0; c < SG::N; ++c) {
      for (int r = 0; r < SG::N && static_cast<int>(Thieves.size()) < Plan.thieves; ++r) {
        if (occ.Has(c, r) || fromEntry(c, r) < 3) continue;
        SThief t;
        t.id = static_cast<int>(Thieves.size());
        t.c = c;
        t.r = r;
        t.boss = Plan.boss && Thieves.empty();
        Thieves.push_back(t);
        occ.Mark(c, r);
      }
    }
  }
  if (Thieves.empty()) return false;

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
  const auto open = [this](int c, int r) { return InGrid(c, r) && !ObstacleAt(c, r); };
  // Cells reached by plain steps, with only cover solid.
  const auto plain = [&open](int c, int r, std::uint64_t& seen) {
    std::vector<int> stack = {c * 8 + r};
    seen |= std::uint64_t{1} << (c * 8 + r);
    while (!stack.empty()) {
      const int k = stack.back();
      stack.pop_back();
      for (const auto& d : SG::DIRS) {
        const int nc = k / 8 + d[0], nr = k % 8 + d[1];
        if (!open(nc, nr) || ((seen >> (nc * 8 + nr)) & 1u)) continue;
        seen |= std::uint64_t{1} << (nc * 8 + nr);
        stack.push_back(nc * 8 + nr);
      }
    }
  };
  std::uint64_t region = 0;
  plain(sc, sr, region);
  const bool portalInRegion = std::any_of(
      Portals.begin(), Portals.end(), [region](const SPt& p) { return (region >> (p.c * 8 + p.r)) & 1u; });
  if (portalInRegion) {
    for (const SPt& p : Portals) plain(p.c, p.r, region);
  }

  // Where one step in direction d from cell k leaves the agent, or -1 when the step is not possible.
  const auto land = [&](int k, const std::array<int, 2>& d) {
    int c = k / 8 + d[0], r = k % 8 + d[1];
    if (!open(c, r) || Same(Next, c, r)) return -1;
    const int p = PortalAt(c, r);
    if (p >= 0 && Portals.size() == 2) {
      c = Portals[1 - p].c;
      r = Portals[1 - p].r;
    }
    if (const SBelt* belt = BeltAt(r); belt && open(c + belt->dir, r)) c += belt->dir;
    return c * 8 + r;
  };

  // Cells from which a true step sequence reaches a neighbour of the far door: search backwards from
  // the door's neighbours over the reversed move graph.
  std::array<std::vector<int>, 64> from;
  for (int k = 0; k < 64; ++k) {
    if (!open(k / 8, k % 8)) continue;
    for (const auto& d : SG::DIRS) {
      const int to = land(k, d);
      if (to >= 0) from[to].push_back(k);
    }
  }
  std::uint64_t good = 0;
  std::vector<int> stack;
  for (const auto& d : SG::DIRS) {
    const int c = Next->c + d[0], r = Next->r + d[1];
    if (!open(c, r)) continue;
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
  return (region & ~good) == 0;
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
