// The main view's interface: the title screen, the duel HUD with its overlays (briefing, clear panel,
// upgrade draft, end buttons, item shop) and the tutorial panel. Every widget is built once on the
// "hud" canvas and afterwards only shown, hidden, re-texted and moved by Sync, which reads a
// snapshot of the controller's state and writes through the change-only setters. Clicks go out
// through HudActions; the HUD itself changes no rule.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/duel/duel_data.h"
#include "core/duel/duel_state.h"
#include "core/tutorial/tutorial_state.h"
#include "game/kit/ui_widgets.h"
#include "game/kit/weapon_icons.h"
#include "game/main/palette.h"
#include "runtime/host.h"
#include "runtime/math.h"
#include "runtime/resources.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Game {

// What a click on the HUD asks of the controller, one operation per button.
class HudActions {
 public:
  virtual ~HudActions() = default;

  // Title screen.
  virtual void StartCampaign() = 0;  // the start button
  virtual void StartTutorial() = 0;  // the title's tutorial button
  virtual void EnterStealth() = 0;   // the stealth button, which is never shown
  virtual void WipeTapped() = 0;
  virtual void LangTapped() = 0;  // ends with Hud::RequestRebuild

  // Duel controls.
  virtual void ItemPressed(const Core::ItemDef& it) = 0;
  virtual void WeaponPressed(const Core::WeaponDef& w) = 0;  // see WeaponPress below
  virtual void FirePressed() = 0;                            // FIRE's click
  virtual void OnFireDown() = 0;                             // FIRE's pointer down, for aiming throws
  virtual void OnFireUp() = 0;                               // FIRE's pointer up (or cancel)
  virtual void ColorPressed() = 0;
  virtual void NewRoom() = 0;  // "btn.regen"
  virtual void ExitToTitle() = 0;
  virtual void EnterTutorial() = 0;  // the duel's tutorial button

  // Overlays.
  virtual void EndPressed() = 0;   // the end-of-room button
  virtual void End2Pressed() = 0;  // the second (no-advert) end button
  virtual void DismissStory() = 0;
  virtual void DraftPicked(int k) = 0;
  virtual void RerollPressed() = 0;
  virtual void ShopPressed(const Core::ItemDef& it) = 0;  // see ShopPress below
  virtual void CloseShowcase() = 0;

  // Tutorial panel.
  virtual void TutSelect(std::string_view kind) = 0;  // one of Hud::INV_KINDS
  virtual void TutBack() = 0;
  virtual void TutFwd() = 0;
  virtual void TutFire() = 0;  // fire, or move on once solved
  virtual void TutReset() = 0;
  virtual void ExitTutorial() = 0;
};

// A snapshot of what the HUD reads, filled by the controller before each Sync. Views and pointers
// borrow the controller's fields for the length of the call; an empty optional is "not set".
struct HudInputs {
  const Core::DuelState* S = nullptr;
  const Core::TutorialState* TS = nullptr;

  bool titleMode = true;
  bool tutorialMode = false;

  std::optional<std::string_view> storyText;
  std::optional<std::string_view> endButton;
  std::optional<std::string_view> showcase;  // weapon id of the shop's showcase
  std::optional<std::string_view> shopMsg;
  std::optional<std::string_view> pendingItem;
  const std::vector<const Core::UpgradeDef*>* draft = nullptr;  // none: no draft
  bool pendingDraft = false;
  std::string_view clearTitle;
  std::string_view clearSub;

  std::string_view status;
  std::string_view statusColor = "#e7e9ee";

  float arrestLife = 0;
  std::string_view arrestText;
  Runtime::Color arrestCol = CAPTURE_STAMP_COL;
  float sirenLife = 0;

  float adUntil = -1;
  bool rushOver = false;
  float rushEndAt = 0;
  int rushScore = 0;
  int rushBestCache = 0;

  float fireResolveAt = -1;
  float tutResolveAt = -1;
  double nowMs = 0;
  float time = 0;  // engine time since start, seconds

