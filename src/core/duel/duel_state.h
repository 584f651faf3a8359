// One duel room of the campaign and every rule that acts on it: generation, the thieves' tick and the
// world clocks, the shot, hits and bosses, items, shop, upgrades, wallet and the saved progress.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/beam/engine.h"
#include "core/duel/duel_data.h"
#include "core/duel/duel_types.h"
#include "core/random.h"
#include "core/store.h"

namespace Tessivar::Core {

class DuelState {
 public:
  // ---- records nested in the room ----
  struct IceWall {
    int c = 0, r = 0, ttl = 0;
  };
  struct Bomb {
    int c = 0, r = 0, ttl = 0;
  };
  struct Belt {
    int r = 0, dir = 1, c0 = 0, c1 = 7;
  };
  struct Package {
    int r = 0, c = 0, kind = 0;
    int id = 0;  // names it for the presentation
  };
  struct Gate {
    int c = 0, r = 0;
    Dir dir;
  };
  struct Shutter {
    int c = 0, r = 0, phase = 0;
  };
  struct ThrowResult {
    bool ok = false;
    int c = 0, r = 0;
    std::optional<std::string> fail;
  };
  struct Room {
    std::vector<Cell> walls;
    Cell start;
  };
  struct NpcForce {
    bool civ = false, sec = false;
  };
  struct CaptureOutcome {
    std::string msg;
    std::string btn;
    bool campaignDone = false;
    bool stageFinished = false;
    int stageBonus = 0;
  };

  enum class MirrorBlock : int {
    Ok = 0,
    RoundOver = 1,
    OutOfBoard = 2,
    Wall = 3,
    Ice = 4,
    Glass = 5,
    Shutter = 6,
    Corpse = 7,
    Leader = 8,
    Basket = 9,
    Thief = 10,
    Teleport = 11,
    Door = 12,
    Emitter = 13,
    MaxMirrors = 14,
    Blocker = 15,
    Prism = 16,
  };
  enum class BuyResult : int { Bought = 0, AlreadyOwned = 1, Locked = 2, NoMoney = 3 };
  enum class ShopResult : int { Bought = 0, NoMoney = 1, LimitReached = 2, BossNext = 3 };
  enum class ItemResult : int {
    Used = 0,
    NoMoney = 1,
    BadCell = 2,
    RoundOver = 3,
    NoStock = 4,
    BossRoom = 5
  };

  // ---- constants ----
  static constexpr int N = DuelData::N;
  static constexpr int RAPID_SHOTS = 10;
  static constexpr int BOMB_TTL = 2;
  static constexpr int BOMB_STUN = 3;
  static constexpr int TRAP_STUN = 2;
  static constexpr int EARLY_LANE_TICKS = 3;
  static constexpr double EV_MAX = 1.25;
  static constexpr double EV_MAX_ASSASSIN = 1.0;
  static constexpr int STEP_SLOW_MAX = 500;
  static constexpr double JITTER_BASE = 5.0;
  static constexpr int STOCK_MAX = 5;
  static constexpr std::array<Cell, 8> WALLS0 = {Cell{2, 4}, Cell{1, 5}, Cell{3, 5}, Cell{4, 6},
                                                 Cell{5, 4}, Cell{6, 6}, Cell{4, 2}, Cell{6, 3}};
  static constexpr Cell START{2, 5};
  static constexpr std::array<Color, 4> BEAMCYCLE = {'W', 'R', 'G', 'B'};

  DuelState(IRng& random, IStore& storage);

  // ---- endpoints and fixed room data ----
  Cell EMIT{0, 1};
  Dir EMIT_DIR = RIGHT;
  std::optional<Cell> EMIT2;
  std::optional<Dir> EMIT2_DIR;
  std::vector<Cell> doors{Cell{7, 6}};
  bool FixedEndpoints = false;
  Cell LEADER{6, 3};

  // ---- services, mode and the player's tools ----
  IRng* rng;
  IStore* store;
  std::string mode = "normal";
  int MMAX = 2;
  Cell BASKET{5, 5};
  int basketAngle = 0;
  RunState Run;
  std::string weapon = "pistol";
  Color beamColor = WHITE;

