// The campaign player's actions as touches on the screen: every call a tap on a button the player
// sees, or on a board cell under the camera, with the clock advanced frame by frame between them.
#pragma once

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "core/duel/duel_data.h"
#include "flow_game.h"
#include "tests/core/duel/duel_player.h"

namespace Tessivar::Game::Flows {

using Core::DuelState;
using Core::DuelTest::DuelActions;

inline std::size_t ItemIndex(std::string_view id) {
  const auto& items = Core::DuelData::ITEMS();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].id == id) return i;
  }
  return items.size();
}

// The player's actions as touches on the screen.
class ScreenActions final : public DuelActions {
 public:
  explicit ScreenActions(FlowGame& game) : g_(game) {}

  struct Counts {
    int briefingsDismissed = 0, briefings = 0, showcases = 0, rerolls = 0, bought = 0, rapidUsed = 0,
        weaponsBought = 0;
    int colourTaps = 0, retries = 0, missedTaps = 0, firesRefused = 0;
  } counts;

  const DuelState& View() const override { return g_.S(); }

  // Brings the screen to a fresh room: from the title, from a room's end button, or by the new-room
  // button when the last room neither ended nor was replaced.
  void NewRoom() override {
    if (g_.F().titleMode) {
      ASSERT_TRUE(g_.TapNode(g_.H().tStart));
    } else if (!fresh_) {
      if (g_.F().endButton) {
        ASSERT_TRUE(g_.TapNode(g_.H().dEnd));
      } else {
        Live();
        ASSERT_TRUE(g_.TapNode(g_.H().dRoom));
      }
    }
    fresh_ = false;
    ASSERT_FALSE(g_.S().over);
    ASSERT_FALSE(g_.F().endButton) << *g_.F().endButton;
  }

  bool Tap(int c, int r) override {
    Live();
    const Core::Cell cell{c, r};
    const std::optional<char> before = g_.S().pm.Get(cell);
    const bool free = g_.S().MirrorBlockAt(c, r) == DuelState::MirrorBlock::Ok;
    g_.TapCell(c, r);
    const bool changed = g_.S().pm.Get(cell) != before;
    // A thief may step onto the cell in the frames the tap takes; that is no missed tap.
    const bool stillFree = g_.S().MirrorBlockAt(c, r) == DuelState::MirrorBlock::Ok;
    if (free && stillFree && !changed && !g_.S().over && !g_.F().endButton) {
      ++counts.missedTaps;
      ADD_FAILURE() << "a tap on free cell " << c << "," << r << " did nothing";
    }
    return changed;
  }

  void CycleColor() override {
    Live();
    const Core::Color before = g_.S().beamColor;
    QuickTap(g_.H().dColorBtn);
    if (g_.S().beamColor != before) ++counts.colourTaps;
  }

  // True when the rules took the shot: in the campaign every shot they resolve sets the next reload.
  bool Fire() override {
    Live();
    const std::size_t shots = FireSounds();
    const double readyAt = g_.S().fireReadyAt;
    if (!QuickTap(g_.H().dFire)) return false;
    for (int i = 0; i < 60 && g_.F().fireResolveAt > 0; ++i) g_.engine.Frame();
    const bool resolved = g_.F().fireResolveAt < 0 && g_.S().fireReadyAt != readyAt;
    if (FireSounds() == shots || !resolved) {
      ++counts.firesRefused;
      return false;
    }
    return true;
  }

  void Wait(double ms) override {
    Live();
    for (double left = ms; left > 0 && !g_.S().over; left -= 1000 * FlowGame::FRAME) g_.engine.Frame();
  }

  // The clear panel's button, once the panel is up, shows the three cards.
  std::vector<const Core::UpgradeDef*> Draft() override {
    for (int i = 0; i < 120 && !g_.F().pendingDraft && !g_.F().draft; ++i) g_.engine.Frame();
    if (g_.F().pendingDraft) g_.TapNode(g_.H().dEnd);
    // Once in the run, when the wallet is full, the redraw button is tried for its own sake.
    if (g_.F().draft && counts.rerolls == 0 && g_.S().Money() >= g_.S().RerollCost() + 3000) {
      const auto cards = *g_.F().draft;
      EXPECT_TRUE(Reroll());
      EXPECT_EQ(g_.F().draft->size(), 3u);
      EXPECT_NE(*g_.F().draft, cards) << "three new cards";
    }
    return g_.F().draft.value_or(std::vector<const Core::UpgradeDef*>{});
  }

