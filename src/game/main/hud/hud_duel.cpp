// The duel HUD: the text rows of the top band, the capture stamp (which the tutorial shares) and
// the intrusion banner, and the controls of the bottom band (items, weapons, FIRE, colour) with the
// top row's buttons.
#include <algorithm>
#include <cmath>

#include "core/text/loc.h"
#include "game/kit/themes.h"
#include "game/main/hud/hud.h"
#include "game/main/hud/hud_parts.h"

namespace Tessivar::Game {

using Core::Loc::T;
using Runtime::TextAlign;
using Runtime::UiNode;
using namespace HudParts;

namespace {

// The stamp starts this much larger than it is built and shrinks to its built size within a third of
// a second.
constexpr float STAMP_START = 1.35f;
// The stamp's largest font size, and the smallest that a long text shrinks to so as to stay on one line.
constexpr int STAMP_FONT = 42;
constexpr float STAMP_SMALLEST = 0.5f;  // of the largest

// Only a positive number needs a sign added: 3 gives "+3", −2 stays "-2" and 0 stays "0".
std::string Signed(int v) {
  std::string s = std::to_string(v);
  if (v > 0) s.insert(s.begin(), '+');
  return s;
}

}  // namespace

// Needs the roots that Build has just made. The text rows and the top row's buttons go on
// leftRoot, the tracker and the controls on rightRoot, the banner and the stamp on the duel panel
// itself.
void Hud::BuildDuelHud() {
  duelP = &Ui::Panel(*uiRoot, "duel");
  UiNode& L = *leftRoot;
  UiNode& R = *rightRoot;

  dTitle = &Ui::Lbl(L, 10, 4, 420, 22, true, 15, ROW, TextAlign::UpperLeft, false);
  dMoney = &Ui::Lbl(L, 10, 26, 420, 22, true, 15, ROW, TextAlign::UpperLeft, false);
  dBuild = &Ui::Lbl(L, 10, 48, 420, 18, true, 13, {1, 1, 1, 0.75f}, TextAlign::UpperLeft, false);
  dStatus = &Ui::Lbl(L, 10, 66, 420, 26, true, 15, ROW, TextAlign::UpperLeft, false);
  // Two columns of five, filled downwards: i = 7 gives column 1, row 2, so x = 152 and y = 68.
  for (int i = 0; i < 10; ++i) {
    const int column = i / 5, row = i % 5;
    dTracker[static_cast<std::size_t>(i)] =
        &Ui::Lbl(R, static_cast<float>(6 + 146 * column), static_cast<float>(8 + 30 * row), 142, 26, true, 13,
                 {1, 1, 1, 1}, TextAlign::MiddleLeft, false);
    Ui::Show(*dTracker[static_cast<std::size_t>(i)], false);
  }

  dSiren = &Ui::Lbl(*duelP, 0, 84, 440, 34, true, 24, {1, 0.87f, 0.87f, 1}, TextAlign::MiddleCenter, true);
  Ui::Set(*dSiren, T("hud.siren"));
  BuildStamp(*duelP, dArrest, dArrestSh);

  // Each click handler keeps a pointer into the table, so the table must stay in place as long as
  // the buttons live. The loop runs over the table but writes into dItems, which has four slots,
  // so the table may hold at most four items. The fourth button starts at 6 + 108 · 3 = 330 and
  // ends at 432.
  const auto& items = Core::DuelData::ITEMS();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Core::ItemDef* it = &items[i];
    dItems[i] = &Button(R, 6 + 108 * static_cast<float>(i), 190, 102, 44, false, "", 12,
                        [this, it] { actions_.ItemPressed(*it); });
  }
  // The same rules hold for the weapons, with three slots.
  const auto& weapons = Core::DuelData::WEAPONS();
  for (std::size_t j = 0; j < weapons.size(); ++j) {
    const Core::WeaponDef* w = &weapons[j];
    UiNode& b = Button(R, 73 + 98 * static_cast<float>(j), 134, 92, 46, false, "", 15,
                       [this, w] { actions_.WeaponPressed(*w); });
    dWeapons[j] = &b;
    dWeaponIcons[j] = &AddWeaponIcon(b, w->id);
    UiNode* label = Ui::BtnLabel(b);
    Runtime::UiLabel& l = *label->Label();
    l.fontSize = l.maxSize = Ui::KF(12);
    // The smallest size is pulled down along with the largest, so that the range never turns
    // upside down.
    l.minSize = std::min(l.minSize, l.maxSize);
    l.align = TextAlign::LowerRight;
    // Under the icon, in the lower-right corner, which is round: the text ends where the panel
    // turns opaque on the corner's diagonal, so that its last letters stand on the button, and may
    // rise to the top behind the icon.
    const Runtime::Vec2 corner = Ui::LowerRightInset(resources_, b.size.x, b.size.y);
    label->SetOffsets({Ui::LabelInset(resources_, b.size.x, b.size.y).x, corner.y}, {-corner.x, 0});
    // The icon was added after the label; as the last sibling the label is drawn over it.
    label->SetAsLastSibling();
  }