  // ---- room contents and shot state ----
  std::vector<ThiefPtr> robbers;
  std::vector<Cell> WALLS;
  PieceMap pm;
  bool over = false;
  std::optional<SimResult> lastSim;
  std::vector<Cell> traps;
  std::vector<IceWall> iceWalls;

  // ---- boss, weapon, items and challenge ----
  bool bossActive = false;
  bool bossFailed = false;
  int bossRetryLevel = 0;
  std::optional<std::string> bossFx;
  int bossWeaponIdx = -1;
  std::vector<Cell> bossTrail;
  double fireReadyAt = 0;
  bool rapidFire = false;
  int rapidLeft = 0;
  std::optional<ChallengeDef> CHAL;
  int rerollCount = 0;
  bool assassinMode = false;

  // ---- people and pieces ----
  std::vector<Cell> hostages;
  std::vector<Walker> civilians;
  std::vector<Walker> guards;
  std::vector<Cell> corpses;
  std::vector<Bomb> bombs;
  int shotgunLeft = 1;
  int tickNo = 0;
  std::vector<Belt> belts;
  std::vector<Package> packages;
  std::vector<Teleport> teleports;
  std::vector<Gate> oneways;
  std::optional<Cell> relic;
  bool relicTaken = false;
  ThiefPtr relicCarrier;
  bool relicRecovered = false;
  std::vector<Cell> fog;
  std::optional<Cell> fogCenter;
  double fogRadius = 0;
  std::bitset<64> fogLit;  // by r * 8 + c
  double fogLitUntil = 0;
  std::vector<Shutter> shutters;
  int shutterCounter = 0;
  std::vector<Cell> prisms;
  std::vector<Cell> blockers;
  std::vector<Cell> glass;
  std::string themeId = "museum";

  // ---- one-shot overrides for the next room ----
  std::optional<bool> ForceShield, ForceGate, ForceRelic, ForceColor, ForceReflect, ForceSplit, ForceFog,
      ForceShutter, ForceCham, ForceBlink, ForcePrism, ForceGlass, ForcePortal, ForceBlocker, ForceDual;
  std::optional<NpcForce> ForceNpc;
  bool ForceChalSet = false;
  std::optional<ChallengeDef> ForceChal;

  // ---- events and tuning ----
  std::vector<GameEvent> Events;
  int lvlRamp = 0;

  // ==== events, randomness and simple views ====
  std::vector<GameEvent> DrainEvents();
  static std::string Key(int c, int r) { return Engine::Key(c, r); }
  int RealCount() const;
  int Used() const { return pm.Count(); }
  bool DualEmit() const { return EMIT2.has_value() && EMIT2_DIR.has_value(); }
  Cell DOOR() const { return doors.empty() ? Cell{7, 6} : doors.front(); }
  bool ArtFx(std::string_view f) const;
  ThiefPtr ThiefAt(int c, int r) const;  // the first thief on the cell, or none

  // ==== board predicates; cells off the board answer false ====
  bool IsWall(int c, int r) const;
  bool IsIce(int c, int r) const;
  bool IsGuard(int c, int r) const;
  bool IsDoor(int c, int r) const;
  bool IsCorpse(int c, int r) const;
  bool IsGlassCell(int c, int r) const;
  bool IsFogCell(int c, int r) const;
  bool IsLeader(int c, int r) const;
  bool Blocked(int c, int r) const;
  bool ShutterClosedAt(int c, int r) const;
  const Gate* GateAt(int c, int r) const;
  bool CanPass(int fc, int fr, int tc, int tr) const;
  Cell Goal() const;
  DistMap Bfs(std::optional<Cell> g) const;

  // ==== saved run, campaign and wallet ====
  RunState LoadRun() const;
  void SaveRun();
  void ResetRun();
  CampaignState Camp() const { return LoadCamp(); }
  CampaignState LoadCamp() const;
  void SaveCamp(const CampaignState& c);
  std::optional<std::string> TakeStory();
  int Money() const;
  void SetMoney(int v);
  void AddMoney(long long delta);  // saturating at 0 and the largest 32-bit integer
  std::vector<std::string> Owned() const;
  int MaxStage() const;
  void BumpMaxStage(int s);
  const StageDef& CurStage() const;
  int ReqOf(int s) const;
  std::string LevelName() const;
  int StageIdx() const;
  int StageRewardVal() const;
  int MmaxEff() const;
  int RunStepEff() const;
  int StepEff() const;

