/*
 * Builds the HUD through a fixture, feeds it input and game state, runs frames and compares the
 * resulting node tree with literal texts, positions and flags. Inputs come from `h.in`, the duel
 * state `h.S`, the tutorial state `h.TS` and text fields such as `h.status`; a frame then syncs
 * them into the nodes that the tests read through `h.hud`. Texts that change on every fourth sync
 * only are the reason many tests run four frames before they look. Later tests call the press
 * helpers directly, send taps and pointer events, and check the canvas positions that follow the
 * board.
 */
#include "game/main/hud/hud.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/kit/ui.h"
#include "hud_fixture.h"

namespace Tessivar::Game {
namespace {

using HudTesting::HudFixture;
using Runtime::UiNode;

// Expected texts are English literals, so the language is set before each test: it is global state
// that another test may have changed. The glyph source lives in the test object and therefore
// outlasts the HUD fixtures that borrow it inside a test body.
class HudTest : public ::testing::Test {
 protected:
  void SetUp() override { Core::Loc::Set("en"); }
  HudTesting::BoxGlyphs glyphs;
};

// Screen rectangle of a node, in canvas units from the safe column's lower-left corner.
Runtime::Rect InCanvas(const HudFixture& h, const UiNode& n) {
  // Dividing by the scale factor turns pixels into canvas units. The caller only uses differences
  // between two such rectangles, so the origin drops out.
  const float s = h.hud.canvas->Canvas()->scaleFactor;
  const Runtime::Rect r = n.ScreenRect();
  return {r.x / s, r.y / s, r.width / s, r.height / s};
}

TEST_F(HudTest, TheTopRowFollowsTheNotchAlsoAfterARebuild) {
  struct Case {
    Runtime::ScreenInfo screen;
    float buttonY;   // the top-row buttons' anchored y
    float firstRow;  // the first row's top, design units below the band's top
  };
  // With a notch the buttons sit above their anchor (positive y) and the first row starts just 4
  // design units down; on the small screen they sit below it, and the row starts at 51 to make way
  // for them.
  for (const Case& c :
       {Case{HudTesting::NotchScreen(), 38 * Ui::KY, 4}, Case{HudTesting::SmallScreen(), -4 * Ui::KY, 51}}) {
    HudFixture h(glyphs, c.screen);
    h.hud.Build(h.in);
    h.in.titleMode = false;
    // The second pass repeats the checks on a rebuilt HUD. Nodes are read through `h.hud` each
    // time, because a rebuild replaces them and a kept pointer would go stale.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
      h.Frame();
      EXPECT_NEAR(h.hud.dRoom->anchoredPosition.y, c.buttonY, 1e-3f);
      EXPECT_NEAR(h.hud.dExitBtn->anchoredPosition.y, c.buttonY, 1e-3f);
      EXPECT_NEAR(h.hud.dTutBtn->anchoredPosition.y, c.buttonY, 1e-3f);
      EXPECT_EQ(h.hud.dTutBtn->size, (Runtime::Vec2{96, 39}));
      EXPECT_NEAR(h.hud.dTitle->anchoredPosition.y, -c.firstRow * Ui::KY, 1e-3f);
      h.hud.RequestRebuild();
    }
  }
}

TEST_F(HudTest, TheBandsSpanTheTopAndTheBottomOfTheSafeArea) {
  HudFixture h(glyphs, HudTesting::NotchScreen());
  h.in.titleMode = false;
  h.Frame();
  const float s = h.hud.canvas->Canvas()->scaleFactor;
  // 390 px of screen width over 440 canvas units gives a scale of about 0.886.
  EXPECT_FLOAT_EQ(s, 390.0f / 440);
  const Runtime::Rect top = h.hud.leftRoot->ScreenRect();
  // The top band's side margins are 10 real pixels, not canvas units: 390 - 2 * 10 = 370. Its
  // upper edge is the top of the safe area, 34 px of lower inset plus 763 px of safe height.
  EXPECT_NEAR(top.x, 10, 1e-2f);
  EXPECT_NEAR(top.width, 370, 1e-2f);
  EXPECT_NEAR(top.y + top.height, 34 + 763, 1e-2f);
  EXPECT_NEAR(top.height, 119.6f * s, 1e-2f);
  const Runtime::Rect bottom = h.hud.rightRoot->ScreenRect();
  // The bottom band is centred on x = 195 and spans all 440 units, so its left edge comes out at
  // 195 - 220 * 390 / 440 = 0.
  EXPECT_NEAR(bottom.x, 195 - 220 * s, 1e-2f);
  EXPECT_NEAR(bottom.width, 440 * s, 1e-2f);
  EXPECT_NEAR(bottom.y, 34, 1e-2f);
  EXPECT_NEAR(bottom.height, 260 * s, 1e-2f);
}

TEST_F(HudTest, TheSummaryRowTakesItsPlaceOnlyWithBuffs) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  // Four frames contain one slow sync wherever the frame count stands, so the formatted rows are
  // up to date afterwards.
  h.Frames(4);
  EXPECT_FALSE(h.hud.dBuild->active);
  const float statusY = h.hud.dStatus->anchoredPosition.y;
  // Rows hang from their top edge with y falling downwards: the status row starts where the money
  // row ends, with no gap left for the hidden summary row.
  EXPECT_NEAR(statusY, h.hud.dMoney->anchoredPosition.y - h.hud.dMoney->size.y, 1e-3f);

