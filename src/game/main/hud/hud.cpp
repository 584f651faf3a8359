// Building the interface once and the order of the per-frame sync.
#include "game/main/hud/hud.h"

#include "core/text/loc.h"
#include "game/main/hud/hud_parts.h"

namespace Tessivar::Game {

using Runtime::UiNode;
using namespace HudParts;

Hud::Hud(Runtime::UiSystem& ui, Runtime::Resources& resources, HudActions& actions, std::string version,
         Runtime::Camera* camera)
    : ui_(ui), resources_(resources), actions_(actions), version_(std::move(version)), camera_(camera) {}

UiNode& Hud::Button(UiNode& parent, float x, float yTop, float w, float h, bool top, std::string_view label,
                    int size, std::function<void()> onClick) {
  return Ui::Btn(resources_, parent, x, yTop, w, h, top, label, size, std::move(onClick));
}

// The icon is stretched over the button and inset by 5 at the sides and 4 above and below. It is
// no touch target, so that a tap on the picture goes to the button.
UiNode& Hud::AddWeaponIcon(UiNode& b, std::string_view id) {
  UiNode& icon = b.CreateChild("wicon");
  icon.Stretch();
  icon.SetOffsets({5, 4}, {-5, -4});
  Runtime::UiImage& image = icon.AddImage();
  image.sprite = icons_->Get(id);
  image.preserveAspect = true;
  icon.touchTarget = false;
  return icon;
}

UiNode& Hud::NewCenterImg(UiNode& parent, Runtime::Color col, float w, float h) {
  UiNode& node = parent.CreateChild("cimg");
  Ui::PanelImage(resources_, node, col);
  node.touchTarget = false;
  CenterA(node);
  node.size = {w, h};
  return node;
}

// The widgets are plain pointers into the "hud" canvas, so destroying it leaves them stale until
// the steps below set them again. The roots come first because BuildDuelHud hangs its widgets on
// them; SyncFrame comes last because it dereferences the widgets.
void Hud::Build(const HudInputs& in) {
  rebuildPending_ = false;
  if (ui_.Find("hud")) ui_.Destroy("hud");
  // −1 matches neither arrangement, so LayoutTopRow places the new nodes even if the mode is the
  // same as before.
  topRowMode = -1;
  if (!icons_) icons_ = std::make_unique<WeaponIcons::Sprites>(WeaponIcons::Shared(resources_));

  const Ui::Canvas made = Ui::MakeCanvas(ui_, camera_);
  canvas = made.canvas;
  uiRoot = made.safe;
  centerRoot = &Ui::Panel(*canvas, "center");
  leftRoot = &Ui::Panel(*canvas, "leftcol");
  rightRoot = &Ui::Panel(*canvas, "rightcol");

  BuildTitle();
  BuildDuelHud();
  BuildOverlays();
  BuildShowcase();
  BuildTutorial();
  SyncFrame(in);
}

void Hud::ShowWipeArmed() {
  if (!tWipe) return;
  if (UiNode* label = Ui::BtnLabel(*tWipe)) Ui::Set(*label, Core::Loc::T("btn.confirm"));
}

// The rebuild is tested before the canvas, so a request made before the first Build also creates
// the interface. Build ends with a sync of its own, hence the return.
void Hud::Sync(const HudInputs& in) {
  if (rebuildPending_) {
    Build(in);
    return;
  }
  if (!canvas) return;
  SyncFrame(in);
}

void Hud::SyncFrame(const HudInputs& in) {
  const int f = uiFrame++;
  const bool slow = f % 4 == 0;

  Ui::Fit(in.screen, *canvas, *uiRoot, HUD_FRAC, 200, centerRoot);
  LayoutTopRow(in);
  PositionSideColumns(in);
  lastCanvasH = Ui::CanvasH(in.screen, *canvas);

  // The title wins when both mode flags are set.
  const bool duel = !in.titleMode && !in.tutorialMode;
  Ui::Show(*titleP, in.titleMode);
  Ui::Show(*tutP, !in.titleMode && in.tutorialMode);
  Ui::Show(*duelP, duel);
  Ui::Show(*leftRoot, duel);
  Ui::Show(*rightRoot, duel);
  // Both other modes return before the duel's sync steps, so its overlays are hidden here.
  if (!duel) {
    for (UiNode* n : {dClearBg, dEnd, dEnd2, dClearT, dClearS, dDraftLbl, dReroll, showP})
      Ui::Show(*n, false);
    for (UiNode* n : dDraft) Ui::Show(*n, false);
  }
  if (in.titleMode) {
    SyncTitleUi(in);
    return;
  }
  if (in.tutorialMode) {
    SyncTutorialUi(in, slow);
    return;
  }
  // The steps below dereference S.
  if (!in.S) return;

  SyncHeader(in, slow);
  SyncStampAndBanner(in);
  SyncBriefing(in);
  SyncClearPanel(in);
  SyncShowcase(in, slow);
  SyncControls(in, slow);
  SyncEndButtons(in);
  SyncDraft(in, slow);
}

}  // namespace Tessivar::Game