  // ==== room layout ====
  std::optional<Room> GenRoom();
  Room GenBasketRoom();
  std::optional<int> BfsDistW(const std::vector<Cell>& walls, int sc, int sr) const;
  bool OneShottable(const std::vector<Cell>& walls, Cell start) const;

  // ==== new room and modes ====
  void NewGame();
  void SetMode(std::string_view m);
  void BossRetryWithAd();

  // ==== the thieves' tick and a thief's step ====
  TickResult RobberTick();
  bool RobberStep(Thief& t, const std::vector<Beam>& beams);
  void BlinkThief(Thief& t);
  int Exposure(int c, int r) const;
  double Evasion() const;

  // ==== the room's smaller clocks ====
  void BeltTick();
  void ShutterTick();
  void ChamTick();
  void NpcTick();
  void SpinBasket();

  // ==== the shot ====
  bool FireAllowed(double nowMs) const;
  double CdMs(std::string_view w) const;
  std::string bossWeaponName() const;
  std::vector<Emitter> Emitters() const;
  Level BuildLevel() const;
  std::optional<FireResult> Fire(double nowMs);
  bool DestroyHitWalls(const std::vector<Beam>& beams);
  std::vector<ThiefPtr> Explode(const std::vector<Beam>& beams, int extraR, std::optional<int> fixedR);
  int PlaceIce(const std::vector<Beam>& beams);
  // Whether no further ice wall may stand, and how many thief steps a new one stands.
  bool IceFull() const { return iceWalls.size() >= DuelData::ICE_MAX; }
  int IceTtl() const { return Run.freeze + DuelData::ICE_STEPS; }
  static std::string COLORNAME(Color color);
  bool IsFogRevealed(int c, int r, double nowMs) const;
  std::optional<int> MinDistToGoal() const;

  // ==== player mirrors and beam colour ====
  void CycleBeamColor();
  MirrorBlock MirrorBlockAt(int c, int r) const;
  bool PlaceMirrorToggle(int c, int r);
  int MirrorsLeft() const { return MmaxEff() - Used(); }

  // ==== hits, bosses and clearing ====
  bool HitThief(const ThiefPtr& t, TickResult* tr, FireResult* fr);
  void SplitThief(const ThiefPtr& t, TickResult* tr, FireResult* fr);
  void SpawnMinion(const Thief& near, bool decoy);
  void BossVanish(Thief& t, int fogN);
  void BossFail();
  void DoCapture(TickResult* tr, FireResult* fr);
  CaptureOutcome CaptureThief();

  // ==== items, throws and shop ====
  int InvCount(std::string_view id) const;
  ShopResult BuyItemForNext(std::string_view id);
  bool ConsumeInv(std::string_view id);
  ItemResult UseItemAt(std::string_view id, int c, int r);
  ItemResult UseRapid();
  bool IsItemCell(int c, int r) const;
  bool NearDoor(int c, int r) const;
  BuyResult BuyWeapon(std::string_view id);
  bool SelectWeapon(std::string_view id);
  std::vector<const UpgradeDef*> DraftUpgrades();
  int RerollCost() const;
  bool Reroll();
  void ApplyUpgrade(const UpgradeDef& u);
  bool BossLockout() const { return mode == "normal" && bossActive; }
  bool NextIsBoss() const;
  Cell ThrowPreview(double dx, double dy) const;
  ThrowResult ThrowPlace(std::string_view kind, double dx, double dy, double nowMs);
  // Nothing in the game calls these two: whether a shot fired now would pass a player mirror or the
  // redirector, and laying one trap where a shot's beams end, away from the doors.
  bool TrapShotBlocked() const;
  int PlaceTraps(const std::vector<Beam>& beams, FireResult* fr);

