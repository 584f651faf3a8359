/*
 * Plays the campaign without a person. DuelPlayer opens a room, may buy and use an item, then
 * searches for the best mirrors and colour, lays them by taps and fires, and finally takes a card
 * or a boss retry depending on how the campaign moved. RulesActions turns those calls into calls
 * on DuelState and runs the room's clocks frame by frame. Time exists only as nowMs_, which
 * waiting advances, so minutes of play pass as fast as the code runs.
 */
#include "duel_player.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace Tessivar::Core::DuelTest {

namespace {

constexpr double FRAME_MS = 1000.0 / 60.0;
constexpr double ROOM_MS_MAX = 180000;  // a room that runs this long counts as stuck

// Beam paths can hold cells outside the board, and those must not be offered as places for a
// mirror.
bool OnBoard(Cell c) { return c.c >= 0 && c.c < 8 && c.r >= 0 && c.r < 8; }

template <typename List, typename T>
bool Holds(const List& list, T p) {
  return std::find(list.begin(), list.end(), p) != list.end();
}

// Cards in the order this player wants them; the curses come last.
int CardRank(std::string_view key) {
  constexpr std::string_view ORDER[] = {
      "up.mirror2",  "up.mirror1",    "up.slowbig",     "up.slow",          "up.reward2x",
      "up.bonus100", "up.autoice",    "up.cash500",     "up.reward50",      "up.freeze",
      "up.cash200",  "up.curse.rush", "up.curse.rush2", "up.curse.mirror1", "up.curse.mirror2"};
  for (std::size_t i = 0; i < std::size(ORDER); ++i) {
    if (ORDER[i] == key) return static_cast<int>(i);
  }
  // An unlisted card ranks behind even the curses, so it is taken only when nothing known is on
  // offer.
  return 99;
}

}  // namespace

RulesActions::RulesActions(IRng& rng, IStore& store) : state(rng, store) {}

void RulesActions::NewRoom() {
  state.NewGame();
  state.TakeStory();
  state.DrainEvents();
  // The clocks start afresh with each room, while nowMs_ runs on through the whole campaign.
  clocks_.Reset();
  if (afterEach) afterEach(state);
}

bool RulesActions::Fire() {
  // A refused press changes nothing and skips afterEach.
  if (state.over || !state.FireAllowed(nowMs_)) return false;
  const bool resolved = state.Fire(nowMs_).has_value();
  state.DrainEvents();
  if (afterEach) afterEach(state);
  return resolved;
}

void RulesActions::Wait(double ms) {
  // Waiting 40 ms makes two full frames and one of about 6.7 ms. It stops early when the room
  // ends, so less time may pass than was asked for.
  for (double left = ms; left > 0 && !state.over; left -= FRAME_MS) Frame(std::min(left, FRAME_MS));
}

// A frame of the game's loop: the rules' time, and the room's clocks while the room goes on.
void RulesActions::Frame(double ms) {
  nowMs_ += ms;
  if (state.over) return;
  const auto walked = [this] { state.DrainEvents(); };
  const auto stepped = [this](const TickResult&) { state.DrainEvents(); };
  clocks_.Step(state, static_cast<float>(ms), walked, stepped);
  if (afterEach) afterEach(state);
}

PlayReport DuelPlayer::PlayCampaign(int maxAttempts) {
  PlayReport report;
  while (report.attempts < maxAttempts) {
    act_.NewRoom();
    ++report.attempts;
    // A copy, since the room about to be played changes the campaign it is compared with.
    const CampaignState before = act_.View().Camp();
    Shop(report);
    PlayRoom(report);
    const CampaignState after = act_.View().Camp();
    // The level is compared only within the same stage, because a new stage starts again at a
    // lower level.
    const bool cleared = after.done || after.stage > before.stage ||
                         (after.stage == before.stage && after.level > before.level);
    if (cleared) {
      if (after.done) {
        report.finished = true;
        return report;
      }
      PickCard(report);
    } else if (act_.View().bossFailed) {
      // The retry must come before the loop opens the next room, so that the boss's level is the
      // one opened.
      act_.RetryBoss();
      ++report.bossRetries;
    }
  }
  return report;
}

