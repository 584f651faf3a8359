// The whole state of the turn-based stealth rules: campaign position, the current room's board, its
// counters and outcome, and the events of the last command. The screen owns one and sends it commands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/stealth/stealth_data.h"
#include "core/stealth/stealth_types.h"

namespace Tessivar::Core {

// Fewest-step distances by cell key c * 8 + r; -1 marks a cell that was not reached.
struct StealthDist {
  std::array<std::int8_t, 64> d;
  StealthDist() { d.fill(-1); }
  bool Has(int key) const { return d[key] >= 0; }
};

class StealthState {
 public:
  explicit StealthState(IRng& random);

  IRng* rng;
  StealthScore SC;
  StealthTuning TU;
  StealthCamp Camp;
  const Building* B = nullptr;  // a row of the static building table
  int RoomNo = 0;
  RoomPlan Plan;
  OpKind Op = OpKind::Sweep;
  std::string RoomName;
  std::optional<SPt> Entry;
  std::optional<SPt> Next;
  std::optional<SPt> Escape;
  int agC = 0, agR = 0;
  int agDir = 0;
  std::vector<SThief> Thieves;
  std::vector<SPt> Obstacles;
  std::vector<SPt> Hides;
  std::vector<SPt> Portals;
  std::vector<SPt> Rocks;
  std::vector<SPt> Traps;
  std::vector<SBomb> Bombs;
  std::vector<SCam> Cams;
  std::vector<SBelt> Belts;
  std::vector<SIce> Ice;
  std::vector<SPt> Smoke;
  std::vector<int> smokeTtl;  // parallel to Smoke
  int RockLeft = 0, TrapLeft = 0, IceLeft = 0, BombLeft = 0;
  int Sup0Rocks = 0, Sup0Traps = 0, Sup0Ice = 0, Sup0Bombs = 0;
  std::string Weapon = "gun";
  int Score = 0;
  int Turns = 0;
  int TurnLimit = 0;
  int Total = 0;
  int Escaped = 0;
  bool HasLoot = false;
  bool LootGone = false;
  bool TargetGone = false;
  bool EverAlert = false;
  bool EverFired = false;
  bool Cleared = false;
  bool Ghost = false, Silent = false;
  std::optional<std::string> Over;  // "clear" or "fail" once the room has ended
  std::vector<SEv> Events;

  // Board queries.
  int RoomIndex() const { return Camp.b * 10 + Camp.room; }
  bool Unlocked(const StealthWeapon& w) const { return RoomIndex() >= w.unlock; }
  static bool InGrid(int c, int r) { return c >= 0 && c < SG::N && r >= 0 && r < SG::N; }
  bool ObstacleAt(int c, int r) const;
  bool IceAt(int c, int r) const;
  const SBomb* BombAt(int c, int r) const;
  bool Solid(int c, int r) const;
  bool SmokeAt(int c, int r) const;
  bool HideAt(int c, int r) const;
  bool AgentHidden() const { return HideAt(agC, agR); }
  const SThief* ThiefAt(int c, int r) const;
  SThief* ThiefAt(int c, int r);
  int PortalAt(int c, int r) const;
  const SBelt* BeltAt(int r) const;
  const SPt* TrapAt(int c, int r) const;
  bool IsDoor(int c, int r) const;
  bool PassThief(int c, int r) const;
  bool CanDodge(const SThief& t) const;
  static bool Same(const std::optional<SPt>& p, int c, int r) { return p && p->c == c && p->r == r; }
  static int Manh(int ac, int ar, int bc, int br);
  // Orthogonal steps through cells that are not solid and not refused; the start is never tested.
  StealthDist Bfs(int sc, int sr, const std::function<bool(int, int)>& extraBlock = nullptr) const;
  static std::optional<int> D(const StealthDist& m, int c, int r);

  // Room generation.
  void NewRoom(int bi, int room);
  bool Valid() const;

  // Turns.
  void Act(std::string_view a);
  void RoomSecured();
  std::vector<SPt> CamCells(const SCam& m) const;

  // The agent's tools, as the view shows them before a shot or a throw.
  std::vector<SPt> BeamCells() const;
  std::optional<SPt> RockLand() const;
  bool RockLures(const SThief& t, SPt land) const;

  // Thieves.
  void ThiefPhase();
  bool Sees(const SThief& t) const;
  std::vector<SPt> ViewCells(const SThief& t) const;
  bool Reachable(int c, int r) const;
  StealthDist Bfs2(int c, int r) const { return Bfs(c, r); }

  // Campaign.
  void ApplyPerks();
  bool AdvanceRoom();
  void RetryRoom();
  void TakePerk(std::string_view id);
  std::vector<StealthData::Perk> DrawPerks();

  // Exposed for the rules' own tests; the screen never calls these.
  int Rand(int n);
  bool EveryCellLeadsOut(int sc, int sr) const;

 private:
  void Ev(SEv e) { Events.push_back(std::move(e)); }
  void Ev(std::string t) { Events.emplace_back(std::move(t)); }
  void Ev(std::string t, int c, int r);

  bool TryGen(bool loose);
  void Finish(int bi);

  void CheckOp();
  void BombTick();
  bool AgentCanReachNext() const;
  void Capture(SThief t, std::string_view how);
  void EscapeThief(SThief t);
  bool CamSees(const SCam& m) const;
  void CamTick();

  bool TryMove(int d);
  void AgentEnter(int c, int r);
  bool ShieldBlocks(const SThief& t) const;
  void Fire();
  bool ThrowRock();
  bool TryPlace();

  void ThiefAct(SThief& t);
  void WanderOrInvestigate(SThief& t);
  void FleeOrHead(SThief& t);
  bool ThiefMoveTo(SThief& t, int c, int r, int d);
  bool ThiefEnter(SThief& t, int c, int r);
  static int DirIndex(int dc, int dr);
  void AlertThief(SThief& t, bool silent);
  void AlertNear(int c, int r, int range);
  void AlertAll();
  void SpawnSmoke(int c, int r);
  void CoolDown();
  SThief* FindThief(int id);
};

}  // namespace Tessivar::Core
