// The duel's overlays: the story briefing with its figure tags, the clear panel, the end buttons and
// the upgrade draft, all centred on the screen's column except the briefing.
#include <algorithm>
#include <cmath>

#include "core/text/loc.h"
#include "game/kit/themes.h"
#include "game/main/ground/ground.h"
#include "game/main/hud/hud.h"
#include "game/main/hud/hud_parts.h"

namespace Tessivar::Game {

using Core::Loc::T;
using Runtime::TextAlign;
using Runtime::UiNode;
using Runtime::Vec2;
using namespace HudParts;

namespace {

// Returns the node it was given, so a widget can be created, centred and stored in one expression.
UiNode& Centred(UiNode& n) {
  CenterA(n);
  n.anchoredPosition = {0, 0};
  return n;
}

}  // namespace

// Creates the widgets and keeps pointers to them; the Sync methods below show, fill and place
// them. The empty labels and zero positions are placeholders for those methods.
void Hud::BuildOverlays() {
  UiNode& C = *centerRoot;
  dEnd = &Centred(Button(C, 0, 0, 420, 64, true, "", 26, [this] { actions_.EndPressed(); }));
  dEnd2 = &Centred(Button(C, 0, 0, 400, 60, true, "", 22, [this] { actions_.End2Pressed(); }));
  dClearBg = &NewCenterImg(C, {0.06f, 0.07f, 0.1f, 0.76f}, 820, 384);
  // The background is created after the end buttons, so it moves to the front of the sibling list
  // to be drawn beneath them.
  dClearBg->SetAsFirstSibling();

  dStoryTitle =
      &Ui::Lbl(*duelP, 10, 221, 420, 24, false, 16, {1, 0.85f, 0.4f, 1}, TextAlign::MiddleCenter, true);
  dStoryBody =
      &Ui::Lbl(*duelP, 14, 193, 412, 118, false, 13, {0.92f, 0.93f, 0.96f, 1}, TextAlign::UpperLeft, false);
  dStoryBtn =
      &Button(*duelP, 10, 66, 420, 54, false, T("btn.briefstart"), 17, [this] { actions_.DismissStory(); });
  for (UiNode*& tag : dStoryTags)
    tag = &Ui::Lbl(C, 0, 0, 200, 46, false, 12, {0.95f, 0.96f, 0.98f, 1}, TextAlign::UpperCenter, true);

  dClearT =
      &Centred(Ui::Lbl(C, 0, 0, 800, 64, true, 44, {0.34f, 0.98f, 0.66f, 1}, TextAlign::MiddleCenter, true));
  dClearS =
      &Centred(Ui::Lbl(C, 0, 0, 790, 200, true, 26, {0.96f, 0.97f, 1, 1}, TextAlign::UpperCenter, false));
  dClearS->Label()->lineSpacing = 1.4f;

  dDraftLbl =
      &Centred(Ui::Lbl(C, 0, 0, 700, 44, true, 30, {1, 0.86f, 0.42f, 1}, TextAlign::MiddleCenter, true));
  Ui::Set(*dDraftLbl, T("draft.title"));
  // k is captured by value, so each button still reports its own index, 0 to 2, after the loop has
  // ended.
  for (int k = 0; k < 3; ++k)
    dDraft[static_cast<std::size_t>(k)] =
        &Centred(Button(C, 0, 0, 700, 86, true, "", 24, [this, k] { actions_.DraftPicked(k); }));
  dReroll = &Centred(Button(C, 0, 0, 380, 56, true, "", 20, [this] { actions_.RerollPressed(); }));
}

void Hud::SyncBriefing(const HudInputs& in) {
  const Core::DuelState& S = *in.S;
  const bool briefing = in.storyText.has_value();
  Ui::Show(*dStoryTitle, briefing);
  Ui::Show(*dStoryBody, briefing);
  Ui::Show(*dStoryBtn, briefing);
  if (!briefing) {
    for (UiNode* tag : dStoryTags) Ui::Show(*tag, false);
    return;
  }
  Ui::Set(*dStoryTitle, T("brief.title", {Ui::Safe(S.CurStage().title())}));
  Ui::Set(*dStoryBody, Ui::Safe(*in.storyText));
  // Fitting measures the text, so it follows the Set. It starts from size 13 each time, so a short
  // story after a long one regains its size.
  FitTextToBox(*dStoryBody, 13, dStoryBody->size.y);

  const std::string obstacle = Themes::Get(S.themeId).Obstacle();
  // Entry i goes with INTRO_POS[i] and dStoryTags[i], so the three must keep the same order.
  const std::string texts[5] = {T("intro.thief"), T("intro.hostage"), T("intro.civ"), T("intro.guard"),
                                T("intro.obstacle", {Ui::Safe(obstacle)})};
  // Keeps the divisions by s below finite when the canvas reports a zero scale.
  const float s = std::max(canvas->Canvas()->scaleFactor, 0.0001f);
  const Runtime::Rect& a = in.screen.safeArea;
  for (std::size_t i = 0; i < dStoryTags.size(); ++i) {
    UiNode& tag = *dStoryTags[i];
    // Aims 0.72 below the figure in world y. A tag without a projected point is hidden.
    const std::optional<Vec2> p =
        in.worldToScreen ? in.worldToScreen(INTRO_POS[i] - Runtime::Vec3{0, 0.72f, 0}) : std::nullopt;
    Ui::Show(tag, p.has_value());
    if (!p) continue;
    Ui::Set(tag, texts[i]);
    // Turns screen pixels into canvas units from the left edge of the 440-unit column, which is
    // centred in the safe area, then steps back half the tag's width of 200. With s = 2, a.x = 0
    // and a.width = 1080 the column starts at 50, so p->x = 540 gives 270 - 50 - 100 = 120 and the
    // tag is centred on 220, the column's middle.
    SetPos(tag, {p->x / s - (a.x + (a.width - 440 * s) / 2) / s - 100, (p->y - a.y) / s});
  }
}

ClearTexts ClearPanelTexts(const Core::CampaignState& camp, bool boss, int reward) {
  const auto& stages = Core::DuelData::STAGES();
  if (boss) {
    // Names the stage before camp.stage: stage 3 reads entry 2. The clamp keeps stage 0 and stages
    // past the end inside the table.
    const int idx = std::clamp(camp.stage - 1, 0, static_cast<int>(stages.size()) - 1);
    return {T("clear.boss"), T("clear.stagesub", {stages[static_cast<std::size_t>(idx)].title(), reward})};
  }
  // One piece for each level before the boss's.
  constexpr int PIECES = Core::StageDef::LEVELS - 1;
  const int level = camp.level;
  std::string bar;
  for (int i = 0; i < PIECES; ++i) bar += i < level ? "◆" : "◇";
  // Stops the count at the last piece; m - 1 is the zero-based index of the newest one, so level 3
  // shows three filled marks and names piece 2.
  const int m = std::min(level, PIECES);
  const std::string weapon = Core::DuelData::BossWeaponOf(camp.stage).name();
  return {T("clear.level"), T("clear.piecebar", {Core::DuelData::PieceName(camp.stage, m - 1), bar, m}) +
                                (level >= PIECES ? T("clear.parts9", {weapon}) : T("clear.parts", {weapon})) +
                                T("clear.reward", {reward})};
}

void Hud::SyncClearPanel(const HudInputs& in) {
  Ui::Show(*dClearT, in.pendingDraft);
  Ui::Show(*dClearS, in.pendingDraft);
  if (!in.pendingDraft) return;
  // Widths come before the texts are measured in LayoutClearPanel, because the wrapping, and so
  // the height, depends on them.
  Ui::SetW(*dClearT, Ui::CenterMaxW(800));
  Ui::SetW(*dClearS, Ui::CenterMaxW(790));
  Ui::Set(*dClearT, in.clearTitle);
  Ui::Set(*dClearS, Ui::Safe(in.clearSub));
  LayoutClearPanel();
}

// Stacks title, subtitle and end button about the centre, shrinking the subtitle's font until the
// stack fits the visible height. It leaves the button's place in clearBtnY for SyncEndButtons,
// which therefore has to run after it to use the current layout.
void Hud::LayoutClearPanel() {
  const float V = Ui::VisibleH();
  Runtime::UiLabel& sub = *dClearS->Label();
  int a = Ui::KF(26);
  float hT = 0, hS = 0, c = 0, b = 0;
  for (int tries = 1;; ++tries) {
    sub.fontSize = a;
    hT = std::max(dClearT->PreferredHeight(), 48.0f);
    hS = dClearS->PreferredHeight();
    c = hT + 16 + hS + 16 + 64;
    b = c + 56;
    if (tries >= 6 || b <= V || a <= Ui::KF(15)) break;
    // Shrinks by 12% a try, down to KF(15). If KF left sizes unscaled, the six tries would measure
    // 26, 23, 20, 18, 16 and 15.
    a = std::max(Ui::KF(15), static_cast<int>(std::nearbyint(static_cast<float>(a) * 0.88f)));
  }
  Ui::SetSize(*dClearT, dClearT->size.x, hT);
  Ui::SetSize(*dClearS, dClearS->size.x, hS);
  SetPos(*dClearT, {0, c / 2 - hT / 2});
  SetPos(*dClearS, {0, c / 2 - hT - 16 - hS / 2});
  // The button's centre, half of its 64 above the stack's bottom. With hT = 48 and hS = 100, c is
  // 244 and this gives -90, so the button ends at -122, which is -c / 2.
  clearBtnY = c / 2 - hT - 16 - hS - 16 - 32;
  // The cap matters when the text still overflows at the smallest font.
  Ui::SetSize(*dClearBg, Ui::CenterMaxW(820), std::min(V, b));
  SetPos(*dClearBg, {0, 0});
}

void Hud::SyncEndButtons(const HudInputs& in) {
  const Core::DuelState& S = *in.S;
  const bool end = in.endButton.has_value();
  // The second button needs a lost boss fight with no draft pending, no finished rush and no
  // running adUntil time.
  const bool second = end && S.bossFailed && !in.pendingDraft && !in.rushOver && in.adUntil < 0;
  Ui::Show(*dEnd, end);
  Ui::Show(*dEnd2, second);
  if (end) {
    Ui::Set(*Ui::BtnLabel(*dEnd), *in.endButton);
    Ui::SetW(*dEnd, Ui::CenterMaxW(420));
    // Goes into the clear panel's slot when a draft is pending, above the centre when dEnd2 sits
    // below it, and otherwise to the centre.
    SetPos(*dEnd, {0, in.pendingDraft ? clearBtnY : second ? 30.0f : 0.0f});
    SetImageColor(*dEnd, in.pendingDraft ? Runtime::Color{0.18f, 0.62f, 0.42f, 1}
                                         : Runtime::Color{0.22f, 0.30f, 0.42f, 1});
  }
  if (second) {
    const int stage = std::min(S.Camp().stage, Core::DuelData::STAGE_COUNT - 1);
    Ui::Set(*Ui::BtnLabel(*dEnd2),
            Ui::Safe(T("btn.noad", {Core::DuelData::STAGES()[static_cast<std::size_t>(stage)].title()})));
    SetPos(*dEnd2, {0, -30});
  }
}

void Hud::SyncDraft(const HudInputs& in, bool slow) {
  const bool draftUp = in.draft && !in.endButton;
  // The clear panel and the draft share this background, so its visibility is decided here for
  // both.
  Ui::Show(*dClearBg, in.pendingDraft || draftUp);
  Ui::Show(*dDraftLbl, draftUp);
  Ui::Show(*dReroll, draftUp);
  // draftUp is tested first, so in.draft is not dereferenced while it is empty. Buttons beyond the
  // offered choices are hidden.
  for (std::size_t k = 0; k < dDraft.size(); ++k) Ui::Show(*dDraft[k], draftUp && k < in.draft->size());
  if (!draftUp) return;

  const float t = Ui::CenterMaxW(700);
  const float u = 86 * Ui::KY;
  // The distance from one row to the next, with a gap of 6; the rows sit at v, 0 and -v. With KY =
  // 1 that is 92, 0 and -92, and a title 44 high is centred at 92 + 43 + 22 + 10 = 167.
  const float v = u + 6;
  Ui::SetW(*dDraftLbl, t);
  const float lh = std::max(dDraftLbl->PreferredHeight(), 44 * Ui::KY);
  Ui::SetSize(*dDraftLbl, t, lh);
  SetPos(*dDraftLbl, {0, v + u / 2 + lh / 2 + 10});
  for (std::size_t k = 0; k < dDraft.size() && k < in.draft->size(); ++k) {
    Ui::SetW(*dDraft[k], t);
    SetPos(*dDraft[k], {0, v - v * static_cast<float>(k)});
    Ui::Set(*Ui::BtnLabel(*dDraft[k]), (*in.draft)[k]->name());
  }
  const float rh = dReroll->size.y;
  Ui::SetW(*dReroll, Ui::CenterMaxW(380));
  SetPos(*dReroll, {0, -v - u / 2 - rh / 2 - 12});
  if (slow) Ui::Set(*Ui::BtnLabel(*dReroll), T("draft.reroll", {in.S->RerollCost()}));
  // Reserves three rows even when fewer choices are offered.
  Ui::SetSize(*dClearBg, Ui::CenterMaxW(820), std::min(Ui::VisibleH(), 3 * v + lh + rh + 72));
  SetPos(*dClearBg, {0, 0});
}

}  // namespace Tessivar::Game
