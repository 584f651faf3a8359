// The tutorial panel: the level's header and story, the inventory of pieces, the steps of the shot's
// moment, FIRE and the reset and exit buttons, and the stamp of a solved puzzle.
#include "core/text/loc.h"
#include "game/main/hud/hud.h"
#include "game/main/hud/hud_parts.h"

namespace Tessivar::Game {

using Core::Loc::T;
using Runtime::TextAlign;
using Runtime::UiNode;
using namespace HudParts;

namespace {
constexpr int INV_MIN_FONT = 9;  // design size of the inventory labels' smallest text
}  // namespace

void Hud::BuildTutorial() {
  tutP = &Ui::Panel(*uiRoot, "tutorial");
  UiNode& p = *tutP;
  uHeader = &Ui::Lbl(p, 10, 6, 420, 22, true, 14, ROW, TextAlign::UpperLeft, false);
  uStory = &Ui::Lbl(p, 10, 26, 420, 36, true, 12, {1, 1, 1, 0.8f}, TextAlign::UpperLeft, false);
  uStatus = &Ui::Lbl(p, 10, 180, 420, 44, false, 13, ROW, TextAlign::UpperLeft, false);
  // A level's tip may need a third line on a narrow screen: it shrinks a little until it fits.
  Runtime::UiLabel& status = *uStatus->Label();
  status.bestFit = true;
  status.maxSize = status.fontSize;
  status.minSize = Ui::KF(10);
  for (std::size_t i = 0; i < INV_KINDS.size(); ++i) {
    const std::string_view kind = INV_KINDS[i];
    uInv[i] = &Button(p, 10, 134, 84, 30, false, "", 15, [this, kind] { actions_.TutSelect(kind); });
    // Long names of a piece shrink on their one line, off the rounded ends, rather than wrap.
    Ui::BtnLabel(*uInv[i])->Label()->minSize = Ui::KF(INV_MIN_FONT);
  }
  uBack = &Button(p, 322, 134, 52, 30, false, "◀", 15, [this] { actions_.TutBack(); });
  uFwd = &Button(p, 378, 134, 52, 30, false, "▶", 15, [this] { actions_.TutFwd(); });
  uFire = &Button(p, 10, 96, 420, 44, false, "", 15, [this] { actions_.TutFire(); });
  uReset = &Button(p, 10, 46, 205, 34, false, T("btn.replace"), 15, [this] { actions_.TutReset(); });
  uExit = &Button(p, 225, 46, 205, 34, false, T("btn.backtogame"), 15, [this] { actions_.ExitTutorial(); });
  BuildStamp(p, uArrest, uArrestSh);
}

void Hud::SyncTutorialUi(const HudInputs& in, bool lbls) {
  SetColor(*uStatus, Hex(in.statusColor));
  SyncStamp(in, *uArrest, *uArrestSh);
  if (!lbls || !in.TS) return;
  const Core::TutorialState& TS = *in.TS;
  const Core::TutorialLevel& level = TS.Cur();
  const int idx = TS.LevelIdx();
  Ui::Set(*uHeader, T("tut.header", {idx + 1, level.name(), level.final ? T("tut.final") : std::string()}));
  Ui::Set(*uStory, level.story());
  Ui::Set(*uStatus, !in.status.empty() ? std::string(in.status) : T("tut.tip", {level.tip()}));

  float x = 10;
  for (std::size_t i = 0; i < INV_KINDS.size(); ++i) {
    const std::string_view kind = INV_KINDS[i];
    const bool shown = TS.HasKind(kind);
    Ui::Show(*uInv[i], shown);
    if (!shown) continue;
    SetPos(*uInv[i], {x, 134 * Ui::KY});
    x += 88;
    std::string label = TS.selected == kind ? "▶" : "";
    // A no-break space keeps the piece and its count on one line, which a round-ended button holds.
    label += std::string(INV_ICONS[i]) + "\u00A0" + std::to_string(TS.Left(kind));
    Ui::Set(*Ui::BtnLabel(*uInv[i]), label);
  }
  const bool steps = TS.Period() > 1;
  Ui::Show(*uBack, steps);
  Ui::Show(*uFwd, steps);
  std::string fire = T("btn.fire");
  if (TS.solved && in.tutResolveAt < 0) fire = idx + 1 > 12 ? T("tut.done") : T("btn.nextlevel");
  Ui::Set(*Ui::BtnLabel(*uFire), fire);
}

}  // namespace Tessivar::Game