  h.S.Run.mirror = 1;
  // 1.25 lies exactly halfway between two shown values, and the expected "x1.3" pins the rounding
  // to go up.
  h.S.Run.reward = 1.25;
  h.Frames(4);
  EXPECT_TRUE(h.hud.dBuild->active);
  EXPECT_EQ(HudFixture::Text(h.hud.dBuild), "◈ Mirror+1   ₩x1.3");
  // Once visible, the summary row pushes the status row down by exactly its own height.
  EXPECT_NEAR(h.hud.dStatus->anchoredPosition.y, statusY - h.hud.dBuild->size.y, 1e-3f);
  EXPECT_GE(h.hud.dBuild->size.y, 18 * Ui::KY - 1e-3f);
}

TEST_F(HudTest, RowsGrowWithLongTexts) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  h.status = std::string(300, 'x');
  h.Frames(1);
  // The text must wrap to more than twice 26 design units, and the row then takes the label's
  // preferred height, so nothing is cut off.
  EXPECT_GT(h.hud.dStatus->size.y, 26 * Ui::KY * 2);
  EXPECT_NEAR(h.hud.dStatus->size.y, h.hud.dStatus->PreferredHeight(), 1e-3f);
}

// The header counts the case's rooms from one, to ten at the boss, and the info line shows the
// wallet and the mirrors left.
TEST_F(HudTest, TheHeaderCountsTheRoomsFromOne) {
  struct Case {
    int level;
    const char* shown;
  };
  // Levels count from zero and the shown rooms from one, so level 4 reads "(5/10)" and the last
  // level, 9, reads "(10/10)".
  for (const Case& c : {Case{0, "(1/10)"}, Case{4, "(5/10)"}, Case{9, "(10/10)"}}) {
    SCOPED_TRACE(c.level);
    HudFixture h(glyphs);
    Core::CampaignState camp = h.S.Camp();
    camp.level = c.level;
    h.S.SaveCamp(camp);
    h.S.NewGame();
    h.S.SetMoney(1240);
    h.in.titleMode = false;
    h.Frames(4);
    EXPECT_NE(HudFixture::Text(h.hud.dTitle).find(c.shown), std::string::npos)
        << HudFixture::Text(h.hud.dTitle);
    const std::string info = HudFixture::Text(h.hud.dMoney);
    // The spaces on both sides keep a number from matching inside a longer one: without them, 4
    // mirrors left would already be found in the wallet's 1240.
    EXPECT_NE(info.find(" 1240 "), std::string::npos) << info;
    EXPECT_NE(info.find(" " + std::to_string(h.S.MirrorsLeft()) + " "), std::string::npos) << info;
  }
}

// Texts that need formatting and rules queries change on every fourth sync only; the rest at once.
TEST_F(HudTest, SlowTextsWaitForTheFourthFrame) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  while (h.hud.uiFrame % 4 != 1) h.Frame();  // the next sync is not a fourth one

  const std::string money = HudFixture::Text(h.hud.dMoney);
  const std::string colour = HudFixture::Text(h.hud.dColorBtn);
  // One slow and one fast kind of change are made together: money and beam colour must keep their
  // old texts in the next frame, while the status line must already show the new one.
  h.S.SetMoney(h.S.Money() + 777);
  h.S.CycleBeamColor();
  h.status = "now";
  h.endButton.reset();
  h.Frame();
  EXPECT_EQ(HudFixture::Text(h.hud.dStatus), "now");
  EXPECT_EQ(HudFixture::Text(h.hud.dMoney), money);
  EXPECT_EQ(HudFixture::Text(h.hud.dColorBtn), colour);
  while (h.hud.uiFrame % 4 != 0) h.Frame();
  // The loop above stops when the count is a multiple of four, which makes this very frame the
  // slow sync that brings both texts up to date.
  h.Frame();
  EXPECT_NE(HudFixture::Text(h.hud.dMoney), money);
  EXPECT_NE(HudFixture::Text(h.hud.dColorBtn), colour);
}