  Runtime::ScreenInfo screen;
  // Screen pixels (origin bottom-left) of a board point; empty while there is no camera.
  std::function<std::optional<Runtime::Vec2>(Runtime::Vec3)> worldToScreen;
};

// A status line and its colour text, as the weapon buttons report.
struct StatusLine {
  std::string text;
  std::string color;
};

// A weapon button press: selects an owned weapon, else tries to buy it. Nothing while a shot is
// pending. Returns the status line to show, if any.
std::optional<StatusLine> WeaponPress(Core::DuelState& S, const Core::WeaponDef& w, float fireResolveAt);

// A shop button press in the showcase: buys one of the item for the next room. `message` becomes the
// shop line; `playHit` asks for the sound "hit".
struct ShopOutcome {
  std::string message;
  bool playHit = false;
};
ShopOutcome ShopPress(Core::DuelState& S, const Core::ItemDef& it);

// The clear panel's title and text once a level of the campaign `camp` has been cleared for `reward`
// (its level already counted), or, after a boss, the stage before `camp`'s.
struct ClearTexts {
  std::string title, sub;
};
ClearTexts ClearPanelTexts(const Core::CampaignState& camp, bool boss, int reward);

// The run's buffs in one line ("🎒 …"), empty outside mode "normal" or without any.
std::string BuildSummary(const Core::DuelState& S);

class Hud {
 public:
  static constexpr Runtime::Color BTN_BG{0.2f, 0.23f, 0.3f, 0.92f};
  static constexpr Runtime::Color BTN_SEL{0.14f, 0.44f, 0.38f, 0.95f};
  static constexpr std::array<std::string_view, 4> INV_KINDS = {"mirror", "splitter", "blocker", "filter"};
  static constexpr std::array<std::string_view, 4> INV_ICONS = {"\U0001FA9E", "\U0001F537", "\U0001F7E6",
                                                                "\U0001F3A8"};
  static constexpr float HUD_FRAC = 0.31f;

  // `camera` is the main view's, for Ui::CaptureMode.
  Hud(Runtime::UiSystem& ui, Runtime::Resources& resources, HudActions& actions, std::string version,
      Runtime::Camera* camera = nullptr);
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // Builds the whole interface (destroying an old "hud" canvas first) and syncs it once.
  void Build(const HudInputs& in);
  // Asks for a rebuild, as after a language change; it happens at the start of the next Sync, so
  // the click that asked has returned by then.
  void RequestRebuild() { rebuildPending_ = true; }
  // The wipe button's second look, after its first tap.
  void ShowWipeArmed();

  // The per-frame sync: rebuilds when asked, then fits, lays out, shows and re-texts.
  void Sync(const HudInputs& in);

  bool Built() const { return canvas != nullptr; }

  // Canvas coordinates for placing widgets against the board; the game does not use them yet.
  // A height above the safe bottom: `frac` (0…1) of the way from the board's lower edge
  // (0, −4.35) to the HUD top when more than 150 units lie between them, else the height of the
  // board point (0, 1.6 − 3.4 frac). 0 before the canvas or a camera exists.
  float BandCanvasY(const HudInputs& in, float frac) const;
  // The screen's centre line, in canvas units from the safe column's left edge.
  float CenterCanvasX(const HudInputs& in) const;

  // ---- the widgets, by screen: t… title, d… duel and its overlays, u… tutorial ----
  using Node = Runtime::UiNode;
  Node* canvas = nullptr;
  Node* uiRoot = nullptr;  // "safe"
  Node* centerRoot = nullptr;
  Node* leftRoot = nullptr;
  Node* rightRoot = nullptr;
  Node* titleP = nullptr;
  Node* duelP = nullptr;
  Node* tutP = nullptr;
  Node* showP = nullptr;

  Node *tTitleSh = nullptr, *tTitle = nullptr, *tSub = nullptr, *tVer = nullptr;
  Node *tStart = nullptr, *tTutorial = nullptr, *tStealth = nullptr, *tWipe = nullptr, *tLang = nullptr;