void DuelPlayer::Shop(PlayReport& report) {
  const DuelState& s = act_.View();
  // Nothing can be bought for a boss room, and this player saves its money in the first three
  // stages.
  if (s.NextIsBoss() || s.StageIdx() < 3) return;
  if (s.InvCount("rapid") == 0 && s.Money() >= 1100 && act_.Buy("rapid") == DuelState::ShopResult::Bought) {
    ++report.itemsBought;
  }
  if (s.InvCount("rapid") > 0 && s.RealCount() > 1) act_.UseRapid();
}

void DuelPlayer::PlayRoom(PlayReport& report) {
  const double start = act_.Now();
  std::string searched;
  std::optional<Shot> plan;
  while (!act_.View().over && act_.Now() - start < ROOM_MS_MAX) {
    const std::string sig = Signature();
    if (sig != searched) {
      plan = BestShot();
      searched = sig;
    }
    if (plan && act_.View().FireAllowed(act_.Now())) {
      Aim(*plan);
      if (act_.Fire()) ++report.shots;
      // Forgetting the signature forces a new search after a shot, even if the signature came out
      // the same.
      searched.clear();
      continue;
    }
    // Without a plan or while reloading, one frame passes, and the search runs again only if
    // something moved.
    act_.Wait(FRAME_MS);
  }
}

// Everything a shot depends on; the search runs again only when it changes.
std::string DuelPlayer::Signature() const {
  const DuelState& s = act_.View();
  std::ostringstream out;
  for (const ThiefPtr& t : s.robbers) out << t->id << ':' << t->c << ',' << t->r << t->color << ' ';
  out << '|' << s.basketAngle << '|' << s.shutterCounter << '|' << s.WALLS.size() << '|' << s.shutters.size();
  for (const auto& p : s.packages) out << p.c << ',' << p.r << ' ';
  for (Cell g : s.guards) out << g.c << ',' << g.r << ' ';
  for (Cell g : s.civilians) out << g.c << ',' << g.r << ' ';
  for (const auto& i : s.iceWalls) out << i.c << ',' << i.r << ' ';
  return out.str();
}