TEST_F(HudTest, TheFireLabelCountsDownEveryFrame) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  h.Frame();
  EXPECT_EQ(HudFixture::Text(h.hud.dFire), "FIRE");
  // A wait of 1250 ms reads "1.3s": the label does not cut the remainder down to 1.2.
  h.S.fireReadyAt = h.in.nowMs + 1250;
  h.Frame();
  EXPECT_EQ(HudFixture::Text(h.hud.dFire), "FIRE in 1.3s");
  // The wait set above is still running, so this also shows that the shots left in rapid fire take
  // precedence over the countdown.
  h.S.rapidFire = true;
  h.S.rapidLeft = 7;
  h.Frame();
  EXPECT_EQ(HudFixture::Text(h.hud.dFire), "FIRE 7");
}

TEST_F(HudTest, ASteadyFrameLaysNothingOutAgain) {
  HudFixture h(glyphs, HudTesting::NotchScreen());
  h.in.titleMode = false;
  // Filling many widgets at once makes the check broad: summary row, status, end button and clear
  // panel all have text that a careless sync could set again and so mark for layout.
  h.S.Run.mirror = 2;
  h.status = "Status line";
  h.endButton = "Next";
  h.in.pendingDraft = true;
  h.clearTitle = "Cleared";
  h.clearSub = "A piece of loot and a reward";
  // Eight frames let the layout settle, and the eight measured ones below include two slow syncs,
  // so rewriting an unchanged slow text would be noticed too.
  h.Frames(8);
  // Walks the whole tree with an explicit stack, hidden nodes included, and adds up the layout
  // counts. An equal sum before and after means that no node was laid out in between.
  const auto total = [&h] {
    long n = 0;
    std::vector<UiNode*> stack{h.hud.canvas};
    while (!stack.empty()) {
      UiNode* node = stack.back();
      stack.pop_back();
      n += node->LayoutCount();
      for (const auto& c : node->Children()) stack.push_back(c.get());
    }
    return n;
  };
  const long before = total();
  h.Frames(8);
  EXPECT_EQ(total(), before);
}

// Expected visibility, one flag per widget or group, filled by position in the table below. A new
// field therefore needs a value in every row at the same place; a row that is too short silently
// ends in false. `fire` covers the fire, colour and room buttons and the first weapon, while
// `weapon1` covers the second and third weapon.
struct Seen {
  bool title, duel, tutorial, header, status, fire, items, tutBtn, weapon1, end, end2, clear, draft, showcase,
      story;
};

