// Plays the game on the test host by touches and the virtual clock and writes a picture of every
// screen into a folder: the title, a briefing, a room of each theme, a boss fight with a beam in
// flight, the clear panel, the draft, the shop, a lost boss and tutorial puzzles, in the 3D and
// the flat view, on four screens: a notched phone at one and at three pixels a point, a small phone
// and the desktop window. In every language it also checks the interface's text on each of those
// screens (missing glyphs, text leaving its button or the screen, glyphs reaching into a button's
// rounded ends, texts running into each other, a stamp or FIRE on more than one line), also with the
// texts that grow staged at their longest on some of them (stamps, FIRE's countdown, status and shop
// lines, the clear panel, the draft's cards, a full shop; the stamps and the countdown drawn too), and
// exits with 1 when anything is found beyond the few exact English texts that are known not to
// fit. What the text took from the fonts on the way, each glyph's advance and each size's line
// metrics, goes to glyphs.json in the folder, for the phone page's test to hold its own glyphs to.
//
//   quorvane_gallery [FOLDER] [--no-pictures] [--lang CODE]
//
// With --lang the check runs in that language only, and the pictures are drawn in it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "core/duel/duel_state.h"
#include "core/random.h"
#include "core/text/loc.h"
#include "game/kit/ui.h"
#include "game/kit/ui_widgets.h"
#include "game/main/game_controller.h"
#include "game/main/hud/hud.h"
#include "hosts/desktop/font_glyphs.h"
#include "hosts/desktop/window.h"
#include "runtime/camera_math.h"
#include "tests/core/duel/duel_test_support.h"
#include "tests/gallery/glyph_record.h"
#include "tests/gallery/label_check.h"
#include "tests/gallery/longest.h"
#include "tests/support/offscreen.h"
#include "tests/support/screens.h"
#include "tests/support/test_host.h"

namespace Tessivar::Gallery {
namespace {

using Core::DuelTest::CampTextSeen;
using Game::GameController;
using Game::Hud;
using Runtime::Vec2;
using TestSupport::TestEngine;

struct Screen {
  std::string name;
  int width, height;   // pixels
  Runtime::Rect safe;  // pixels, lower-left origin
};

Screen Named(std::string name, const Runtime::ScreenInfo& info) {
  return {.name = std::move(name), .width = info.width, .height = info.height, .safe = info.safeArea};
}

// The notched phone at one and at three pixels a point, a small plain phone, and the desktop
// window at the size it opens with. That size depends on the display; here it is the program's own
// rule applied to a full-HD display stood upright (1080 × 1920 usable), which gives 798 × 1728, so
// that the gallery does not depend on the screen of the machine it runs on. The window has no notch.
std::vector<Screen> Screens() {
  const Desktop::WindowSize desktop = Desktop::FitWindow({1080, 1920}, Runtime::Orientation::Portrait);
  const auto w = static_cast<float>(desktop.width), h = static_cast<float>(desktop.height);
  return {
      Named("notch", TestSupport::NotchedPhone(1)),
      Named("small", TestSupport::SmallPhone()),
      Named("notch3x", TestSupport::NotchedPhone(3)),
      {.name = "desktop", .width = desktop.width, .height = desktop.height, .safe = {0, 0, w, h}},
  };
}

// What a run starts from: the stored view, language, campaign and tutorial progress.
struct Start {
  bool use3D = true;
  std::string lang = "en";
  std::optional<std::string> campaign;  // the stored "duel_campaign"
  std::optional<int> tutorial;          // the stored "duel_tutorial"
  int money = 0;
};

// One game on the test host, with the system's fonts.
class Run {
 public:
  Run(const Screen& screen, const Start& start, Runtime::GlyphSource& glyphs)
      : engine_(app_, TestEngine::Options{.glyphs = &glyphs}) {
    engine_.host.screen = {
        .width = screen.width, .height = screen.height, .dpi = 460, .safeArea = screen.safe};
    Runtime::Settings& s = *engine_.settings;
    s.SetInt("use3d", start.use3D ? 1 : 0);
    s.SetString("lang", start.lang);
    if (start.campaign) s.SetString("duel_campaign", *start.campaign);
    if (start.tutorial) s.SetString("duel_tutorial", std::to_string(*start.tutorial));
    if (start.money > 0) s.SetString("duel_money", std::to_string(start.money));
    engine_.Frames(3);
  }

