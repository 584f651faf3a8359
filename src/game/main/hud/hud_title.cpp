// The title screen: its widgets and where they go, between the board's top and bottom edges in
// portrait, or in the right-hand column in landscape.
#include <algorithm>

#include "core/text/loc.h"
#include "game/kit/lang_boot.h"
#include "game/main/hud/hud.h"
#include "game/main/hud/hud_parts.h"

namespace Tessivar::Game {

using Core::Loc::T;
using Runtime::TextAlign;
using Runtime::UiNode;
using namespace HudParts;

void Hud::BuildTitle() {
  titleP = &Ui::Panel(*centerRoot, "title");
  UiNode& p = *titleP;
  // The shadow is created before the title so that it is drawn beneath it; SyncTitleUi keeps it 2
  // units right and 2 down.
  tTitleSh = &Ui::Lbl(p, 0, 0, 440, 50, true, 36, {0, 0, 0, 0.6f}, TextAlign::MiddleCenter, true);
  tTitle = &Ui::Lbl(p, 0, 0, 440, 50, true, 36, {1, 1, 1, 1}, TextAlign::MiddleCenter, true);
  tSub = &Ui::Lbl(p, 0, 0, 440, 22, true, 14, {1, 1, 1, 0.75f}, TextAlign::MiddleCenter, false);
  Ui::Set(*tTitleSh, T("app.title"));
  Ui::Set(*tTitle, T("app.title"));
  Ui::Set(*tSub, T("title.sub"));

  tStart = &Button(p, 100, 170, 240, 46, false, T("title.start"), 17, [this] { actions_.StartCampaign(); });
  tTutorial =
      &Button(p, 100, 118, 240, 40, false, T("title.tutorial"), 17, [this] { actions_.StartTutorial(); });
  tStealth = &Button(p, 100, 66, 240, 40, false, T("title.stealth"), 17, [this] { actions_.EnterStealth(); });
  Ui::Show(*tStealth, false);  // the stealth mode is switched off: its button never shows

  tWipe = &Button(p, 0, 0, 150, 34, false, T("title.wipe"), 14, [this] { actions_.WipeTapped(); });
  // Anchor and pivot share a corner, so the margin of 12 holds at any panel size. These two corner
  // buttons are not moved by SyncTitleUi.
  SetAnchorsPivot(*tWipe, {1, 0}, {1, 0});
  tWipe->anchoredPosition = {-12, 12};
  tLang = &Button(p, 0, 0, 150, 34, false, T("title.lang", {LangBoot::NativeName()}), 14,
                  [this] { actions_.LangTapped(); });
  SetAnchorsPivot(*tLang, {0, 0}, {0, 0});
  tLang->anchoredPosition = {12, 12};

  tVer = &Ui::Lbl(p, 0, 26, 440, 18, false, 11, {1, 1, 1, 0.4f}, TextAlign::MiddleCenter, false);
  Ui::Set(*tVer, "v" + version_);
}

void Hud::SyncTitleUi(const HudInputs& in) {
  const float s = canvas->Canvas()->scaleFactor;
  // Written as a negation so that a NaN scale is turned away along with zero and negative ones.
  if (!(s > 0) || !in.worldToScreen) return;
  const Runtime::Rect& a = in.screen.safeArea;
  const float W = static_cast<float>(in.screen.width);
  const float H = static_cast<float>(in.screen.height);

  if (Ui::Landscape(in.screen)) {
    // The column's centre, at 87% of the safe area's width, measured from the left edge of the
    // 440-unit column centred on the screen. With s = 1 and a full safe area 1600 wide it is 1392
    // - 580 = 812, so the title starts at 592 and the buttons at 692.
    const float c = (a.x + a.width - 0.13f * a.width) / s - (W - 440 * s) / 2 / s;
    // Splits the height left over by a block of 355.8 units equally above and below: 900 units
    // give 272.1.
    const float t = (H / s - 355.8f) / 2;
    SetPos(*tTitle, {c - 220, -t});
    SetPos(*tTitleSh, {c - 218, -2 - t});
    SetPos(*tSub, {c - 220, -(t + 73)});
    const float y1 = t + 73 + 28.6f + 25.6f;
    const float rows[] = {y1, y1 + 71, y1 + 142};
    UiNode* buttons[] = {tStart, tStealth, tTutorial};
    for (int i = 0; i < 3; ++i) {
      // The portrait branch anchors these buttons at the lower left, so the anchors are set again
      // here in case the screen has turned.
      SetAnchorsPivot(*buttons[i], {0, 1}, {0, 1});
      SetPos(*buttons[i], {c - 120, -rows[i]});
    }
    SetAnchorsPivot(*tVer, {0, 1}, {0, 1});
    SetPos(*tVer, {c - 220, -(y1 + 142 + 63.2f)});
    return;
  }

  const std::optional<Runtime::Vec2> top = in.worldToScreen({0, 4.75f, 0});
  const std::optional<Runtime::Vec2> bottom = in.worldToScreen({0, -4.75f, 0});
  if (!top || !bottom) return;
  // Centres a block of 103.6 units between the board and the safe area's top, at least 8 from that
  // top: a gap of 200 gives 48.2, a gap of 100 gives 8.
  const float t = std::max(8.0f, ((a.y + a.height - top->y) / s - 103.6f) / 2);
  SetPos(*tTitle, {0, -t});
  SetPos(*tTitleSh, {2, -2 - t});
  SetPos(*tSub, {0, -(t + 75)});
  for (UiNode* b : {tStart, tTutorial, tStealth}) PortA(*b);
  const float g = (bottom->y - a.y) / s;
  // The start button's top, with the spare height split above and below the group. A gap g of 400
  // gives 400 - 86.3 = 313.7; at 230 the margin of 8 would give 222, so the floor of 227.4 holds.
  const float b = std::max(227.4f, g - std::max(8.0f, (g - 64.2f - 163.2f) / 2));
  SetPos(*tStart, {100, b});
  SetPos(*tTutorial, {100, b - 73.8f});
  PortA(*tVer);
  SetPos(*tVer, {0, b - 73.8f - 66});
}

}  // namespace Tessivar::Game