std::optional<DuelPlayer::Shot> DuelPlayer::BestShot() const {
  const DuelState& s = act_.View();
  Level level = s.BuildLevel();
  const int most = s.MmaxEff();
  auto usable = [&s](Cell p) {
    const auto why = s.MirrorBlockAt(p.c, p.r);
    // A full count of mirrors is no obstacle, since each trial starts with none and Aim takes the
    // old ones away before laying the new.
    return why == DuelState::MirrorBlock::Ok || why == DuelState::MirrorBlock::MaxMirrors;
  };
  std::vector<Color> colours = {WHITE};
  for (const ThiefPtr& t : s.robbers) {
    if (t->color != WHITE && !Holds(colours, t->color)) colours.push_back(t->color);
  }

  std::optional<Shot> best;
  auto consider = [&](const PieceMap& pm, Color colour, const SimResult& sim) {
    // A hostage on the beam ends the room, so no number of kills makes up for it.
    if (sim.hitHost) return;
    int kills = 0, fines = 0;
    for (std::size_t i = 0; i < s.robbers.size(); ++i) {
      if (sim.Killed(static_cast<int>(i)) && !s.robbers[i]->decoy) ++kills;
    }
    int opened = 0;
    for (const Beam& b : sim.beams) {
      for (Cell p : b.path) {
        if (Holds(s.guards, p)) fines += 60;
        if (Holds(s.civilians, p)) fines += 40;
        if (kills == 0 && s.IsWall(p.c, p.r)) {
          // Cover that a shot breaks opens lines for the next one; the nearer a thief, the better.
          int near = 99;
          for (const ThiefPtr& t : s.robbers) {
            if (!t->decoy) near = std::min(near, std::abs(t->c - p.c) + std::abs(t->r - p.r));
          }
          opened = std::max(opened, 10 - near);
        }
      }
    }
    // One thief taken through one guard with two mirrors scores 100 - 60 - 2 = 38. Without a kill,
    // breaking cover two steps from a thief scores 10 - 2 = 8, less fines and mirrors.
    const int score = kills > 0 ? 100 * kills - fines - pm.Count() : opened - fines - pm.Count();
    // A plan must score above 0, or waiting is better. On a tie the earlier plan stays.
    if (score <= 0 || (best && best->score >= score)) return;
    best = Shot{.pm = pm, .color = colour, .kills = kills, .score = score};
  };
  auto pathCells = [&](const SimResult& sim) {
    std::vector<Cell> cells;
    for (const Beam& b : sim.beams) {
      for (Cell p : b.path) {
        if (OnBoard(p) && !Holds(cells, p) && usable(p)) cells.push_back(p);
      }
    }
    return cells;
  };
  for (Color colour : colours) {
    for (Emitter& e : level.emitters) e.color = colour;
    const PieceMap none;
    const SimResult sim0 = Engine::Simulate(level, none, 0);
    consider(none, colour, sim0);
    if (most < 1) continue;
    // Only cells the beam already crosses are tried, since a mirror elsewhere would not change it.
    // The second mirror is looked for along the path as bent by the first.
    for (Cell a : pathCells(sim0)) {
      for (char g1 : {'/', '\\'}) {
        PieceMap one;
        one.Set(a, g1);
        const SimResult sim1 = Engine::Simulate(level, one, 0);
        consider(one, colour, sim1);
        if (most < 2) continue;
        for (Cell b : pathCells(sim1)) {
          if (b == a) continue;
          for (char g2 : {'/', '\\'}) {
            PieceMap two = one;
            two.Set(b, g2);
            consider(two, colour, Engine::Simulate(level, two, 0));
          }
        }
      }
    }
  }
  return best;
}

// Lays the planned mirrors and colour the way a player taps them.
void DuelPlayer::Aim(const Shot& shot) {
  const DuelState& s = act_.View();
  // The cells are collected first because tapping changes s.pm, which must not happen while it is
  // being walked. Clearing them before laying new ones also keeps within the mirror limit.
  std::vector<Cell> stale;
  for (const auto& [cell, glyph] : s.pm) {
    if (shot.pm.Get(cell) != glyph) stale.push_back(cell);
  }
  for (Cell cell : stale) {
    for (int taps = 0; taps < 3 && s.pm.Has(cell); ++taps) act_.Tap(cell.c, cell.r);
  }
  for (const auto& [cell, glyph] : shot.pm) {
    for (int taps = 0; taps < 3 && s.pm.Get(cell) != glyph; ++taps) act_.Tap(cell.c, cell.r);
  }
  for (int taps = 0; taps < 4 && s.beamColor != shot.color; ++taps) act_.CycleColor();
}

void DuelPlayer::PickCard(PlayReport& report) {
  for (int round = 0; round < 3; ++round) {
    std::vector<const UpgradeDef*> cards = act_.Draft();
    std::sort(cards.begin(), cards.end(),
              [](const UpgradeDef* a, const UpgradeDef* b) { return CardRank(a->key) < CardRank(b->key); });
    if (cards.empty()) return;
    // Poor means that the best card is up.cash200, a curse or an unlisted one.
    const bool poor = CardRank(cards.front()->key) >= CardRank("up.cash200");
    const DuelState& s = act_.View();
    // At most two rerolls, each leaving at least 600: a cost of 120 needs 720 in the wallet. The
    // third round takes what it gets.
    if (poor && round < 2 && s.Money() >= s.RerollCost() + 600 && act_.Reroll()) continue;
    act_.Take(*cards.front());
    ++report.cardsTaken;
    return;
  }
}

}  // namespace Tessivar::Core::DuelTest