 private:
  void Ev(std::string_view kind, int c, int r);
  int Rand(int n);
  template <typename T>
  std::vector<T> Shuffle(const std::vector<T>& a) {
    std::vector<T> b = a;
    for (std::size_t m = b.size(); m > 1;) {
      const int k = Rand(static_cast<int>(m));
      --m;
      std::swap(b[m], b[static_cast<std::size_t>(k)]);
    }
    return b;
  }
  ThiefPtr MakeThief(int c, int r);
  bool UnderThief(int c, int r) const { return ThiefAt(c, r) != nullptr; }
  bool IsPad(int c, int r) const;
  bool IsPerson(int c, int r) const;  // a hostage, civilian or guard
  bool ReachedGoal(const Thief& t, const DistMap& dm) const;
  bool AllReachable() const;  // every thief but the decoys can still walk to its goal
  void OpenWallet();          // 300 in a wallet that was never stored
  void SaveOwned(const std::vector<std::string>& owned);

  // Layout generation.
  void SetupEndpoints();
  void PlaceEmitters();
  void PlaceDoors();
  Cell RoomStart(bool bossRoom);
  std::vector<Cell> CoverWalls(Cell start, int k);
  std::optional<Cell> FarFromLeader() const;
  std::vector<ThiefPtr> MakeThieves(const Room& room, int count, bool boss, double shieldRate,
                                    int decoyCount);
  void AssignTargets();
  void BuildRoom();
  void RestartFinishedCampaign();
  Room LayOutRoom();
  void SetUpBoss(const CampaignState& camp, const StageDef& stage, bool normal);
  void DrawChallenge(bool normal);
  void PlaceThieves(const Room& room, const StageDef& stage, bool normal);
  void RollTraits(const StageDef& stage, bool normal);
  void ResetPlayState();

  // Room pieces.
  bool ChanceRoll(std::optional<bool>& force, double chance);
  std::vector<Cell> OpenCells();
  void SpawnNpcs();
  void GenBelts();
  void SpawnPortals();
  void SpawnGates();
  void SpawnRelic();
  void SpawnFog();
  void SpawnShutters();
  void SpawnPrisms();
  void SpawnBlockers();
  void SpawnGlass();

  // The shot's steps, in their order.
  int BurnCover(SimResult& sim);
  void LightFog(const std::bitset<64>& onPath, double nowMs);
  void HitLeaderOrHostage(FireResult& result, const std::bitset<64>& onPath);
  bool ShootWalkers(FireResult& result, const std::bitset<64>& onPath);
  int FellOnPath(std::vector<Walker>& walkers, const std::bitset<64>& onPath, std::string_view event);
  std::vector<ThiefPtr> BeamHits(const SimResult& sim) const;
  void ArtifactShot(const std::vector<Beam>& beams, std::vector<ThiefPtr>& hits, FireResult& result);
  void Missed(FireResult& result, const std::vector<Beam>& beams, bool guardShot);
  void Arrest(FireResult& result, const std::vector<ThiefPtr>& hits);

  // A boss's answer to a hit.
  void BossHit(Thief& t, TickResult* tr, FireResult* fr);
  std::string BossHelp(const Thief& boss, const std::string& stageId, int hpLeft);
  int LowerShutters(int target);

  // The thieves' tick, in its order.
  struct Arrivals {  // what the thieves' steps led to
    bool escaped = false;
    bool relic = false;  // one that got out carried the relic
    bool emitterDown = false;
  };
  void TickBombs(TickResult& result);
  void MeltIce();
  Arrivals MoveThieves();
  void WalkThief(Thief& t, Arrivals& arrivals);  // one step, a second in a frenzy
  void LeaveFogTrail(Cell left);                 // the warehouse boss's trail of its last five cells
  void ResolveGuardMeetings();
  void LetDecoysOut();
  void SpringTraps(TickResult& result);
  void EndOnArrivals(TickResult& result, const Arrivals& arrivals);
  void EmitterDown(TickResult& result, bool normal);
  void ThiefOut(TickResult& result, bool normal, bool relicMark);
  void GrabRelic(Thief& t);

  // The smaller clocks.
  void MoveWander(Cell& e, bool isGuardNpc);

  int nextThiefId_ = 1;
  int nextPieceId_ = 1;  // civilians, guards and packages
};

}  // namespace Tessivar::Core
