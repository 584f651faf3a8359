// The shot: the reload, the room as the beam engine sees it, and what a traced shot does to the room.
#include <algorithm>
#include <cstdlib>
#include <map>

#include "core/duel/duel_cells.h"
#include "core/duel/duel_state.h"
#include "core/duel/duel_status.h"
#include "core/text/loc.h"

namespace Tessivar::Core {

using DuelCells::Index;
using DuelCells::OnBoard;
using DuelCells::PathCells;
using DuelStatus::GREEN;
using DuelStatus::RED;

namespace {

// The board test comes first because the cell is used as an index into the bitset; a cell off the
// board counts as not touched.
bool OnPath(const std::bitset<64>& path, Cell p) { return OnBoard(p) && path[Index(p)]; }

}  // namespace

// The reload holds back shots in the normal mode only; in the others this is true whatever the
// time.
bool DuelState::FireAllowed(double nowMs) const { return mode != "normal" || nowMs >= fireReadyAt; }

// The rapid module returns its fixed time before stage and weapon are looked at. Otherwise the
// base is multiplied by the weapon's factor: the heavy gun at stage index 3 in the normal mode
// waits (2000 + 3 * 111) * 1.45 = 3382.85 ms.
double DuelState::CdMs(std::string_view w) const {
  using namespace DuelData;
  if (rapidFire && !bossActive) return RAPID_RELOAD_MS;
  const double base = mode == "normal" ? RELOAD_BASE_MS + RELOAD_STAGE_MS * StageIdx() : RELOAD_BASE_MS;
  double factor = 1;
  if (w == "shotgun") {
    factor = SHOTGUN_RELOAD;
  } else if (w == "heavy") {
    factor = HEAVY_RELOAD;
  } else if (w == "artifact") {
    factor = bossFx && (*bossFx == "rapid" || *bossFx == "all") ? ARTIFACT_RAPID_RELOAD : ARTIFACT_RELOAD;
  }
  return base * factor;
}

std::string DuelState::bossWeaponName() const {
  // Needed because BossWeaponOf clamps: a negative index would otherwise give the first boss's
  // weapon.
  if (bossWeaponIdx < 0) return "";
  return DuelData::BossWeaponOf(bossWeaponIdx).name();
}

std::string DuelState::COLORNAME(Color color) {
  // The colour is itself a character, so 'R' makes the key "color.R"; the closing zero ends the
  // string.
  const char key[] = {'c', 'o', 'l', 'o', 'r', '.', color, '\0'};
  return Loc::T(key);
}

std::vector<Emitter> DuelState::Emitters() const {
  std::vector<Emitter> out;
  if (weapon == "shotgun") {
    // The firing direction turned by a quarter: (1, 0) gives (0, 1), so the three muzzles stand
    // side by side across the shot. Those off the board are left out, so an emitter in a corner
    // fires two beams.
    const Dir side{-EMIT_DIR.dy, EMIT_DIR.dx};
    for (int k = -1; k <= 1; ++k) {
      const Cell at{EMIT.c + k * side.dx, EMIT.r + k * side.dy};
      if (OnBoard(at)) out.push_back({.c = at.c, .r = at.r, .dir = EMIT_DIR, .color = beamColor});
    }
    return out;
  }
  out.push_back({.c = EMIT.c, .r = EMIT.r, .dir = EMIT_DIR, .color = beamColor});
  // DualEmit() must be true only when both the second emitter's cell and its direction are set,
  // since both are dereferenced here.
  if (DualEmit()) out.push_back({.c = EMIT2->c, .r = EMIT2->r, .dir = *EMIT2_DIR, .color = beamColor});
  return out;
}

// Builds a fresh copy of the room for each trace from the current weapon, effects and positions.
// Anything that changes one of these has to happen before the call, or the beams are traced
// through the old room.
Level DuelState::BuildLevel() const {
  Level level;
  level.n = N;
  level.walls = WALLS;
  // Packages and guards become walls in the engine's copy only. WALLS itself does not hold them,
  // so DestroyHitWalls cannot remove them.
  for (const Package& p : packages) level.walls.push_back({p.c, p.r});
  for (Cell g : guards) level.walls.push_back(g);
  for (const Shutter& s : shutters) {
    if (ShutterClosedAt(s.c, s.r)) level.walls.push_back({s.c, s.r});
  }
  // With the guardian effect the engine is told of neither hostages nor leader, so beams are not
  // stopped or reported because of them.
  if (!ArtFx("guardian")) {
    level.hostages = hostages;
    if (assassinMode) level.hostages.push_back(LEADER);
  }
  level.emitters = Emitters();
  const bool noColor = ArtFx("spectrum");
  const bool noMirror = ArtFx("reflect");
  // Thieves go in by their order in robbers; BeamHits later uses the engine's indices to find them
  // again.
  for (const ThiefPtr& t : robbers) {
    level.robbers.push_back({.c = t->c,
                             .r = t->r,
                             .shield = t->shield,
                             .color = noColor ? WHITE : t->color,
                             .mirror = noMirror ? Side::None : t->mirror});
  }
  level.redirects = {
      {.c = BASKET.c, .r = BASKET.r, .dir = DuelData::DIRS[static_cast<std::size_t>(basketAngle & 3)]}};
  level.pierce = weapon == "artifact";
  for (Cell b : blockers) level.fixedMirrors.push_back({.c = b.c, .r = b.r, .type = 'B'});
  level.teleports = teleports;
  level.prisms = prisms;
  return level;
}

bool DuelState::DestroyHitWalls(const std::vector<Beam>& beams) {
  const std::bitset<64> hit = PathCells(beams);
  const std::size_t before = WALLS.size();
  std::erase_if(WALLS, [&hit](Cell w) { return OnBoard(w) && hit[Index(w)]; });
  return WALLS.size() < before;
}

std::vector<ThiefPtr> DuelState::Explode(const std::vector<Beam>& beams, int extraR,
                                         std::optional<int> fixedR) {
  std::vector<ThiefPtr> caught;
  for (const Beam& b : beams) {
    // A beam may leave the board, so the path is searched backwards for its last cell on it; a
    // path with none makes no blast.
    const auto last = std::find_if(b.path.rbegin(), b.path.rend(), [](Cell p) { return OnBoard(p); });
    if (last == b.path.rend()) continue;
    const Cell at = *last;
    Ev("blast", at.c, at.r);
    // A fixed radius replaces the run's blast radius altogether. Radius 1 covers 3 by 3 cells and
    // 2 covers 5 by 5; a negative one leaves just the event.
    const int R = fixedR ? *fixedR : Run.blastR + extraR;
    if (R < 0) continue;
    for (int dc = -R; dc <= R; ++dc) {
      for (int dr = -R; dr <= R; ++dr) {
        const Cell p{at.c + dc, at.r + dr};
        std::erase(WALLS, p);
        for (const ThiefPtr& t : robbers) {
          // Blasts of several beams can overlap, so a thief already caught is not listed again.
          if (t->cell() == p && std::find(caught.begin(), caught.end(), t) == caught.end())
            caught.push_back(t);
        }
      }
    }
  }
  return caught;
}

int DuelState::PlaceIce(const std::vector<Beam>& beams) {
  if (IceFull()) return 0;
  const int ttl = IceTtl();
  int placed = 0;
  for (const Beam& b : beams) {
    // Walks back from the beam's end to the last cell that can hold ice, so a beam that ends in a
    // wall freezes the free cell before it.
    const auto spot = std::find_if(b.path.rbegin(), b.path.rend(), [this](Cell p) {
      return OnBoard(p) && !IsWall(p.c, p.r) && !(p == EMIT) && !UnderThief(p.c, p.r) && !IsDoor(p.c, p.r) &&
             !(p == BASKET);
    });
    if (spot == b.path.rend()) continue;
    const auto existing = std::find_if(iceWalls.begin(), iceWalls.end(),
                                       [&](const IceWall& w) { return w.c == spot->c && w.r == spot->r; });
    if (existing != iceWalls.end()) {
      // Ice already standing there gets its full time again instead of a second wall. It counts as
      // placed, but sends no event.
      existing->ttl = ttl;
    } else {
      iceWalls.push_back({.c = spot->c, .r = spot->r, .ttl = ttl});
      Ev("ice", spot->c, spot->r);
    }
    ++placed;
  }
  return placed;
}

bool DuelState::IsFogRevealed(int c, int r, double nowMs) const {
  return nowMs < fogLitUntil && OnBoard({c, r}) && fogLit[Index({c, r})];
}

// One distance map serves all the thieves. Thieves without a distance in it are passed over, so
// the result is empty both when there are no thieves and when none has a distance.
std::optional<int> DuelState::MinDistToGoal() const {
  if (robbers.empty()) return std::nullopt;
  const DistMap dm = Bfs(std::nullopt);
  std::optional<int> best;
  for (const ThiefPtr& t : robbers) {
    if (const auto d = dm.Get(t->c, t->r); d && (!best || *d < *best)) best = d;
  }
  return best;
}

// Refused shots return empty and change nothing. An accepted one spends its charge and starts the
// reload before the trace, so these are paid whatever the beams hit.
std::optional<FireResult> DuelState::Fire(double nowMs) {
  const bool normal = mode == "normal";
  if (over || !FireAllowed(nowMs)) return std::nullopt;
  if (normal && weapon == "shotgun") {
    if (shotgunLeft < 1) return std::nullopt;
    --shotgunLeft;
  }
  // Kept because the weapon may fall back to the pistol further down, while the rest of the shot
  // still goes by the gun that fired.
  const std::string shotWeapon = weapon;
  if (normal && rapidFire && !bossActive) {
    if (--rapidLeft <= 0) {
      rapidLeft = 0;
      rapidFire = false;
    }
  }
  // Comes after the rapid count, so the shot that uses the last rapid charge is followed by the
  // ordinary reload, not the short one.
  if (normal) fireReadyAt = nowMs + CdMs(shotWeapon);

  SimResult sim = Engine::Simulate(BuildLevel(), pm, 0);
  // Must wait until the trace is done: BuildLevel reads the weapon, and switching earlier would
  // fire the last shell as a single beam.
  if (shotWeapon == "shotgun" && normal && shotgunLeft == 0) weapon = "pistol";
  const int burned = shotWeapon == "heavy" ? BurnCover(sim) : 0;

  // Stored after BurnCover, which replaces the trace, so the beams kept here are those that passed
  // the burned cover.
  lastSim = sim;
  FireResult result;
  result.sim = sim;
  const std::vector<Beam>& beams = sim.beams;
  const std::bitset<64> onPath = PathCells(beams);
  LightFog(onPath, nowMs);
  // A hit on the leader or a hostage ends the shot here: walkers, walls and thieves are left
  // untouched. The smoke is lit already, since that happens for every shot.
  if (sim.hitHost) {
    HitLeaderOrHostage(result, onPath);
    return result;
  }
  const bool guardShot = ShootWalkers(result, onPath);

  // The heavy gun has removed its cover in BurnCover, so the wall that finally stops it stays.
  result.broke = shotWeapon == "heavy" ? burned > 0 : DestroyHitWalls(beams);
  if (ArtFx("euv") && !shutters.empty()) {
    const std::size_t before = shutters.size();
    std::erase_if(shutters, [&](const Shutter& s) { return OnPath(onPath, {s.c, s.r}); });
    if (shutters.size() < before) result.broke = true;
  }

  std::vector<ThiefPtr> hits = BeamHits(sim);
  // Has to run before the empty test, because the wide effect may add thieves to the hits.
  if (shotWeapon == "artifact") ArtifactShot(beams, hits, result);
  if (hits.empty()) {
    Missed(result, beams, guardShot);
    return result;
  }
  Arrest(result, hits);
  return result;
}

// The heavy gun burns through up to two cover walls on the beams' way, tracing the shot again after
// each pass; how many it burned.
int DuelState::BurnCover(SimResult& sim) {
  // Counts over all passes. If the first trace meets one wall, it is burned and the shot traced
  // again; a wall behind it is then the second, and the loop ends at HEAVY_BURN.
  int burned = 0;
  while (burned < DuelData::HEAVY_BURN) {
    std::vector<Cell> cover;
    for (const Beam& b : sim.beams) {
      for (Cell p : b.path) {
        if (IsWall(p.c, p.r) && std::find(cover.begin(), cover.end(), p) == cover.end()) cover.push_back(p);
      }
    }
    if (cover.empty()) break;
    const std::size_t take =
        std::min<std::size_t>(cover.size(), static_cast<std::size_t>(DuelData::HEAVY_BURN - burned));
    for (std::size_t i = 0; i < take; ++i) {
      std::erase(WALLS, cover[i]);
      Ev("blast", cover[i].c, cover[i].r);
      ++burned;
    }
    // The new trace is what lets the shot reach thieves behind the burned cover; the caller's
    // result is overwritten with it.
    sim = Engine::Simulate(BuildLevel(), pm, 0);
  }
  return burned;
}

void DuelState::LightFog(const std::bitset<64>& onPath, double nowMs) {
  if (fog.empty()) return;
  // Each shot replaces the lit cells of the one before, so two shots do not add up.
  fogLit.reset();
  const bool cargo = ArtFx("cargo");
  for (Cell f : fog) {
    // The cargo effect skips the path test and lights all the smoke, so the board test is still
    // needed before indexing.
    if ((cargo || OnPath(onPath, f)) && OnBoard(f)) fogLit[Index(f)] = true;
  }
  fogLitUntil = nowMs + (cargo ? DuelData::FOG_LIT_CARGO_MS : DuelData::FOG_LIT_MS);
}

// A beam on the leader costs a fine; one through a hostage also ends the room.
void DuelState::HitLeaderOrHostage(FireResult& result, const std::bitset<64>& onPath) {
  result.hitHost = true;
  // The engine reports one flag for both cases, so the path is compared with the hostages to tell
  // them apart.
  if (std::any_of(hostages.begin(), hostages.end(), [&onPath](Cell h) { return OnPath(onPath, h); })) {
    result.hostageDown = true;
    over = true;
    if (bossActive) BossFail();
    // A wallet of 120 pays 120, not 200, so the fine never takes it below zero; the result keeps
    // what was really paid.
    result.hostFine = std::min(Money(), DuelData::HOSTAGE_FINE);
    AddMoney(-result.hostFine);
    result.status = Loc::T(bossActive ? "st.hostage.boss" : "st.hostage", {result.hostFine});
  } else {
    result.hostFine = std::min(Money(), DuelData::LEADER_FINE);
    AddMoney(-result.hostFine);
    result.status = Loc::T("st.leader.risk", {result.hostFine});
  }
  result.statusColor = std::string(RED);
}

// Guards, and civilians unless the guardian artifact shields them, fall where a beam passes, each
// with its fine; whether a guard was shot.
bool DuelState::ShootWalkers(FireResult& result, const std::bitset<64>& onPath) {
  result.guardsKilled = FellOnPath(guards, onPath, "guardShot");
  const bool guardShot = result.guardsKilled > 0;
  if (guardShot) {
    // The product is made in long long so that it cannot overflow; the smaller of it and the
    // wallet fits an int again. Two guards cost 300, but a wallet of 250 pays 250.
    result.guardFine = static_cast<int>(
        std::min<long long>(Money(), static_cast<long long>(DuelData::GUARD_FINE) * result.guardsKilled));
    AddMoney(-result.guardFine);
  }
  if (!ArtFx("guardian")) {
    result.civKilled = FellOnPath(civilians, onPath, "civDown");
    if (result.civKilled > 0) {
      // Taken from what the guards' fine has left: with 200 in the wallet, one guard costs 150 and
      // one civilian then only 50.
      result.civFine = static_cast<int>(
          std::min<long long>(Money(), static_cast<long long>(DuelData::CIVILIAN_FINE) * result.civKilled));
      AddMoney(-result.civFine);
    }
  }
  return guardShot;
}

int DuelState::FellOnPath(std::vector<Walker>& walkers, const std::bitset<64>& onPath,
                          std::string_view event) {
  int fallen = 0;
  // The index moves on only when nobody is erased, because erasing slides the next walker into the
  // same place.
  for (std::size_t i = 0; i < walkers.size();) {
    const Cell p = walkers[i];
    if (!OnPath(onPath, p)) {
      ++i;
      continue;
    }
    walkers.erase(walkers.begin() + static_cast<std::ptrdiff_t>(i));
    corpses.push_back(p);
    Ev(event, p.c, p.r);
    ++fallen;
  }
  return fallen;
}

// The thieves the engine reports killed, each once, in the room's order.
std::vector<ThiefPtr> DuelState::BeamHits(const SimResult& sim) const {
  std::vector<ThiefPtr> hits;
  for (int i = 0; i < static_cast<int>(sim.killed.size()); ++i) {
    // The indices are those of BuildLevel, so robbers must not be reordered or shortened between
    // the trace and this call.
    if (!sim.Killed(i) || i >= static_cast<int>(robbers.size())) continue;
    const ThiefPtr& t = robbers[static_cast<std::size_t>(i)];
    if (std::find(hits.begin(), hits.end(), t) == hits.end()) hits.push_back(t);
  }
  return hits;
}

// The artifact's blast around the beams' ends; with the wide effect it also takes every thief but the
// boss that stands next to one it hit.
void DuelState::ArtifactShot(const std::vector<Beam>& beams, std::vector<ThiefPtr>& hits,
                             FireResult& result) {
  Explode(beams, 0, ArtFx("blast") ? 2 : 1);
  result.broke = true;
  if (!ArtFx("wide")) return;
  const std::vector<ThiefPtr> all = robbers;
  for (const ThiefPtr& t : all) {
    if (t->boss || std::find(hits.begin(), hits.end(), t) != hits.end()) continue;
    // Beside includes the diagonals: both the column and the row may differ by at most 1.
    const bool beside = std::any_of(hits.begin(), hits.end(), [&t](const ThiefPtr& h) {
      return std::abs(h->c - t->c) <= 1 && std::abs(h->r - t->r) <= 1;
    });
    if (beside) hits.push_back(t);
  }
}

// A shot that hit no thief: ice where the beams end if the run has it, then the reason it missed.
void DuelState::Missed(FireResult& result, const std::vector<Beam>& beams, bool guardShot) {
  if (!guardShot && Run.autoIce > 0) result.iced = PlaceIce(beams);
  // The colour and mirror reasons are sought only when there is neither ice nor a guard's fine to
  // report.
  if (result.iced == 0 && result.guardFine == 0) {
    std::map<Cell, Color> colourAt;
    for (const Beam& b : beams) {
      // Where beams cross, the later beam's colour replaces the earlier one.
      for (Cell p : b.path) colourAt[p] = b.color;
    }
    for (const ThiefPtr& t : robbers) {
      if (t->decoy) continue;
      const auto at = colourAt.find(t->cell());
      if (at == colourAt.end()) continue;
      // A green beam over a red thief records red, the colour that was needed. White thieves never
      // set this, as they ask for no colour.
      if (t->color != WHITE && at->second != t->color) result.colorMiss = t->color;
      if (t->mirror != Side::None) result.reflectMiss = true;
    }
  }
  // The first reason that applies gives the status: fines come before colour, mirror and ice, and
  // a broken wall or a plain miss comes last.
  if (result.guardFine >= 1) {
    result.status = Loc::T("st.guarddead", {result.guardFine});
    result.statusColor = std::string(RED);
  } else if (result.civFine >= 1) {
    result.status = Loc::T("st.civdead", {result.civFine});
    result.statusColor = std::string(RED);
  } else if (result.colorMiss) {
    result.status = Loc::T("st.colormiss", {COLORNAME(*result.colorMiss)});
    result.statusColor = "#ffb454";
  } else if (result.reflectMiss) {
    result.status = Loc::T("st.reflectmiss");
    result.statusColor = "#cbeeff";
  } else if (result.iced >= 1) {
    result.status = Loc::T("st.icewall");
    result.statusColor = "#7dd3fc";
  } else {
    result.status = Loc::T(result.broke ? "st.broke" : "st.miss");
    result.statusColor = "#f0a53a";
  }
}

void DuelState::Arrest(FireResult& result, const std::vector<ThiefPtr>& hits) {
  for (const ThiefPtr& t : hits) {
    // HitThief decides whether the hit is a capture, so a thief can be hit without being counted.
    if (HitThief(t, nullptr, &result)) ++result.capturedNow;
  }
  // Once no real thief is left, DoCapture takes over the result, and the status for a partial
  // capture below is not written.
  if (RealCount() == 0) {
    DoCapture(nullptr, &result);
    return;
  }
  if (result.capturedNow == 0) return;
  // Fines from the same shot are put before the capture text, since this one line is all the
  // status has room to report.
  std::string status;
  if (result.guardFine >= 1) status += Loc::T("st.guarddead.short", {result.guardFine});
  if (result.civFine >= 1) status += Loc::T("st.civdead.short", {result.civFine});
  status += Loc::T("st.capture.more", {RealCount()});
  result.status = status;
  result.statusColor = std::string(GREEN);
}

}  // namespace Tessivar::Core