TEST_F(HudTest, EachScreenShowsItsOwnWidgets) {
  // Each case starts from a fresh fixture, which shows the title screen; `set` changes only what
  // leads to the screen in question. That is why the title case has nothing to do.
  struct Case {
    const char* name;
    std::function<void(HudFixture&)> set;
    Seen seen;
  };
  const Case cases[] = {
      {"title", [](HudFixture&) {}, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"tutorial",
       [](HudFixture& h) { h.in.titleMode = false, h.in.tutorialMode = true; },
       {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"live room",
       [](HudFixture& h) { h.in.titleMode = false; },
       {0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"briefing",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.storyText = "Story";
       },
       {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
      {"failed room",
       [](HudFixture& h) {
         h.in.titleMode = false;
         // An end button takes the place of the firing controls and the items, while header and
         // status stay.
         h.endButton = "Again";
       },
       {0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"failed boss",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.endButton = "Ad";
         // A lost boss fight adds the second end button; the next case shows that it goes away
         // again while `adUntil` is set, and the first one stays.
         h.S.bossFailed = true;
       },
       {0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0}},
      {"failed boss, advert awaited",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.endButton = "Ad";
         h.S.bossFailed = true;
         h.in.adUntil = 90;
       },
       {0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}},
      {"clear panel",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.endButton = "Pick";
         // The same end button together with a pending draft turns into the clear panel, which
         // also hides header and status.
         h.in.pendingDraft = true;
       },
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},
      {"draft",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.draft = h.S.DraftUpgrades();
       },
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"showcase",
       [](HudFixture& h) {
         h.in.titleMode = false;
         h.showcase = "pistol";
       },
       {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {"rush",
       [](HudFixture& h) {
         h.in.titleMode = false;
         // Compared with the live room only the tutorial button is missing.
         h.S.mode = "rush";
       },
       {0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0}},
      {"boss fight",
       [](HudFixture& h) {
         h.in.titleMode = false;
         // Compared with the live room the items and the other two weapons are missing.
         h.S.bossActive = true;
       },
       {0, 1, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HudFixture h(glyphs);
    // A held item gives the item buttons something to show, so a 0 in that column comes from the
    // screen and not from an empty inventory.
    h.S.Run.inv = {"bomb"};
    c.set(h);
    h.Frames(2);
    const Hud& u = h.hud;
    // Looks at the parents as well: a widget whose own flag is on still counts as hidden inside a
    // hidden panel.
    const auto on = [](const UiNode* n) { return n->ActiveInHierarchy(); };
    EXPECT_EQ(on(u.titleP), c.seen.title);
    EXPECT_EQ(on(u.duelP), c.seen.duel);
    EXPECT_EQ(on(u.tutP), c.seen.tutorial);
    EXPECT_EQ(on(u.dTitle) && on(u.dMoney), c.seen.header);
    EXPECT_EQ(on(u.dStatus), c.seen.status);
    EXPECT_EQ(on(u.dFire) && on(u.dColorBtn) && on(u.dRoom) && on(u.dWeapons[0]), c.seen.fire);
    // Joined with "or", so an expected 0 demands that all four item buttons are hidden. The groups
    // joined with "and" work the other way round: an expected 1 demands every member.
    EXPECT_EQ(on(u.dItems[0]) || on(u.dItems[1]) || on(u.dItems[2]) || on(u.dItems[3]), c.seen.items);
    EXPECT_EQ(on(u.dTutBtn), c.seen.tutBtn);
    EXPECT_EQ(on(u.dWeapons[1]) && on(u.dWeapons[2]), c.seen.weapon1);
    EXPECT_EQ(on(u.dEnd), c.seen.end);
    EXPECT_EQ(on(u.dEnd2), c.seen.end2);
    EXPECT_EQ(on(u.dClearT) && on(u.dClearS), c.seen.clear);
    // The clear panel and the draft share one background.
    EXPECT_EQ(on(u.dClearBg), c.seen.clear || c.seen.draft);
    EXPECT_EQ(on(u.dDraftLbl) && on(u.dDraft[0]) && on(u.dReroll), c.seen.draft);
    EXPECT_EQ(on(u.showP), c.seen.showcase);
    EXPECT_EQ(on(u.dStoryBtn) && on(u.dStoryTags[4]), c.seen.story);
    EXPECT_EQ(on(u.dExitBtn), c.seen.duel);
    EXPECT_FALSE(on(u.tStealth));
    for (const UiNode* t : u.dTracker) EXPECT_FALSE(on(t));
  }
}

TEST_F(HudTest, ABossFightShowsOnlyTheBossWeapon) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  h.S.bossActive = true;
  h.Frames(1);
  EXPECT_EQ(h.hud.dWeapons[0]->Image()->color, Hud::BTN_SEL);
  // The first weapon button is reused for the boss weapon and carries its name, whereas in a
  // normal room the selected first weapon has an empty label.
  EXPECT_EQ(HudFixture::Text(h.hud.dWeapons[0]), Core::DuelData::BossWeaponOf(0).sname());
  EXPECT_EQ(h.hud.dWeaponIcons[0]->Image()->color.w, 1);
}

TEST_F(HudTest, ALockedWeaponIsDimAndCannotBePressed) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  h.Frames(1);
  const auto& weapons = Core::DuelData::WEAPONS();
  for (std::size_t j = 0; j < weapons.size(); ++j) {
    SCOPED_TRACE(weapons[j].id);
    // Nothing has been reached in a fresh state, so any weapon with an unlock stage above zero is
    // still locked.
    const bool locked = weapons[j].unlock > 0;
    EXPECT_EQ(h.hud.dWeapons[j]->Button()->interactable, !locked);
    EXPECT_FLOAT_EQ(h.hud.dWeaponIcons[j]->Image()->color.w, locked ? 0.25f : 1.0f);
    // Three labels are possible: "Locked", nothing for the first weapon, which is already
    // selected, and the price for one that is unlocked but not bought.
    EXPECT_EQ(HudFixture::Text(h.hud.dWeapons[j]), locked   ? "Locked"
                                                   : j == 0 ? ""
                                                            : std::to_string(weapons[j].price));
  }
  EXPECT_EQ(h.hud.dWeapons[0]->Image()->color, Hud::BTN_SEL);
}

TEST_F(HudTest, TheClearTextShrinksOnAShortScreenAndThePanelStaysOnIt) {
  // A screen 300 px high and a text of 2000 characters force both limits at once: the smallest
  // font size and a panel as high as the visible area.
  HudFixture h(glyphs, {.width = 360, .height = 300, .safeArea = {0, 0, 360, 300}});
  h.in.titleMode = false;
  h.endButton = "Pick";
  h.in.pendingDraft = true;
  h.clearTitle = "Cleared";
  h.clearSub = std::string(2000, 'w');
  h.Frames(1);
  EXPECT_EQ(h.hud.dClearS->Label()->fontSize, 18);  // 31, 27, 24, 21, 18 and no further
  EXPECT_LE(h.hud.dClearBg->size.y, Ui::VisibleH() + 1e-3f);
  EXPECT_NEAR(h.hud.dClearBg->size.y, Ui::VisibleH(), 1e-3f);

  h.clearSub = "Short";
  h.Frames(1);
  // The font search starts from the largest size again, so a short text is not left at the 18 of
  // the long one before it.
  EXPECT_EQ(h.hud.dClearS->Label()->fontSize, 31);
  const float hT = h.hud.dClearT->size.y, hS = h.hud.dClearS->size.y;
  // The stack is title, gap of 16, text, gap of 16 and a button 64 high, centred on y = 0. With hT
  // = 40 and hS = 50, c is 186 and the button's centre lies at 93 - 40 - 16 - 50 - 16 - 32 = -61,
  // which is 32 above the lower end at -93. The panel adds 28 on each side, 242 in all.
  const float c = hT + 16 + hS + 16 + 64;
  EXPECT_NEAR(h.hud.clearBtnY, c / 2 - hT - 16 - hS - 16 - 32, 1e-3f);
  EXPECT_NEAR(h.hud.dEnd->anchoredPosition.y, h.hud.clearBtnY, 1e-3f);
  EXPECT_NEAR(h.hud.dClearBg->size.y, c + 56, 1e-3f);
}

TEST_F(HudTest, TheTwoEndButtonsOverlapWithTheSecondOnTop) {
  HudFixture h(glyphs, HudTesting::NotchScreen());
  h.in.titleMode = false;
  h.endButton = "Watch an ad";
  h.S.bossFailed = true;
  h.Frames(1);
  const Runtime::Rect a = InCanvas(h, *h.hud.dEnd), b = InCanvas(h, *h.hud.dEnd2);
  // Top of the second button minus bottom of the first, with y upwards: a positive result means
  // that the second, lower button reaches 20.6 units into the first.
  EXPECT_NEAR(b.y + b.height - a.y, 20.6f, 1e-2f);
  EXPECT_GT(h.hud.dEnd2->SiblingIndex(), h.hud.dEnd->SiblingIndex());
  EXPECT_EQ(h.hud.dEnd->Image()->color, (Runtime::Color{0.22f, 0.30f, 0.42f, 1}));
  EXPECT_NE(HudFixture::Text(h.hud.dEnd2).find("No ad"), std::string::npos);
  // The panel's background lies behind every centred widget.
  EXPECT_EQ(h.hud.dClearBg->SiblingIndex(), 0);
}

TEST_F(HudTest, TheDraftStacksItsCardsAroundTheMiddle) {
  HudFixture h(glyphs, HudTesting::NotchScreen());
  h.in.titleMode = false;
  h.draft = h.S.DraftUpgrades();
  h.Frames(1);
  // u is a card's height and v the distance between card centres, leaving 6 units between cards.
  // The three centres are v, 0 and -v.
  const float u = 86 * Ui::KY, v = u + 6;
  // The loop indexes three offers, so a shorter draft has to stop the test here.
  ASSERT_EQ(h.draft->size(), 3u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(h.hud.dDraft[static_cast<std::size_t>(k)]->anchoredPosition.y, v - v * static_cast<float>(k),
                1e-3f);
    EXPECT_EQ(HudFixture::Text(h.hud.dDraft[static_cast<std::size_t>(k)]),
              Ui::Safe((*h.draft)[static_cast<std::size_t>(k)]->name()));
  }
  const float lh = h.hud.dDraftLbl->size.y;
  EXPECT_GE(lh, 57.2f - 1e-3f);
  // Half a card above the top card's centre is its edge; the label's lower edge is 10 units above
  // that. The reroll button hangs 12 below the last card in the same way.
  EXPECT_NEAR(h.hud.dDraftLbl->anchoredPosition.y, v + u / 2 + lh / 2 + 10, 1e-3f);
  const float rh = 56 * Ui::KY;
  EXPECT_NEAR(h.hud.dReroll->anchoredPosition.y, -v - u / 2 - rh / 2 - 12, 1e-3f);
  EXPECT_NEAR(h.hud.dDraft[0]->size.x, Ui::CenterMaxW(700), 1e-3f);
  // Cards, label, button and their gaps take 3v - 6 + lh + 10 + rh + 12 = 3v + lh + rh + 16. The
  // remaining 56 of the 72 are the margins, 28 on each side as on the clear panel.
  EXPECT_NEAR(h.hud.dClearBg->size.y, std::min(Ui::VisibleH(), 3 * v + lh + rh + 72), 1e-3f);
}

// The duel and the tutorial show the same stamp, at the same place over the board.
TEST_F(HudTest, TheStampShrinksAndFades) {
  for (const bool tutorial : {false, true}) {
    SCOPED_TRACE(tutorial ? "tutorial" : "duel");
    HudFixture h(glyphs);
    h.in.titleMode = false;
    h.in.tutorialMode = tutorial;
    h.arrestText = "ARREST";
    h.in.arrestCol = {0.2f, 0.9f, 0.6f, 1};
    h.Frame();
    // Taken after a frame, when the HUD has been built. The references hold for the rest of the
    // pass because nothing asks for a rebuild.
    Runtime::UiNode& stamp = *(tutorial ? h.hud.uArrest : h.hud.dArrest);
    Runtime::UiNode& shadow = *(tutorial ? h.hud.uArrestSh : h.hud.dArrestSh);
    struct Case {
      float life, scale, alpha;
    };
    // The lives are deliberately not in falling order: going from 0.25 back to 0.8 shows that
    // scale and alpha follow from the current life alone, not from the frame before.
    for (const Case& c : {Case{1, 1.35f, 1}, Case{0.25f, 1.0f, 0.6f}, Case{0.8f, 1.11f, 1}}) {
      h.in.arrestLife = c.life;
      h.Frame();
      EXPECT_TRUE(stamp.ActiveInHierarchy());
      EXPECT_TRUE(shadow.ActiveInHierarchy());
      EXPECT_EQ(HudFixture::Text(&stamp), "ARREST");
      EXPECT_EQ(HudFixture::Text(&shadow), "ARREST");
      EXPECT_NEAR(stamp.scale.x, c.scale, 1e-5f);
      EXPECT_NEAR(shadow.scale.x, c.scale, 1e-5f);
      EXPECT_EQ(Runtime::Vec3(stamp.Label()->color), Runtime::Vec3(0.2f, 0.9f, 0.6f));
      EXPECT_EQ(Runtime::Vec3(shadow.Label()->color), Runtime::Vec3(0));
      EXPECT_NEAR(stamp.Label()->color.w, c.alpha, 1e-5f);
      // The shadow is black, with 0.55 of the stamp's alpha: at life 0.25 that is 0.55 * 0.6 =
      // 0.33.
      EXPECT_NEAR(shadow.Label()->color.w, 0.55f * c.alpha, 1e-5f);
    }
    if (tutorial) {
      EXPECT_FALSE(h.hud.dArrest->ActiveInHierarchy());
      // It grows and shrinks about the middle of its top edge.
      const Runtime::Rect at = stamp.ScreenRect(), duelAt = h.hud.dArrest->ScreenRect();
      // The two stamps may stand at different scales, so only the point that scaling leaves in
      // place is compared.
      EXPECT_NEAR(at.x + at.width / 2, duelAt.x + duelAt.width / 2, 1e-3f);
      EXPECT_NEAR(at.y + at.height, duelAt.y + duelAt.height, 1e-3f);
    }
    h.in.arrestLife = 0;
    h.Frame();
    EXPECT_FALSE(stamp.active);
    EXPECT_FALSE(shadow.active);
  }
}

TEST_F(HudTest, AStatusColourThatDoesNotParseIsWhite) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  // Only "#" and six hex digits count, as in 0x22 / 255 = 0.133 for red. Five digits, a colour
  // name, or a bad last pair turn the whole colour white; the valid digits of "#22c4zz" are not
  // kept.
  for (const auto& [text, colour] : std::vector<std::pair<std::string, Runtime::Color>>{
           {"#22c493", {0x22 / 255.0f, 0xc4 / 255.0f, 0x93 / 255.0f, 1}},
           {"#22c49", {1, 1, 1, 1}},
           {"green", {1, 1, 1, 1}},
           {"#22c4zz", {1, 1, 1, 1}}}) {
    h.in.statusColor = text;
    h.Frame();
    EXPECT_EQ(h.hud.dStatus->Label()->color, colour) << text;
  }
}

TEST_F(HudTest, TheShopLineAndButtonsFollowTheWalletAndTheStock) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  h.showcase = "shotgun";
  h.S.SetMoney(100000);
  // Five of the first item is as many as can be carried. With 100000 in the wallet, the button can
  // only be off because of the stock, and the second item, not held, stays on.
  h.S.Run.inv = std::vector<std::string>(5, std::string(Core::DuelData::ITEMS()[0].id));
  h.Frames(1);
  EXPECT_NE(HudFixture::Text(h.hud.dShowDesc).find("Scatter"), std::string::npos);
  EXPECT_FALSE(h.hud.dShop[0]->Button()->interactable);
  EXPECT_NE(HudFixture::Text(h.hud.dShop[0]).find("×5\nFull"), std::string::npos);
  EXPECT_TRUE(h.hud.dShop[1]->Button()->interactable);
  EXPECT_NE(HudFixture::Text(h.hud.dShopLbl).find("100000"), std::string::npos);
  // While there is a message it replaces the wallet on the shop line.
  h.shopMsg = "bought";
  h.Frames(4);
  EXPECT_EQ(HudFixture::Text(h.hud.dShopLbl), "bought");
  // A wallet of exactly the price buys; a coin less shows the item as out of reach (it still takes
  // the tap, which the shop line answers with its refusal).
  const int price = Core::DuelData::ITEMS()[1].price;
  Runtime::UiNode& item = *h.hud.dShop[1];
  for (const int money : {price, price - 1}) {
    h.S.SetMoney(money);
    h.Frames(4);
    EXPECT_TRUE(item.Button()->interactable) << money;
    // The button stays interactable, so its own disabled tint does not apply; the HUD multiplies
    // that tint into the image colour instead.
    EXPECT_EQ(item.Image()->color,
              money == price ? Ui::BUTTON_COLOR : Ui::BUTTON_COLOR * item.Button()->tints.disabled)
        << money;
  }
}