  TestEngine& Engine() { return engine_; }
  GameController& App() { return app_; }
  Hud& H() { return *app_.State().hud; }
  const Game::ControllerFields& F() const { return app_.State(); }
  const Core::DuelState& S() const { return *app_.Duel(); }

  void Seconds(double s) { engine_.Frames(static_cast<int>(std::ceil(s * 60))); }

  // Taps the middle of a widget; false when it is not on show.
  bool Tap(const Runtime::UiNode* node) {
    if (node == nullptr || !node->ActiveInHierarchy()) return false;
    const Runtime::Rect r = node->ScreenRect();
    engine_.Tap({r.x + r.width / 2, r.y + r.height / 2});
    engine_.Frames(2);
    return true;
  }
  void DismissBriefing() {
    if (F().storyText) Tap(H().dStoryBtn);
  }
  // From the title into the stored room, past its briefing.
  void EnterRoom() {
    Tap(H().tStart);
    DismissBriefing();
  }

  // Fires along the emitter's row until a room is cleared, opening a failed room again from its end
  // button; true once the clear panel is up.
  bool PlayToClear() {
    for (int i = 0; i < 4000 && !F().pendingDraft; ++i) {
      if (F().endButton && F().clearHoldAt < 0) {
        Tap(H().dEnd);
        DismissBriefing();
        continue;
      }
      if (!F().endButton && S().FireAllowed(F().nowMs)) Tap(H().dFire);
      Seconds(0.1);
    }
    return F().pendingDraft;
  }

  // The HUD synced with this frame's inputs as `change` leaves them, four times so that the texts it
  // writes every fourth frame are written too. Nothing else moves: no frame runs.
  void Stage(const std::function<void(Game::HudInputs&)>& change) {
    Game::HudInputs in = app_.Inputs();
    change(in);
    for (int i = 0; i < 4; ++i) H().Sync(in);
  }

  // Waits without firing until the room ends; true once an end button is up.
  bool WaitForEnd() {
    for (int i = 0; i < 3000 && !F().endButton; ++i) Seconds(0.1);
    return F().endButton.has_value();
  }