  dFire = &Button(R, 79, 76, 170, 54, false, T("btn.fire"), 16, [this] { actions_.FirePressed(); });
  // FIRE reports the press and the release as well as the click, since aiming a throw needs to
  // know how long the finger is down.
  dFire->Button()->onPress = [this] { actions_.OnFireDown(); };
  dFire->Button()->onRelease = [this] { actions_.OnFireUp(); };
  dColorBtn = &Button(R, 255, 76, 112, 54, false, "", 15, [this] { actions_.ColorPressed(); });

  dRoom = &Button(L, 10, -38, 92, 30, true, T("btn.regen"), 12, [this] { actions_.NewRoom(); });
  dExitBtn = &Button(L, 104, -38, 46, 30, true, T("btn.exit"), 11, [this] { actions_.ExitToTitle(); });
  dTutBtn = &Button(L, 0, 0, 96, 30, true, T("btn.tutorial"), 12, [this] { actions_.EnterTutorial(); });
  // The zeros passed to Button are placeholders: the button hangs from the column's top right
  // corner, and LayoutTopRow sets its position again in the first sync.
  SetAnchorsPivot(*dTutBtn, {1, 1}, {1, 1});
  dTutBtn->anchoredPosition = {-10, 49.4f};
}

// The width is 420 / 1.35, about 311, which the starting scale brings back to 420. The shadow is
// created first so that it lies behind the stamp.
void Hud::BuildStamp(UiNode& parent, UiNode*& stamp, UiNode*& shadow) {
  // As it starts, the stamp spans the column within the margins of the rows above: it is built that
  // much narrower, and a text too long for one line at the largest size shrinks until it fits one.
  const float width = (440 - 2 * 10) / STAMP_START;
  shadow = &Ui::Lbl(parent, 0, 0, width, 60, true, STAMP_FONT, {0, 0, 0, 1}, TextAlign::MiddleCenter, true);
  stamp = &Ui::Lbl(parent, 0, 0, width, 60, true, STAMP_FONT, {1, 1, 1, 1}, TextAlign::MiddleCenter, true);
  for (UiNode* n : {shadow, stamp}) {
    // With the pivot at the middle of the top edge, the stamp is scaled about that point: its top
    // stays at 70% of the parent's height and its centre at x = 220 while it shrinks.
    SetAnchorsPivot(*n, {0, 0.7f}, {0.5f, 1});
    n->anchoredPosition = {220, 0};
    Runtime::UiLabel& l = *n->Label();
    l.bestFit = true;
    l.maxSize = l.fontSize;
    l.minSize = static_cast<int>(std::lround(STAMP_SMALLEST * static_cast<float>(l.fontSize)));
  }
  // Moved only after the loop, which puts both nodes at the same place.
  shadow->anchoredPosition += Runtime::Vec2{2, -2};
}

