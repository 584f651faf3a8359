// A test player for the campaign. It sees the room only through what the rules show and acts only
// through `DuelActions`, so the same player can drive the rules directly or, later, the screens.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/duel/duel_clocks.h"
#include "core/duel/duel_state.h"

namespace Tessivar::Core::DuelTest {

// What a player can do in the duel, one call per thing a person does.
class DuelActions {
 public:
  virtual ~DuelActions() = default;
  virtual const DuelState& View() const = 0;
  virtual void NewRoom() = 0;          // opens the current level's room
  virtual bool Tap(int c, int r) = 0;  // cycles a mirror on a cell
  virtual void CycleColor() = 0;       // the next beam colour
  virtual bool Fire() = 0;  // presses FIRE; true once the shot has resolved, false when it was refused
  virtual void Wait(double ms) = 0;                    // lets the room's clocks run
  virtual std::vector<const UpgradeDef*> Draft() = 0;  // the clear panel's three cards
  virtual void Take(const UpgradeDef& card) = 0;
  virtual bool Reroll() = 0;
  virtual DuelState::ShopResult Buy(std::string_view item) = 0;
  virtual DuelState::ItemResult UseRapid() = 0;
  virtual void RetryBoss() = 0;  // the rewarded retry after a lost boss fight
  virtual double Now() const = 0;
};

// Drives the rules directly, with the clocks of the frame loop at 60 frames a second.
class RulesActions final : public DuelActions {
 public:
  RulesActions(IRng& rng, IStore& store);
  const DuelState& View() const override { return state; }
  void NewRoom() override;
  bool Tap(int c, int r) override { return state.PlaceMirrorToggle(c, r); }
  void CycleColor() override { state.CycleBeamColor(); }
  bool Fire() override;
  void Wait(double ms) override;
  std::vector<const UpgradeDef*> Draft() override { return state.DraftUpgrades(); }
  void Take(const UpgradeDef& card) override { state.ApplyUpgrade(card); }
  bool Reroll() override { return state.Reroll(); }
  DuelState::ShopResult Buy(std::string_view item) override { return state.BuyItemForNext(item); }
  DuelState::ItemResult UseRapid() override { return state.UseRapid(); }
  void RetryBoss() override { state.BossRetryWithAd(); }
  double Now() const override { return nowMs_; }

  DuelState state;
  // Called after every rules call that can move a piece, for the test's own checks.
  std::function<void(const DuelState&)> afterEach;

 private:
  void Frame(double ms);
  double nowMs_ = 0;
  DuelClocks clocks_;  // the game's own, so that each clock fires on the frame it fires in the game
};

struct PlayReport {
  bool finished = false;
  int attempts = 0;
  int shots = 0;
  int bossRetries = 0;
  int cardsTaken = 0;
  int itemsBought = 0;
};

class DuelPlayer {
 public:
  explicit DuelPlayer(DuelActions& actions) : act_(actions) {}
  // Plays rooms until the campaign is finished or `maxAttempts` rooms have been opened.
  PlayReport PlayCampaign(int maxAttempts);

 private:
  struct Shot {
    PieceMap pm;
    Color color = WHITE;
    int kills = 0;
    int score = 0;
  };
  void Shop(PlayReport& report);
  void PlayRoom(PlayReport& report);
  std::optional<Shot> BestShot() const;
  void Aim(const Shot& shot);
  void PickCard(PlayReport& report);
  std::string Signature() const;

  DuelActions& act_;
};

}  // namespace Tessivar::Core::DuelTest