 private:
  GameController app_{[] { return std::make_unique<Core::SeededRng>(7); }};
  TestEngine engine_;
};

// A state staged on a reached screen for the text check, so that a text shows at its longest: the
// HUD synced again with its inputs changed, or the game's own state changed and a frame of no length
// run. Only the latter can be drawn; it is drawn when marked so, and not on the sheet.
struct Staged {
  std::string name;
  std::function<void(Run&)> apply;
  bool picture = false;
};

// The HUD synced with its inputs as `change` leaves them.
Staged OnHud(std::string name, std::function<void(Game::HudInputs&)> change) {
  return {std::move(name), [change = std::move(change)](Run& r) { r.Stage(change); }};
}

// A screen of the gallery: how to reach it from a fresh game, its file name, and the states staged
// on it once it has been checked and drawn (in its language, with its rules).
struct Shot {
  std::string name;
  Start start;
  std::function<bool(Run&)> reach;  // false: the screen could not be reached
  std::function<std::vector<Staged>(Run&)> staged = [](Run&) { return std::vector<Staged>{}; };
};

// A new room sounds its siren; its banner over the info rows is gone after this many seconds.
constexpr double SIREN_GONE = 2.5;

// The stored room entered and played until its clear panel is up; false when it cannot be cleared.
bool ClearTheRoom(Run& r) {
  r.EnterRoom();
  if (!r.PlayToClear()) return false;
  r.Seconds(1.2);
  return true;
}

// The room cleared, then the clear panel's button, which leads on to the draft.
bool ClearTheRoomAndGoOn(Run& r) {
  if (!ClearTheRoom(r)) return false;
  r.Tap(r.H().dEnd);
  r.Seconds(0.5);
  return true;
}

// The stamp over the board with `text`, as large as it starts: stamped, and not a moment later.
Staged Stamp(std::string name, std::string text) {
  return {std::move(name),
          [text = std::move(text)](Run& r) {
            r.App().State().fx->Arrest(text);
            r.Engine().Frame(0);
          },
          true};
}

// The status row with `text`.
Staged Status(std::string name, std::string text) {
  return OnHud(std::move(name), [text = std::move(text)](Game::HudInputs& in) { in.status = text; });
}

// A room of the last stage, where the reload is longest: the largest wallet, every status line at its
// longest, FIRE counting down from the longest reload, and every stamp.
std::vector<Staged> DuelStaged(Run& r) {
  std::vector<Staged> staged;
  Core::DuelState& S = *r.App().State().S;
  staged.push_back(OnHud("wallet", [&S](Game::HudInputs&) { S.SetMoney(LongestMoney()); }));
  const std::vector<std::string> lines = DuelStatusLines(S);
  for (std::size_t i = 0; i < lines.size(); ++i)
    staged.push_back(Status(fmt::format("status_{}", i), lines[i]));
  staged.push_back({"reload",
                    [&S](Run& run) {
                      S.fireReadyAt = run.F().nowMs + LongestReloadMs(S);
                      run.Engine().Frame(0);
                    },
                    true});
  const std::vector<std::string> stamps = StampTexts();
  for (std::size_t i = 0; i < stamps.size(); ++i)
    staged.push_back(Stamp(fmt::format("stamp_{}", i), stamps[i]));
  return staged;
}

// A tutorial puzzle: every status line at its longest, and its stamp.
std::vector<Staged> TutorialStaged(Run&) {
  std::vector<Staged> staged;
  const std::vector<std::string> lines = TutorialStatusLines();
  for (std::size_t i = 0; i < lines.size(); ++i)
    staged.push_back(Status(fmt::format("status_{}", i), lines[i]));
  staged.push_back(Stamp("stamp", Core::Loc::T("stamp.capture")));
  return staged;
}

// The clear panel after every level and every boss of the campaign, for the largest reward.
std::vector<Staged> ClearStaged(Run&) {
  std::vector<Staged> staged;
  const int reward = LongestMoney();
  for (int stage = 0; stage < Core::DuelData::STAGE_COUNT; ++stage) {
    for (int level = 1; level <= Core::StageDef::LEVELS; ++level) {
      // After the tenth level the boss is beaten and the campaign stands at the next stage.
      const bool boss = level == Core::StageDef::LEVELS;
      const Core::CampaignState camp{.stage = boss ? stage + 1 : stage, .level = boss ? 0 : level};
      Game::ClearTexts texts = Game::ClearPanelTexts(camp, boss, reward);
      staged.push_back(
          OnHud(fmt::format("clear_{}_{}", stage, level), [texts = std::move(texts)](Game::HudInputs& in) {
            in.clearTitle = texts.title;
            in.clearSub = texts.sub;
          }));
    }
  }
  return staged;
}

// Every upgrade on the draft's cards, three at a time.
std::vector<Staged> DraftStaged(Run&) {
  std::vector<const Core::UpgradeDef*> all;
  for (const auto& pool :
       {Core::DuelData::UP_COMMON(), Core::DuelData::UP_RARE(), Core::DuelData::UP_CURSE()}) {
    for (const Core::UpgradeDef& u : pool) all.push_back(&u);
  }
  std::vector<Staged> staged;
  for (std::size_t i = 0; i < all.size(); i += 3) {
    std::vector<const Core::UpgradeDef*> cards(
        all.begin() + static_cast<std::ptrdiff_t>(i),
        all.begin() + static_cast<std::ptrdiff_t>(std::min(i + 3, all.size())));
    while (cards.size() < 3) cards.push_back(all[0]);
    staged.push_back(OnHud(fmt::format("draft_{}", i / 3),
                           [cards = std::move(cards)](Game::HudInputs& in) { in.draft = &cards; }));
  }
  return staged;
}

// The shop with one short of a full stock of every item (their prices show) and with a full stock
// (the full mark shows), and its line with each message of a purchase at its longest.
std::vector<Staged> ShopStaged(Run& r) {
  Core::DuelState& S = *r.App().State().S;
  std::vector<Staged> staged;
  for (const int held : {Core::DuelState::STOCK_MAX - 1, Core::DuelState::STOCK_MAX}) {
    staged.push_back(OnHud(fmt::format("stock_{}", held), [&S, held](Game::HudInputs&) {
      S.Run.inv.clear();
      for (const Core::ItemDef& it : Core::DuelData::ITEMS()) {
        for (int k = 0; k < held; ++k) S.Run.inv.emplace_back(it.id);
      }
    }));
  }
  const std::vector<std::string> lines = ShopLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    staged.push_back(
        OnHud(fmt::format("shopline_{}", i), [line = lines[i]](Game::HudInputs& in) { in.shopMsg = line; }));
  }
  return staged;
}

std::vector<Shot> Shots() {
  std::vector<Shot> shots;
  shots.push_back({"title", {}, [](Run&) { return true; }});
  shots.push_back({"briefing", {}, [](Run& r) {
                     r.Tap(r.H().tStart);
                     r.Seconds(SIREN_GONE);
                     return r.F().storyText.has_value();
                   }});
  static const char* const THEMES[] = {"museum", "office", "vault", "warehouse", "ruins",
                                       "school", "tech",   "fab",   "summit",    "lair"};
  for (int stage = 0; stage < 10; ++stage) {
    shots.push_back({fmt::format("room_{:02}_{}", stage, THEMES[stage]),
                     {.campaign = CampTextSeen(stage, 1)},
                     [](Run& r) {
                       r.EnterRoom();
                       r.Seconds(SIREN_GONE);
                       return !r.F().titleMode && !r.F().storyText;
                     }});
    if (stage == 9) shots.back().staged = DuelStaged;
  }
  shots.push_back({"boss_beam", {.campaign = CampTextSeen(3, 9)}, [](Run& r) {
                     r.EnterRoom();
                     r.Seconds(2.5);
                     if (!r.S().bossActive || !r.S().FireAllowed(r.F().nowMs)) return false;
                     r.Tap(r.H().dFire);
                     r.Seconds(0.05);
                     return r.F().fireResolveAt >= 0;
                   }});
  shots.push_back({"clear", {.campaign = CampTextSeen(0, 1)}, ClearTheRoom, ClearStaged});
  shots.push_back({"draft",
                   {.campaign = CampTextSeen(0, 1)},
                   [](Run& r) { return ClearTheRoomAndGoOn(r) && r.F().draft.has_value(); },
                   DraftStaged});
  shots.push_back({"shop",
                   {.campaign = CampTextSeen(0, 1), .money = 900},
                   [](Run& r) {
                     if (!ClearTheRoomAndGoOn(r)) return false;
                     r.Tap(r.H().dDraft[0]);
                     r.Seconds(SIREN_GONE);
                     return r.F().showcase.has_value();
                   },
                   ShopStaged});
  shots.push_back({"boss_lost", {.campaign = CampTextSeen(1, 9)}, [](Run& r) {
                     r.EnterRoom();
                     if (!r.WaitForEnd()) return false;
                     r.Seconds(1);
                     return r.S().bossFailed;
                   }});
  for (int level : {0, 5, 12}) {
    shots.push_back({fmt::format("tutorial_{:02}", level + 1), {.tutorial = level}, [](Run& r) {
                       r.Tap(r.H().tTutorial);
                       r.Seconds(1);
                       return r.F().tutorialMode;
                     }});
    if (level == 0) shots.back().staged = TutorialStaged;
  }
  return shots;
}

// The HUD's widgets by their field names, for the report.
NodeNames Names(const Hud& h) {
  NodeNames n;
  auto add = [&](const Runtime::UiNode* node, std::string name) {
    if (node != nullptr) n[node] = std::move(name);
  };
  auto addAll = [&](const auto& nodes, const char* name) {
    for (std::size_t i = 0; i < nodes.size(); ++i) add(nodes[i], fmt::format("{}[{}]", name, i));
  };
  add(h.tTitleSh, "tTitleSh"), add(h.tTitle, "tTitle"), add(h.tSub, "tSub"), add(h.tVer, "tVer");
  add(h.tStart, "tStart"), add(h.tTutorial, "tTutorial"), add(h.tStealth, "tStealth"), add(h.tWipe, "tWipe");
  add(h.tLang, "tLang"), add(h.dTitle, "dTitle"), add(h.dMoney, "dMoney"), add(h.dBuild, "dBuild");
  add(h.dStatus, "dStatus"), add(h.dSiren, "dSiren"), add(h.dArrest, "dArrest"),
      add(h.dArrestSh, "dArrestSh");
  add(h.dFire, "dFire"), add(h.dColorBtn, "dColorBtn"), add(h.dRoom, "dRoom"), add(h.dExitBtn, "dExitBtn");
  add(h.dTutBtn, "dTutBtn"), add(h.dEnd, "dEnd"), add(h.dEnd2, "dEnd2"), add(h.dClearBg, "dClearBg");
  add(h.dClearT, "dClearT"), add(h.dClearS, "dClearS"), add(h.dStoryTitle, "dStoryTitle");
  add(h.dStoryBody, "dStoryBody"), add(h.dStoryBtn, "dStoryBtn"), add(h.dDraftLbl, "dDraftLbl");
  add(h.dReroll, "dReroll"), add(h.dShowT, "dShowT"), add(h.dShowIcon, "dShowIcon"),
      add(h.dShowName, "dShowName");
  add(h.dShowDesc, "dShowDesc"), add(h.dShopLbl, "dShopLbl"), add(h.dShowBtn, "dShowBtn");
  add(h.uHeader, "uHeader"), add(h.uStory, "uStory"), add(h.uStatus, "uStatus"), add(h.uBack, "uBack");
  add(h.uFwd, "uFwd"), add(h.uFire, "uFire"), add(h.uReset, "uReset"), add(h.uExit, "uExit");
  add(h.uArrest, "uArrest"), add(h.uArrestSh, "uArrestSh");
  addAll(h.dTracker, "dTracker"), addAll(h.dItems, "dItems"), addAll(h.dWeapons, "dWeapons");
  addAll(h.dWeaponIcons, "dWeaponIcons"), addAll(h.dStoryTags, "dStoryTags"), addAll(h.dDraft, "dDraft");
  addAll(h.dShop, "dShop"), addAll(h.uInv, "uInv");
  // A button's label is its child; name it after the button.
  NodeNames children;
  for (const auto& [node, name] : n) {
    for (const auto& child : node->Children()) {
      if (child->Label() != nullptr && !n.count(child.get())) children[child.get()] = name + ".label";
    }
  }
  n.insert(children.begin(), children.end());
  return n;
}

// What overlaps on purpose: a text and its own shadow; the two end buttons of a lost boss, which
// are stacked so that they overlap (each label is still held to its own button); and the intrusion
// banner, laid over the information rows for a moment as a room begins.
Overlaps Allowed(Hud& h) {
  Overlaps allowed;
  allowed.pairs = {{h.tTitleSh, h.tTitle}, {h.dArrestSh, h.dArrest}, {h.uArrestSh, h.uArrest}};
  if (h.dEnd != nullptr && h.dEnd2 != nullptr) {
    allowed.pairs.insert({Game::Ui::BtnLabel(*h.dEnd), Game::Ui::BtnLabel(*h.dEnd2)});
  }
  allowed.overlays = {h.dSiren};
  return allowed;
}

// Labels that stay on one line, as all their English texts do: the stamp and FIRE.
std::set<const Runtime::UiNode*> OneLine(Hud& h) {
  return {h.dArrest, h.dArrestSh, h.uArrest, h.uArrestSh, Game::Ui::BtnLabel(*h.dFire)};
}

// English texts that are quoted exactly and cannot fit the rectangle their screen gives them; the
// text check reports them but does not fail on them. Each holds one label kind and fault kind only.
struct ExactEnglish {
  const char* key;
  const char* node;  // the label's report name, or the start of it for a row of labels
  LabelFault::Kind kind = LabelFault::Kind::LeavesRectangle;
};
constexpr ExactEnglish EXACT_ENGLISH[] = {
    {"hud.siren", "dSiren"},           // one line of 24 bold in 440 wide: needs two lines in its 34
    {"intro.hostage", "dStoryTags["},  // name and one line of 12 bold in 200 wide: the line wraps
    // With a count, name and count of 12 wrap in a shop button 100 wide on the small phone, and even
    // at the smallest size the first line reaches into its rounded ends.
    {"item.trap.name", "dShop[", LabelFault::Kind::LeavesButton},
};

// True when `shown` is the current language's `key`, whatever its placeholders hold: the key's
// literal pieces, made safe for the fonts as the labels are, appear in it in order.
bool Shows(const std::string& shown, const char* key) {
  constexpr char MARK = '\x01';
  const std::string m(1, MARK);
  const std::string safe = Game::Ui::Safe(Core::Loc::T(key, {m, m, m, m}));
  std::size_t at = 0, from = 0;
  while (from <= safe.size()) {
    const std::size_t to = std::min(safe.find(MARK, from), safe.size());
    const std::string piece = safe.substr(from, to - from);
    at = shown.find(piece, at);
    if (at == std::string::npos) return false;
    at += piece.size();
    from = to + 1;
  }
  return true;
}

bool Excused(const LabelFault& f, std::string_view lang) {
  if (lang != "en") return false;
  for (const ExactEnglish& e : EXACT_ENGLISH) {
    if (f.kind == e.kind && f.name.rfind(e.node, 0) == 0 && Shows(f.text, e.key)) return true;
  }
  return false;
}

// Half-size copies of the pictures of one screen and view side by side, for looking at many at once.
class Sheet {
 public:
  void Add(const Runtime::Image& picture) { pictures_.push_back(Half(picture)); }
  bool Write(const std::string& path) const {
    if (pictures_.empty()) return false;
    constexpr int COLUMNS = 6;
    const int w = pictures_[0].width, h = pictures_[0].height;
    const int count = static_cast<int>(pictures_.size());
    const int rows = (count + COLUMNS - 1) / COLUMNS;
    Runtime::Image sheet(COLUMNS * (w + 4), rows * (h + 4));
    std::fill(sheet.rgba.begin(), sheet.rgba.end(), std::uint8_t{255});
    for (int i = 0; i < count; ++i) {
      const int ox = (i % COLUMNS) * (w + 4), oy = (rows - 1 - i / COLUMNS) * (h + 4);
      for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
          for (int c = 0; c < 4; ++c) {
            sheet.rgba[(static_cast<std::size_t>(oy + y) * sheet.width + ox + x) * 4 + c] =
                pictures_[i].rgba[(static_cast<std::size_t>(y) * w + x) * 4 + c];
          }
        }
      }
    }
    return TestSupport::WritePng(sheet, path);
  }

 private:
  static Runtime::Image Half(const Runtime::Image& in) {
    Runtime::Image out(in.width / 2, in.height / 2);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        for (int c = 0; c < 4; ++c) {
          int sum = 0;
          for (int k = 0; k < 4; ++k) {
            sum += in.rgba[(static_cast<std::size_t>(2 * y + k / 2) * in.width + 2 * x + k % 2) * 4 + c];
          }
          out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
              static_cast<std::uint8_t>(sum / 4);
        }
      }
    }
    return out;
  }
  std::vector<Runtime::Image> pictures_;
};