TEST_F(HudTest, WeaponPressBuysFirstAndSelectsAfter) {
  HudFixture h(glyphs);
  const Core::WeaponDef& shotgun = Core::DuelData::WEAPONS()[1];
  // Raises the reached stage first, so that the press below meets the price and not the lock.
  h.S.BumpMaxStage(4);
  h.S.SetMoney(0);
  // The last argument is -1 when no shot is pending. A returned line is for the status row; an
  // empty result stands both for an ignored press and for a selection, so the test reads `weapon`
  // to tell them apart.
  std::optional<StatusLine> line = WeaponPress(h.S, shotgun, -1);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->color, "#E24B4A");
  EXPECT_EQ(line->text, "Not enough money (need " + std::to_string(shotgun.price) + ")");

  h.S.SetMoney(shotgun.price + 10);
  line = WeaponPress(h.S, shotgun, -1);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->color, "#22c493");
  EXPECT_EQ(h.S.weapon, "pistol");                // bought, not selected
  EXPECT_FALSE(WeaponPress(h.S, shotgun, 3.0f));  // a shot is pending: nothing
  EXPECT_EQ(h.S.weapon, "pistol");
  EXPECT_FALSE(WeaponPress(h.S, shotgun, -1));
  EXPECT_EQ(h.S.weapon, "shotgun");
}