  void Take(const Core::UpgradeDef& card) override {
    const auto& cards = *g_.F().draft;
    const auto k = static_cast<std::size_t>(std::find(cards.begin(), cards.end(), &card) - cards.begin());
    ASSERT_LT(k, cards.size());
    ASSERT_TRUE(g_.TapNode(g_.H().dDraft[k]));
    ASSERT_FALSE(g_.F().draft);
    if (g_.F().storyText) ++counts.briefings;
    if (g_.F().showcase) ++counts.showcases;
    fresh_ = true;
  }

  bool Reroll() override {
    const int money = g_.S().Money();
    if (!g_.TapNode(g_.H().dReroll)) return false;
    const bool paid = g_.S().Money() < money;
    if (paid) ++counts.rerolls;
    return paid;
  }

  // Only the item shop's showcase sells; it stands before a room opened by a card.
  DuelState::ShopResult Buy(std::string_view item) override {
    if (g_.F().storyText) DismissBriefing();
    const std::size_t k = ItemIndex(item);
    const int before = g_.S().InvCount(item);
    if (k >= g_.H().dShop.size() || !g_.TapNode(g_.H().dShop[k])) return DuelState::ShopResult::BossNext;
    if (g_.S().InvCount(item) > before) {
      ++counts.bought;
      return DuelState::ShopResult::Bought;
    }
    return DuelState::ShopResult::NoMoney;
  }

  DuelState::ItemResult UseRapid() override {
    Live();
    const std::size_t k = ItemIndex("rapid");
    if (!QuickTap(g_.H().dItems[k])) return DuelState::ItemResult::NoStock;
    if (!g_.S().rapidFire) return DuelState::ItemResult::RoundOver;
    ++counts.rapidUsed;
    return DuelState::ItemResult::Used;
  }

  // The end button of a lost boss fight offers the ad; with no ad to show, the retry follows at once.
  void RetryBoss() override {
    ASSERT_TRUE(g_.F().endButton);
    ASSERT_TRUE(FlowGame::Shown(g_.H().dEnd2)) << "the decline button stands beside the retry";
    ASSERT_TRUE(g_.TapNode(g_.H().dEnd));
    for (int i = 0; i < 30 && g_.F().adUntil > 0; ++i) g_.engine.Frame();
    ASSERT_LT(g_.F().adUntil, 0);
    ASSERT_TRUE(g_.S().bossActive) << "the retry opens the boss room again";
    ++counts.retries;
    fresh_ = true;
  }

  double Now() const override { return g_.F().nowMs; }

 private:
  std::size_t FireSounds() const {
    const std::vector<std::string> shots = g_.engine.host.audio.OneShots();
    return static_cast<std::size_t>(std::count(shots.begin(), shots.end(), "fire"));
  }
  // A tap on a button in the middle of play, with no frames to spare.
  bool QuickTap(const Runtime::UiNode* node) {
    if (!FlowGame::Shown(node)) return false;
    const Runtime::Rect r = node->ScreenRect();
    g_.TapAt({r.x + r.width / 2, r.y + r.height / 2});
    return true;
  }
  void DismissBriefing() {
    ++counts.briefingsDismissed;
    g_.TapNode(g_.H().dStoryBtn);
  }
  // Closes the briefing and the showcase; on the first chance, buys the second weapon with its
  // button and goes back to the first one.
  void Live() {
    if (g_.F().storyText) DismissBriefing();
    g_.Live();
    if (counts.weaponsBought == 0 && !g_.S().bossActive && !g_.S().over && !g_.F().endButton) BuyAWeapon();
  }
  void BuyAWeapon() {
    const Core::WeaponDef& second = Core::DuelData::WEAPONS()[1];
    const DuelState& s = g_.S();
    if (s.MaxStage() < second.unlock || s.Money() < second.price + 2000) return;
    const int money = s.Money();
    ASSERT_TRUE(QuickTap(g_.H().dWeapons[1]));
    const auto owned = s.Owned();
    ASSERT_NE(std::find(owned.begin(), owned.end(), second.id), owned.end()) << "the weapon was not bought";
    EXPECT_EQ(s.Money(), money - second.price);
    ASSERT_TRUE(QuickTap(g_.H().dWeapons[0]));
    EXPECT_EQ(s.weapon, Core::DuelData::WEAPONS()[0].id);
    ++counts.weaponsBought;
  }

  FlowGame& g_;
  bool fresh_ = false;  // the room on screen was just opened by a card or a retry
};

}  // namespace Tessivar::Game::Flows
