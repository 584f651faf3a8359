// A plain-minded player that goes through the whole campaign with commands alone: it shoots what it
// can line up, walks toward the nearest place to shoot from, leaves by the far door, takes a perk
// after every cleared room and plays a failed room again. It pays no heed to the operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>

#include "core/stealth/stealth_state.h"

namespace Tessivar::Core {
namespace {

constexpr std::array<const char*, 3> GUNS = {"gun", "laser", "shot"};

struct Shot {
  int dir = -1;
  const char* weapon = nullptr;
  int value = 0;
};

// The thieves a shot of the probe's armed weapon and facing would arrest, weighed by what they carry.
int ShotValue(const StealthState& probe) {
  int value = 0;
  for (const SPt& p : probe.BeamCells()) {
    const SThief* t = probe.ThiefAt(p.c, p.r);
    if (!t) continue;
    const bool shielded = t->type == ThiefType::Shield && SG::DIRS[t->dir][0] == -SG::DIRS[probe.agDir][0] &&
                          SG::DIRS[t->dir][1] == -SG::DIRS[probe.agDir][1];
    if (!shielded) value += 1 + (t->loot ? 4 : 0) + (t->target ? 8 : 0);
    if (probe.Weapon != "shot") break;
  }
  return value;
}

Shot BestShot(StealthState& probe, int c, int r) {
  Shot best;
  probe.agC = c;
  probe.agR = r;
  for (const char* w : GUNS) {
    bool open = false;
    for (const StealthWeapon& row : StealthData::WEAPONS())
      open = open || (row.id == w && probe.Unlocked(row));
    if (!open) continue;
    probe.Weapon = w;
    for (int d = 0; d < 4; ++d) {
      probe.agDir = d;
      const int v = ShotValue(probe);
      if (v > best.value) best = {d, w, v};
    }
  }
  return best;
}

// Where one step in direction d from (c, r) leaves the agent, as the rules move it; none when the step
// is refused or runs into a thief or the far door.
std::optional<SPt> Land(const StealthState& s, int c, int r, int d) {
  int nc = c + SG::DIRS[d][0], nr = r + SG::DIRS[d][1];
  if (!StealthState::InGrid(nc, nr) || s.Solid(nc, nr) || s.ThiefAt(nc, nr)) return std::nullopt;
  if (StealthState::Same(s.Next, nc, nr)) return std::nullopt;
  if (const int k = s.PortalAt(nc, nr); k >= 0 && s.Portals.size() == 2) {
    const SPt other = s.Portals[1 - k];
    if (!s.ThiefAt(other.c, other.r)) {
      nc = other.c;
      nr = other.r;
    }
  }
  if (const SBelt* belt = s.BeltAt(nr)) {
    const int bc = nc + belt->dir;
    if (StealthState::InGrid(bc, nr) && !s.Solid(bc, nr) && !s.ThiefAt(bc, nr)) nc = bc;
  }
  return SPt(nc, nr);
}

// The first direction of a shortest walk to a cell that `goal` accepts, or -1.
template <typename Goal>
int FirstStep(const StealthState& s, Goal goal) {
  std::array<int, 64> first;
  first.fill(-2);
  std::deque<int> queue = {s.agC * 8 + s.agR};
  first[queue.front()] = -1;
  while (!queue.empty()) {
    const int k = queue.front();
    queue.pop_front();
    if (first[k] >= 0 && goal(k / 8, k % 8)) return first[k];
    for (int d = 0; d < 4; ++d) {
      const std::optional<SPt> to = Land(s, k / 8, k % 8, d);
      if (!to) continue;
      const int nk = to->c * 8 + to->r;
      if (first[nk] != -2) continue;
      first[nk] = first[k] >= 0 ? first[k] : d;
      queue.push_back(nk);
    }
  }
  return -1;
}

void Step(StealthState& s, int d) {
  if (s.agDir != d) s.Act("dir:" + std::to_string(d));
  s.Act("dir:" + std::to_string(d));
}

// One command that passes a turn, or leaves the room.
void PlayTurn(StealthState& s, StealthState& probe) {
  if (s.Cleared) {
    for (int d = 0; d < 4; ++d) {
      if (StealthState::Same(s.Next, s.agC + SG::DIRS[d][0], s.agR + SG::DIRS[d][1])) return Step(s, d);
    }
    const int d =
        FirstStep(s, [&s](int c, int r) { return StealthState::Manh(c, r, s.Next->c, s.Next->r) == 1; });
    if (d >= 0) return Step(s, d);
    return s.Act("wait");
  }
  probe = s;
  const Shot here = BestShot(probe, s.agC, s.agR);
  if (here.value > 0) {
    s.Act(std::string("weapon:") + here.weapon);
    if (s.agDir != here.dir) s.Act("dir:" + std::to_string(here.dir));
    return s.Act("fire");
  }
  const int d = FirstStep(s, [&probe](int c, int r) { return BestShot(probe, c, r).value > 0; });
  if (d >= 0) return Step(s, d);
  s.Act("wait");
}

TEST(StealthPlayer, FinishesTheCampaign) {
  SeededRng rng(20240611);
  StealthState s(rng);
  StealthState probe = s;
  s.NewRoom(0, 0);
  int attempts = 1, cleared = 0, failedOps = 0;
  while (cleared < 100 && attempts < 2000) {
    for (int turn = 0; turn < 200 && !s.Over; ++turn) PlayTurn(s, probe);
    if (s.Over == "clear") {
      ++cleared;
      s.AdvanceRoom();
      const std::vector<StealthData::Perk> offer = s.DrawPerks();
      ASSERT_EQ(offer.size(), 3u);
      s.TakePerk(offer[0].id);
    } else {
      failedOps += !s.Events.empty() && s.Events.back().t == "opFail";
      s.RetryRoom();
    }
    if (s.Camp.b >= 10) break;
    s.NewRoom(s.Camp.b, s.Camp.room);
    ++attempts;
  }
  EXPECT_EQ(cleared, 100);
  EXPECT_EQ(s.Camp.b, 10);
  // It shoots in silent and ghost rooms too, so those fail until a retry draws another operation;
  // everything else should go through at the first try.
  EXPECT_LE(attempts - cleared - failedOps, 5);
  std::printf("campaign: %d rooms cleared in %d attempts (%d failed on the operation)\n", cleared, attempts,
              failedOps);
}

}  // namespace
}  // namespace Tessivar::Core