TEST_F(HudTest, ShopPressAnswersEveryResult) {
  HudFixture h(glyphs);
  const Core::ItemDef& it = Core::DuelData::ITEMS()[0];
  h.S.SetMoney(0);
  EXPECT_EQ(ShopPress(h.S, it).message, "Not enough money (need " + std::to_string(it.price) + ")");
  h.S.SetMoney(it.price * 10);
  const ShopOutcome bought = ShopPress(h.S, it);
  EXPECT_TRUE(bought.playHit);
  // The message names the item, the number now held and the money left: ten prices minus one
  // leaves nine.
  EXPECT_EQ(bought.message,
            Core::Loc::T("shop.bought", {std::string(it.icon) + " " + it.name(), 1, it.price * 9}));
  // The wallet still holds nine prices, so this refusal can only come from the full stock.
  h.S.Run.inv = std::vector<std::string>(5, std::string(it.id));
  const ShopOutcome full = ShopPress(h.S, it);
  EXPECT_FALSE(full.playHit);
  EXPECT_EQ(full.message, "You can only carry 5 of " + it.name());
}

TEST_F(HudTest, ClicksGoToTheirActions) {
  HudFixture h(glyphs);
  h.Frame();
  h.Tap(*h.hud.tStart);
  h.Tap(*h.hud.tTutorial);
  h.in.titleMode = false;
  // The duel's buttons need a synced frame after the mode change before they can be tapped.
  h.Frame();
  h.Tap(*h.hud.dFire);
  h.Tap(*h.hud.dColorBtn);
  h.Tap(*h.hud.dRoom);
  h.Tap(*h.hud.dTutBtn);
  // One tap on the fire button yields three calls, press, release and click, in that order; the
  // other buttons report the click only.
  EXPECT_EQ(h.actions.calls, (std::vector<std::string>{"StartCampaign", "StartTutorial", "FireDown", "FireUp",
                                                       "Fire", "Color", "NewRoom", "EnterTutorial"}));
}