// The title, money and buff texts are rewritten on slow syncs only. Visibility and the status line
// are brought up to date in every sync, so they follow an overlay at once.
void Hud::SyncHeader(const HudInputs& in, bool slow) {
  const Core::DuelState& S = *in.S;
  const bool rush = S.mode == "rush";
  if (slow) {
    if (rush) {
      Ui::Set(*dTitle, T("rush.title"));
      // Rounded up, so that 12.3 seconds left read 13 and 0 appears only when the time is over;
      // after that the max keeps it at 0.
      const int left = static_cast<int>(std::ceil(std::max(0.0f, in.rushEndAt - in.time)));
      Ui::Set(*dMoney, T("rush.hud", {left, in.rushScore, in.rushBestCache}));
    } else {
      const Core::CampaignState camp = S.Camp();
      const int levels = Core::StageDef::LEVELS;
      // The level counts from 0 and is shown from 1. The min holds it at the last one: if LEVELS
      // were 5, level 0 would read 1 and level 5 would still read 5.
      std::string title =
          T("hud.title", {S.CurStage().title(), S.LevelName(), std::min(camp.level, levels - 1) + 1, levels});
      if (S.bossActive) title += " \U0001F451";
      Ui::Set(*dTitle, title);
      const std::optional<int> dist = S.MinDistToGoal();
      Ui::Set(*dMoney, T("hud.info", {S.Money(), S.MirrorsLeft(), dist ? std::to_string(*dist) : "-",
                                      Themes::Get(S.themeId).Obstacle()}));
    }
    const std::string summary = rush ? std::string() : BuildSummary(S);
    Ui::Set(*dBuild, summary);
    // Remembered for the syncs in between, which set the row's visibility without building the
    // summary again.
    buildShown = !summary.empty();
  }

  const bool briefing = in.storyText.has_value();
  // The overlays have an order: an end button holds back the draft, and the showcase waits for the
  // briefing, the end button and the draft. SyncControls repeats the showcase's condition, so the
  // two must be changed together.
  const bool draftUp = in.draft && !in.endButton;
  const bool showcaseUp = in.showcase && !in.storyText && !in.endButton && !in.draft;
  const bool headerHidden = in.pendingDraft || draftUp || showcaseUp;
  Ui::Show(*dTitle, !headerHidden);
  Ui::Show(*dMoney, !headerHidden);
  Ui::Show(*dBuild, buildShown && !headerHidden);
  // A briefing takes away the status line but leaves the title and money.
  Ui::Show(*dStatus, !briefing && !headerHidden);
  SetColor(*dStatus, Hex(in.statusColor));
  Ui::Set(*dStatus, in.status);
  // Comes last, because the stacking measures the texts and reads the visibility set above.
  StackHudRows();
}

// Starts at the title's position, which LayoutTopRow sets, and puts each row directly below the
// one before. A text that needs more than its minimum height pushes the later rows down. The y
// axis points up, hence the subtraction: with the title at −10 and two rows 30 high, the money
// goes to −40 and the next row to −70. A hidden buff row takes no space, so the status moves up.
void Hud::StackHudRows() {
  float y = dTitle->anchoredPosition.y;
  const auto row = [&y](UiNode& t, float minH) {
    const float h = std::max(t.PreferredHeight(), Ui::KY * minH);
    Ui::SetSize(t, t.size.x, h);
    SetPos(t, {t.anchoredPosition.x, y});
    y -= h;
  };
  row(*dTitle, 22);
  row(*dMoney, 22);
  if (dBuild->active) row(*dBuild, 18);
  row(*dStatus, 26);
}