int Main(int argc, char** argv) {
  std::string folder = "build/gallery";
  bool pictures = true;
  std::vector<std::string> langs(Core::Loc::CODES.begin(), Core::Loc::CODES.end());
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--no-pictures") {
      pictures = false;
    } else if (arg == "--lang" && i + 1 < argc && Core::Loc::Supported(argv[i + 1])) {
      langs = {argv[++i]};
    } else if (!arg.starts_with("-")) {
      folder = arg;
    } else {
      std::fprintf(stderr, "usage: quorvane_gallery [FOLDER] [--no-pictures] [--lang CODE]\n");
      return 2;
    }
  }
  std::filesystem::create_directories(folder);
  Desktop::FontGlyphs fonts;
  if (!fonts.Usable()) {
    std::fprintf(stderr, "gallery: no usable fonts\n");
    return 2;
  }
  GlyphRecord record(fonts);
  MissingGlyphs glyphs(record);
  int faults = 0, exact = 0, unreached = 0, written = 0;
  const std::vector<Shot> shots = Shots();

  for (const Screen& screen : Screens()) {
    for (const std::string& lang : langs) {
      // Pictures in both views in English, or in the one language asked for; the text check in
      // every language, in the 3D view.
      const bool draw = pictures && (lang == "en" || langs.size() == 1);
      for (const bool use3D : {true, false}) {
        if (!use3D && !draw) continue;
        Sheet sheet;
        for (const Shot& shot : shots) {
          Start start = shot.start;
          start.use3D = use3D;
          start.lang = lang;
          Run run(screen, start, glyphs);
          const std::string label =
              fmt::format("{}/{}/{}/{}", screen.name, use3D ? "3d" : "flat", lang, shot.name);
          if (!shot.reach(run)) {
            std::printf("UNREACHED %s\n", label.c_str());
            ++unreached;
          }
          run.Engine().Frame();
          const auto check = [&](const std::string& where) {
            Runtime::UiNode* root = run.H().canvas;
            const std::vector<LabelFault> found =
                root ? CheckLabels(*run.Engine().ui, run.Engine().resources, *root,
                                   {static_cast<float>(screen.width), static_cast<float>(screen.height)},
                                   glyphs, Names(run.H()), Allowed(run.H()), OneLine(run.H()))
                     : std::vector<LabelFault>{};
            for (const LabelFault& f : found) {
              const bool excused = Excused(f, lang);
              std::printf("%s %s: %s\n", excused ? "EXACT" : "TEXT", where.c_str(), f.what.c_str());
              (excused ? exact : faults) += 1;
            }
          };
          const auto picture = [&](const std::string& name, Sheet* onSheet) {
            const std::string path =
                fmt::format("{}/{}_{}_{}.png", folder, screen.name, use3D ? "3d" : "flat", name);
            if (run.Engine().RenderPng(path)) {
              if (onSheet != nullptr) onSheet->Add(run.Engine().LastPicture());
              ++written;
            } else {
              std::printf("NOT DRAWN %s\n", path.c_str());
            }
          };
          if (use3D) check(label);
          if (draw) picture(shot.name, &sheet);
          for (const Staged& st : shot.staged(run)) {
            st.apply(run);
            if (use3D) check(label + "/" + st.name);
            if (draw && st.picture) picture(shot.name + "_" + st.name, nullptr);
          }
        }
        if (draw) sheet.Write(fmt::format("{}/sheet_{}_{}.png", folder, screen.name, use3D ? "3d" : "flat"));
      }
    }
  }
  Core::Loc::Set("en");
  const std::string recorded = folder + "/glyphs.json";
  if (!record.Write(recorded)) {
    std::fprintf(stderr, "gallery: could not write %s\n", recorded.c_str());
    return 2;
  }
  std::printf(
      "gallery: %d pictures in %s, %d text faults (and %d of exact English texts that cannot fit), %d "
      "screens "
      "not reached\n",
      written, folder.c_str(), faults, exact, unreached);
  return faults > 0 || unreached > 0 ? 1 : 0;
}

}  // namespace
}  // namespace Tessivar::Gallery

int main(int argc, char** argv) { return Tessivar::Gallery::Main(argc, argv); }