TEST_F(HudTest, TheLanguageButtonRebuildsTheCanvasAfterItsClick) {
  HudFixture h(glyphs);
  h.Frame();
  // Kept only to compare addresses. The rebuild destroys this canvas, so it must not be
  // dereferenced afterwards.
  const UiNode* old = h.hud.canvas;
  EXPECT_EQ(HudFixture::Text(h.hud.tStart), "▶ ARM SECURITY");
  const Runtime::Rect r = h.hud.tLang->ScreenRect();
  const Runtime::Vec2 p{r.x + r.width / 2, r.y + r.height / 2};
  h.Frame({{.phase = Runtime::Pointer::Phase::Down, .id = 1, .position = p}});
  Core::Loc::Set("de");  // what the language action does before it asks for the rebuild
  // The release goes straight to the UI, without the sync that a whole frame would bring, so the
  // state between click and rebuild can be examined.
  h.ui.BeginFrame(
      {360, 640},
      std::vector<Runtime::Pointer>{{.phase = Runtime::Pointer::Phase::Up, .id = 1, .position = p}},
      1.0f / 60);
  EXPECT_EQ(h.actions.calls.back(), "LangTapped");
  EXPECT_EQ(h.hud.canvas, old);  // still standing when the click returns
  // The rebuild happens here, in the sync. Doing it inside the click would destroy the button
  // whose handler is still running.
  h.hud.Sync(h.in);
  EXPECT_NE(h.hud.canvas, old);
  h.Frame();
  EXPECT_EQ(h.ui.CanvasCount(), 1u);
  EXPECT_EQ(h.ui.Find("hud"), h.hud.canvas);
  EXPECT_EQ(HudFixture::Text(h.hud.tStart), Core::Loc::T("title.start"));
  EXPECT_NE(HudFixture::Text(h.hud.tLang).find("Deutsch"), std::string::npos);
  // The language is global, so it is put back for whatever runs next.
  Core::Loc::Set("en");
}