void Hud::SyncStamp(const HudInputs& in, UiNode& stamp, UiNode& shadow) {
  const bool shown = in.arrestLife > 0;
  Ui::Show(stamp, shown);
  Ui::Show(shadow, shown);
  if (!shown) return;
  Ui::Set(stamp, in.arrestText);
  Ui::Set(shadow, in.arrestText);
  // At a life of 1 the scale is 1.35, at 0.9 it is 1.23, and from about 0.71 downwards the min
  // holds it at 1.
  const float k = STAMP_START - std::min((1 - in.arrestLife) * 1.2f, STAMP_START - 1);
  stamp.scale = shadow.scale = {k, k};
  // Opaque until the life falls below about 0.42, then fading with it: at 0.25 the stamp has alpha
  // 0.6 and its shadow 0.33.
  const float a = std::min(in.arrestLife * 2.4f, 1.0f);
  SetColor(shadow, {0, 0, 0, 0.55f * a});
  SetColor(stamp, {in.arrestCol.x, in.arrestCol.y, in.arrestCol.z, a});
}

void Hud::SyncStampAndBanner(const HudInputs& in) {
  SyncStamp(in, *dArrest, *dArrestSh);
  Ui::Show(*dSiren, in.sirenLife > 0);
  // The banner fades in the same way, from a life of about 0.45.
  if (in.sirenLife > 0) SetColor(*dSiren, {1, 0.87f, 0.87f, std::min(in.sirenLife * 2.2f, 1.0f)});
}

void Hud::SyncControls(const HudInputs& in, bool slow) {
  const Core::DuelState& S = *in.S;
  // A briefing, a draft, an end button or a showcase is each enough to hide the controls. A
  // pending draft hides the header's rows but not these.
  const bool showcaseUp = in.showcase && !in.storyText && !in.endButton && !in.draft;
  const bool controls = !in.draft && !in.endButton && !in.storyText && !showcaseUp;
  SyncItemButtons(in, controls, slow);
  SyncWeaponButtons(S, controls, slow);
  SyncShotButtons(in, controls, slow);
}

// A button keeps the place of its item in the table, so an item that has run out leaves a gap and
// the others do not move under the finger.
void Hud::SyncItemButtons(const HudInputs& in, bool controls, bool slow) {
  const Core::DuelState& S = *in.S;
  const auto& items = Core::DuelData::ITEMS();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const int count = S.InvCount(items[i].id);
    const bool shown = controls && count > 0 && !S.BossLockout();
    Ui::Show(*dItems[i], shown);
    if (!shown || !slow) continue;
    // The arrow marks the item waiting to be used, and the number appears from two upwards: a
    // pending item held twice reads "▶ ", icon, name, " ×2".
    std::string label = in.pendingItem && *in.pendingItem == items[i].id ? "▶ " : "";
    label += std::string(items[i].icon) + " " + items[i].name();
    if (count >= 2) label += " ×" + std::to_string(count);
    Ui::Set(*Ui::BtnLabel(*dItems[i]), label);
  }
}

// Before a boss the first button holds the weapon built from the recovered pieces and the rest
// are hidden; otherwise each weapon shows whether it is owned, locked or for sale.
void Hud::SyncWeaponButtons(const Core::DuelState& S, bool controls, bool slow) {
  const bool bossNormal = S.mode == "normal" && S.bossActive;
  const auto& weapons = Core::DuelData::WEAPONS();
  std::vector<std::string> owned;
  int maxStage = 0;
  // Only the ordinary buttons need the owned weapons and the highest stage, so they are asked for
  // once here and not at all for hidden or boss buttons.
  if (controls && !bossNormal) {
    owned = S.Owned();
    maxStage = S.MaxStage();
  }
  for (std::size_t j = 0; j < weapons.size(); ++j) {
    const bool shown = controls && (j == 0 || !bossNormal);
    Ui::Show(*dWeapons[j], shown);
    if (!shown) continue;
    UiNode& icon = *dWeaponIcons[j];
    UiNode& label = *Ui::BtnLabel(*dWeapons[j]);
    if (bossNormal) {
      // The first button is shared with an ordinary weapon, so both branches set its picture,
      // colours and interactable state in full. Otherwise a lock or the boss's picture would carry
      // over from one to the other.
      icon.Image()->sprite = icons_->Get("artifact");
      SetImageColor(icon, {1, 1, 1, 1});
      SetImageColor(*dWeapons[j], BTN_SEL);
      SetInteractable(*dWeapons[j], true);
      if (slow) Ui::Set(label, Core::DuelData::BossWeaponOf(S.Camp().stage).sname());
      continue;
    }
    const Core::WeaponDef& w = weapons[j];
    const bool isOwned = std::find(owned.begin(), owned.end(), w.id) != owned.end();
    // An owned weapon is never locked. With an unlock of 3, the others are locked while the
    // highest stage is 2 and for sale once it is 3.
    const bool locked = !isOwned && maxStage < w.unlock;
    SetInteractable(*dWeapons[j], !locked);
    icon.Image()->sprite = icons_->Get(w.id);
    SetImageColor(icon, {1, 1, 1, locked ? 0.25f : 1.0f});
    SetImageColor(*dWeapons[j], isOwned && S.weapon == w.id ? BTN_SEL : BTN_BG);
    if (!slow) continue;
    if (locked)
      Ui::Set(label, T("shop.locked"));
    else if (isOwned)
      Ui::Set(label, w.id == "shotgun" ? "×" + std::to_string(S.shotgunLeft) : std::string());
    else
      Ui::Set(label, std::to_string(w.price));
  }
}