  Node *dTitle = nullptr, *dMoney = nullptr, *dBuild = nullptr, *dStatus = nullptr;
  std::array<Node*, 10> dTracker{};
  Node *dSiren = nullptr, *dArrest = nullptr, *dArrestSh = nullptr;
  std::array<Node*, 4> dItems{};
  std::array<Node*, 3> dWeapons{};
  std::array<Node*, 3> dWeaponIcons{};
  Node *dFire = nullptr, *dColorBtn = nullptr, *dRoom = nullptr, *dExitBtn = nullptr, *dTutBtn = nullptr;
  Node *dEnd = nullptr, *dEnd2 = nullptr;
  Node *dClearBg = nullptr, *dClearT = nullptr, *dClearS = nullptr;
  Node *dStoryTitle = nullptr, *dStoryBody = nullptr, *dStoryBtn = nullptr;
  std::array<Node*, 5> dStoryTags{};
  Node* dDraftLbl = nullptr;
  std::array<Node*, 3> dDraft{};
  Node* dReroll = nullptr;
  Node *dShowT = nullptr, *dShowIcon = nullptr, *dShowName = nullptr, *dShowDesc = nullptr,
       *dShopLbl = nullptr, *dShowBtn = nullptr;
  std::array<Node*, 4> dShop{};

  Node *uHeader = nullptr, *uStory = nullptr, *uStatus = nullptr;
  std::array<Node*, 4> uInv{};
  Node *uBack = nullptr, *uFwd = nullptr, *uFire = nullptr, *uReset = nullptr, *uExit = nullptr;
  Node *uArrest = nullptr, *uArrestSh = nullptr;  // the duel's stamp, over the tutorial's board

  // ---- sync state ----
  int uiFrame = 0;      // Sync calls; the slower texts are rewritten when it was a multiple of 4
  int topRowMode = -1;  // the top-row arrangement last applied; −1 forces the next
  bool buildShown = false;
  float lastCanvasH = 900;
  float clearBtnY = -150;

 private:
  // Building, one step per screen.
  void BuildTitle();
  void BuildDuelHud();
  void BuildOverlays();
  void BuildShowcase();
  void BuildTutorial();
  Node& Button(Node& parent, float x, float yTop, float w, float h, bool top, std::string_view label,
               int size, std::function<void()> onClick);
  Node& AddWeaponIcon(Node& b, std::string_view id);
  Node& NewCenterImg(Node& parent, Runtime::Color col, float w, float h);
  // The capture stamp and its shadow, high over the board; both screens that show a board have one.
  void BuildStamp(Node& parent, Node*& stamp, Node*& shadow);

  // The sync, one step per screen or layout.
  void SyncFrame(const HudInputs& in);
  void LayoutTopRow(const HudInputs& in);
  void PositionSideColumns(const HudInputs& in);
  void SyncTitleUi(const HudInputs& in);
  void SyncTutorialUi(const HudInputs& in, bool lbls);
  void SyncHeader(const HudInputs& in, bool slow);
  void StackHudRows();
  void SyncStampAndBanner(const HudInputs& in);
  void SyncStamp(const HudInputs& in, Node& stamp, Node& shadow);
  void SyncBriefing(const HudInputs& in);
  void SyncClearPanel(const HudInputs& in);
  void LayoutClearPanel();
  void SyncShowcase(const HudInputs& in, bool slow);
  void SyncControls(const HudInputs& in, bool slow);
  void SyncItemButtons(const HudInputs& in, bool controls, bool slow);
  void SyncWeaponButtons(const Core::DuelState& S, bool controls, bool slow);
  void SyncShotButtons(const HudInputs& in, bool controls, bool slow);
  void SyncEndButtons(const HudInputs& in);
  void SyncDraft(const HudInputs& in, bool slow);

  Runtime::UiSystem& ui_;
  Runtime::Resources& resources_;
  HudActions& actions_;
  std::string version_;
  Runtime::Camera* camera_;
  std::unique_ptr<WeaponIcons::Sprites> icons_;
  bool rebuildPending_ = false;
};

}  // namespace Tessivar::Game