TEST_F(HudTest, TheTutorialPanelLinesUpTheStockedPieces) {
  HudFixture h(glyphs);
  h.in.titleMode = false;
  h.in.tutorialMode = true;
  for (int level = 0; level < 13; ++level) {
    SCOPED_TRACE(level);
    // The level is saved first because resetting then loads the saved one.
    h.TS.SaveLevel(level);
    h.TS.ResetLevel();
    h.Frames(4);
    // Stocked kinds close up without gaps: with only the first and third in stock they stand at 10
    // and 98, not at 10 and 186.
    float x = 10;
    for (std::size_t i = 0; i < Hud::INV_KINDS.size(); ++i) {
      const bool has = h.TS.HasKind(Hud::INV_KINDS[i]);
      EXPECT_EQ(h.hud.uInv[i]->active, has);
      if (!has) continue;
      EXPECT_NEAR(h.hud.uInv[i]->anchoredPosition.x, x, 1e-3f);
      EXPECT_NEAR(h.hud.uInv[i]->anchoredPosition.y, 174.2f, 1e-3f);
      x += 88;
    }
    EXPECT_EQ(h.hud.uBack->active, h.TS.Period() > 1);
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix; the first level reads "1/13".
    EXPECT_EQ(HudFixture::Text(h.hud.uHeader).rfind("★ Tutorial " + std::to_string(level + 1) + "/13", 0),
              0u);
  }
  h.TS.solved = true;
  h.Frames(4);
  EXPECT_EQ(HudFixture::Text(h.hud.uFire), Ui::Safe(Core::Loc::T("tut.done")));
}

// Canvas points against the board: on a tall screen the band runs from the board's lower edge to
// the HUD top (260 units in portrait); on a short one it follows board points instead.
TEST_F(HudTest, CanvasPointsAgainstTheBoard) {
  // The safe area is inset by 60 px on the left and 20 on the right. Its centre is 60 + 260 = 320,
  // against 300 for the screen, which gives the 20 px used below.
  const Runtime::ScreenInfo tall{.width = 600, .height = 1400, .safeArea = {60, 0, 520, 1400}};
  HudFixture h(glyphs, tall);
  h.in.titleMode = false;
  h.Frames(2);
  const float s = h.hud.canvas->Canvas()->scaleFactor;
  const HudTesting::FlatBoard board{tall, false};
  EXPECT_NEAR(h.hud.BandCanvasY(h.in, 0), board({0, -4.35f, 0}).y / s, 1e-3f);
  EXPECT_NEAR(h.hud.BandCanvasY(h.in, 1), 260, 1e-3f);
  // The band is linear between its two ends, so 0.25 mixes three parts lower end with one part
  // upper end. Values outside 0 to 1 are held at the ends, as the next two checks show.
  EXPECT_NEAR(h.hud.BandCanvasY(h.in, 0.25f), 0.75f * board({0, -4.35f, 0}).y / s + 0.25f * 260, 1e-3f);
  EXPECT_EQ(h.hud.BandCanvasY(h.in, -1), h.hud.BandCanvasY(h.in, 0));
  EXPECT_EQ(h.hud.BandCanvasY(h.in, 2), h.hud.BandCanvasY(h.in, 1));
  // The safe column is 20 px right of the screen's centre line.
  EXPECT_NEAR(h.hud.CenterCanvasX(h.in), 220 - 20 / s, 1e-3f);

  HudFixture small(glyphs, HudTesting::SmallScreen());
  small.in.titleMode = false;
  small.Frames(2);
  const float k = small.hud.canvas->Canvas()->scaleFactor;
  const HudTesting::FlatBoard flat{HudTesting::SmallScreen(), false};
  // On the short screen the fraction runs down the board from y = 1.6 to -1.8; 0.5 gives 1.6 - 1.7
  // = -0.1.
  for (float f : {0.0f, 0.5f, 1.0f})
    EXPECT_NEAR(small.hud.BandCanvasY(small.in, f), flat({0, 1.6f - 3.4f * f, 0}).y / k, 1e-3f);
  EXPECT_NEAR(small.hud.CenterCanvasX(small.in), 220, 1e-3f);
}

}  // namespace
}  // namespace Tessivar::Game