// FIRE with its reload or rapid count, the colour, room and tutorial buttons, and the exit.
void Hud::SyncShotButtons(const HudInputs& in, bool controls, bool slow) {
  const Core::DuelState& S = *in.S;
  Ui::Show(*dFire, controls);
  Ui::Show(*dColorBtn, controls);
  Ui::Show(*dRoom, controls);
  Ui::Show(*dTutBtn, controls && S.mode != "rush");
  // The exit ignores `controls`, so the duel can be left while an overlay is up.
  Ui::Show(*dExitBtn, true);
  if (controls) {
    std::string fire;
    // Rapid fire shows its remaining count, except against a boss, where FIRE goes back to the
    // reload display. The times are in milliseconds: 1500 left read as 1.5.
    if (!S.rapidFire || S.bossActive)
      fire = S.FireAllowed(in.nowMs)
                 ? T("btn.fire")
                 : T("btn.fire.cd", {Core::Loc::OneDecimal((S.fireReadyAt - in.nowMs) / 1000)});
    else
      fire = T("btn.fire.rapid", {S.rapidLeft});
    // Written in every sync because the countdown runs in tenths of a second; the colour's name
    // can wait for a slow one.
    Ui::Set(*Ui::BtnLabel(*dFire), fire);
    if (slow) Ui::Set(*Ui::BtnLabel(*dColorBtn), Core::DuelState::COLORNAME(S.beamColor));
  }
}

// Lists only the values that differ from their neutral one, which is 0 for most but 1 for the
// reward factor and the blast radius. The reward is compared with a tolerance, so that a rounding
// error around 1 does not show up as a buff.
std::string BuildSummary(const Core::DuelState& S) {
  if (S.mode != "normal") return {};
  const Core::RunState& run = S.Run;
  std::vector<std::string> parts;
  if (run.mirror != 0) parts.push_back("\U0001FA9E" + Signed(run.mirror));
  if (run.step != 0) parts.push_back("⏱" + Signed(run.step) + "ms");
  if (std::abs(run.reward - 1) > 0.001) parts.push_back("\U0001F4B0x" + Core::Loc::OneDecimal(run.reward));
  if (run.freeze != 0) parts.push_back(T("hud.buff.icewall", {run.freeze}));
  if (run.blastR > 1) parts.push_back("\U0001F4A5R" + std::to_string(run.blastR));
  if (run.autoIce != 0) parts.push_back("\U0001F9CAx" + std::to_string(run.autoIce));
  if (run.bonus != 0) parts.push_back(T("hud.buff.bonus", {run.bonus}));
  if (parts.empty()) return {};
  std::string line = "\U0001F392 ";
  // Three spaces stand between the parts, none before the first.
  for (std::size_t i = 0; i < parts.size(); ++i) line += (i ? "   " : "") + parts[i];
  return line;
}

}  // namespace Tessivar::Game
