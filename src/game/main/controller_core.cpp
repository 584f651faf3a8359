// Start-up, the boot log and the small lookups every other part of the controller uses.
#include <fmt/format.h>

#include <cmath>

#include "core/text/loc.h"
#include "game/kit/ad_config.h"
#include "game/kit/att.h"
#include "game/kit/lang_boot.h"
#include "game/kit/themes.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "runtime/camera_math.h"

namespace Tessivar::Game {

namespace {

// Builds the controller's state in one fixed order and hands the HUD a snapshot of it. Create
// wipes the scene's fields and runs Init, which sets up language and screen, then the rules,
// camera, effects, sprites and HUD, since the later steps read what the earlier ones made. Inputs
// gathers the state that BuildUi passes on here and SyncHud passes on in the frame step. TH and
// OverlayUp derive their answers from current state on each call, so nothing has to be kept in
// step with them.
std::string_view TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

GameController::~GameController() = default;

void GameController::BeforeFirstScene(Runtime::Context& context) {
  context.host.Log("[Quorvane] ping: before scene load");
}

void GameController::Create(Runtime::Context& context) {
  // A fresh scene: every field back to its start, the ad service kept, and the 3D floor's quad and
  // texture too, which live in the resources across reloads.
  const BoardFloor floor = ctx_ == &context ? camera.floor3 : BoardFloor{};
  // Assigned only after the comparison above, which needs the old pointer to tell a reload in the
  // same context from a first start. A different context gets an empty floor.
  ctx_ = &context;
  // Assigning the base frees the old rules, views and HUD. ads_ and the follow fields below are
  // not part of that base: the first survives, the others need resetting by hand.
  static_cast<ControllerFields&>(*this) = ControllerFields{};
  camera.floor3.mesh = floor.mesh;
  camera.floor3.texture = floor.texture;
  camera.floor3.theme = floor.theme;
  followId_ = -1;
  followIgnored_ = false;
  shownCamera_.reset();
  followNoTap_ = false;
  context.host.Log("[Quorvane] Create 진입");
  Init();
}

void GameController::Init() {
  Runtime::Context& c = *ctx_;
  LangBoot::Apply(c.settings, c.host.DeviceLanguage());
  c.ui.SetLanguage(Core::Loc::Lang());
  c.host.LockOrientation(Runtime::Orientation::Portrait);
  c.SetFrameRateCap(60);

  // Made once and kept across reloads, so the raw pointer the task below captures still points at
  // the same object after another Init.
  if (!ads_) ads_ = std::make_unique<Ads>(c.host.Ads(), AdConfig::RewardedUnitId());
  Ads* ads = ads_.get();
  c.scene.StartTask(Att::AskThen([ads] { ads->Init(); }));

  store = std::make_unique<SettingsStore>(c.settings);
  rng = makeRng_ ? makeRng_() : std::make_unique<SystemRng>();
  // DuelState and TutorialState are built on the store and rng made just above, so those two must
  // come first.
  S = std::make_unique<Core::DuelState>(*rng, *store);
  S->NewGame();
  TS = std::make_unique<Core::TutorialState>(*store);

  camera.LoadViewSettings(c.settings);
  // Copied after LoadViewSettings, so the saved view choice decides how the frame step draws and
  // maps taps.
  use3D_ = camera.use3D;
  camera.Init3D(c.draw);
  camera.FitCamera(c.draw, {.screen = c.screen, .title = titleMode});
  // Needs the themeId that exists once S has been built and NewGame has run.
  camera.ApplyThemeCamera(c.draw, c.resources, TH(), S->themeId, false);

  // The callbacks read ctx_ when called, so they follow whichever context is current.
  fx = std::make_unique<Effects>([this] { return ctx_->Random(); },
                                 [this](std::string_view name) { Sfx(name); });
  MakeSounds();

  c.host.Log("[Quorvane] 스프라이트 생성 시작");
  kit = std::make_unique<DrawKit>(c.resources, c.draw);
  kit->MakeSprites();
  c.scene.Destroy("pool");
  c.scene.Create("pool");

  c.host.Log("[Quorvane] BuildUi 시작");
  // Comes after the effects are made, because Inputs reads fx without a null check.
  BuildUi();
  BootLog();
}

void GameController::BuildUi() {
  hud = std::make_unique<Hud>(ctx_->ui, ctx_->resources, *this, ctx_->host.AppVersion(), &ctx_->draw.camera);
  hud->Build(Inputs());
}

HudInputs GameController::Inputs() const {
  HudInputs in;
  in.S = S.get();
  in.TS = TS.get();
  in.titleMode = titleMode;
  in.tutorialMode = tutorialMode;
  if (storyText) in.storyText = *storyText;
  if (endButton) in.endButton = *endButton;
  if (showcase) in.showcase = *showcase;
  if (shopMsg) in.shopMsg = *shopMsg;
  if (pendingItem) in.pendingItem = *pendingItem;
  // Points into this controller's own optional, so the pointer holds only until draft is reset or
  // replaced.
  in.draft = draft ? &*draft : nullptr;
  in.pendingDraft = pendingDraft;
  in.clearTitle = clearTitle;
  in.clearSub = clearSub;
  // The tutorial keeps its own status line in tutShot; the duel's text stays untouched beneath it.
  in.status = tutorialMode ? std::string_view(tutShot.status) : std::string_view(status);
  in.statusColor = tutorialMode ? std::string_view(tutShot.statusColor) : std::string_view(statusColor);
  in.arrestLife = fx->arrestLife;
  in.arrestText = fx->arrestText;
  in.arrestCol = fx->arrestCol;
  in.sirenLife = fx->sirenLife;
  in.adUntil = adUntil;
  in.rushOver = rushOver;
  in.rushEndAt = rushEndAt;
  in.rushScore = rushScore;
  in.rushBestCache = rushBestCache;
  in.fireResolveAt = fireResolveAt;
  in.tutResolveAt = tutShot.tutResolveAt;
  in.nowMs = nowMs;
  in.time = Now();
  in.screen = ctx_->screen;
  const Runtime::Context* c = ctx_;
  // Reads camera and screen size when called, so a label is projected with the camera of that
  // moment.
  in.worldToScreen = [c](Runtime::Vec3 p) -> std::optional<Runtime::Vec2> {
    const Runtime::Vec2 size{static_cast<float>(c->screen.width), static_cast<float>(c->screen.height)};
    const Runtime::Vec3 sp = Runtime::WorldToScreen(c->draw.camera, size, p);
    return Runtime::Vec2{sp.x, sp.y};
  };
  return in;
}

void GameController::BootLog() {
  Runtime::Context& c = *ctx_;
  const Color bg = c.draw.camera.background;
  const Runtime::UiNode* hudNode = c.ui.Find("hud");
  const std::string font = c.host.Glyphs().FontName(Core::Loc::Lang());
  // A missing HUD logs a child count of -1 and an empty font name logs NULL.
  c.host.Log(fmt::format(
      "[Quorvane] boot screen={}x{} dpi={} cam={} camEnabled={} bg=RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f}) "
      "use3D={} hud={} hudChildren={} font={} sprites={}",
      c.screen.width, c.screen.height, c.screen.dpi, TrueFalse(true), TrueFalse(true), bg.x, bg.y, bg.z, bg.w,
      TrueFalse(use3D_), TrueFalse(hudNode != nullptr),
      hudNode != nullptr ? static_cast<int>(hudNode->Children().size()) : -1, font.empty() ? "NULL" : font,
      TrueFalse(kit && kit->sqSprite != 0)));
}

const ThemeDef& GameController::TH() const { return Themes::Get(S ? std::string_view(S->themeId) : ""); }

// Tests whether the optionals hold a value, so an empty string still counts as an overlay. The
// rules' clocks, board taps and throw aiming stop on it.
bool GameController::OverlayUp() const { return draft || endButton || storyText || showcase; }

}  // namespace Tessivar::Game
