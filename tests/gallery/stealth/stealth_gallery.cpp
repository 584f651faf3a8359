// Plays the stealth mode on the test host, entered through the main controller as the game enters
// it, and writes a picture of each of its screens into a folder, in the flat and the 3D view, on a
// desktop screen and on a notched phone held sideways. Between them the rooms show every thief
// type, every board element and placement preview, shots in flight and both room-end panels.
//
//   quorvane_gallery_stealth [FOLDER]   (default build/gallery/stealth)
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "hosts/desktop/font_glyphs.h"
#include "tests/game/stealth/stealth_game.h"
#include "tests/game/stealth/stealth_rooms.h"
#include "tests/support/screens.h"

namespace Tessivar::Gallery {
namespace {

using Core::SThief;
using Core::ThiefType;
using Game::Testing::PlaceShowcaseElements;
using Game::Testing::ShowcaseThieves;
using Game::Testing::Stage;
using Game::Testing::StageLastTurn;
using Game::Testing::StageWinnable;
using Game::Testing::StealthGame;
using Game::Testing::StealthStart;
using Game::Testing::Thief;

using Screen = TestSupport::LandscapeScreen;
constexpr const auto& SCREENS = TestSupport::LANDSCAPE_SCREENS;

// A building far enough on that every weapon is unlocked.
constexpr const char* LATE = R"({"st_b": 6, "st_room": 6, "st_perks": "cuff:2,silencer:1"})";

bool HoldWeapon(StealthGame& g, const std::string& id) {
  const auto& weapons = Core::StealthData::WEAPONS();
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    if (weapons[i].id == id) return g.Tap(g.W().wpnBtn[i]) && g.S().Weapon == id;
  }
  return false;
}

// Every thief type and every board element at once, with a bomb ready to place.
bool EveryThiefAndElement(StealthGame& g) {
  Core::StealthState& s = g.S();
  const int entryRow = s.Entry ? s.Entry->r : 3;
  Stage(s, {.agC = 1, .agR = entryRow, .agDir = 0, .thieves = ShowcaseThieves(), .op = Core::OpKind::Timed});
  s.TurnLimit = 14;
  s.Hides = {{2, 3}, {1, entryRow == 2 ? 4 : 2}};
  PlaceShowcaseElements(s);
  s.Rocks = {{5, 1}};
  s.Turns = 5;
  s.Score = 300;
  g.C().Consume(Core::SEv("smoke"));
  g.C().Redraw();
  return HoldWeapon(g, "bomb");
}

// A line of fire across the middle row: the agent on the left, thieves further along.
void StageLine(StealthGame& g, std::vector<SThief> thieves) {
  Stage(g.S(), {.agC = 1, .agR = 4, .agDir = 0, .thieves = std::move(thieves), .op = Core::OpKind::Sweep});
  g.S().Obstacles = {{4, 6}};
  g.S().Hides = {{2, 6}};
  g.C().Redraw();
}

// The gun fired at a thief two cells ahead, then a trap taken in hand: a bolt in flight over the
// trap's preview.
bool GunBoltAndTrapPreview(StealthGame& g) {
  StageLine(g, {Thief(3, 4, 1), Thief(6, 2, 2, ThiefType::Shield)});
  if (!HoldWeapon(g, "gun") || !g.Tap(g.W().fireRT)) return false;
  return HoldWeapon(g, "trap");
}

// The laser across the room, then ice in hand, its preview blocked by a portal ahead.
bool LaserAndIcePreview(StealthGame& g) {
  StageLine(g, {Thief(6, 4, 0, ThiefType::Dash), Thief(5, 1, 1)});
  if (!HoldWeapon(g, "laser") || !g.Tap(g.W().fireRT)) return false;
  g.S().Portals = {{2, 4}, {6, 6}};
  return HoldWeapon(g, "ice");
}

// The shotgun's three bolts, one to each cell ahead.
bool ShotgunSpread(StealthGame& g) {
  StageLine(g, {Thief(2, 3, 1, ThiefType::Bruiser), Thief(5, 5, 2, ThiefType::Smoke)});
  if (!HoldWeapon(g, "shot") || !g.Tap(g.W().fireRT)) return false;
  g.engine->Frame();
  return true;
}

bool AGeneratedRoom(StealthGame& g) { return g.Tap(g.W().waitRT); }

// A thief tied up from behind next to the far door, which opens.
bool ClearedRoom(StealthGame& g) {
  StageWinnable(g.S());
  g.C().Redraw();
  if (!g.Tap(g.W().arrestRT)) return false;
  g.engine->Frames(6);
  return g.S().Cleared;
}

bool ClearPanel(StealthGame& g) {
  if (!ClearedRoom(g) || !g.Tap(g.W().dirBtn[0]) || !g.Tap(g.W().dirBtn[0])) return false;
  g.engine->Frames(40);
  return g.W().overP->active;
}

bool PerkPanel(StealthGame& g) { return ClearPanel(g) && g.Tap(g.W().overBtn) && g.W().perksP->active; }

bool FailPanel(StealthGame& g) {
  StageLastTurn(g.S());
  if (!g.Tap(g.W().waitRT)) return false;
  g.engine->Frames(40);
  return g.W().overP->active;
}

struct Shot {
  const char* name;
  const char* saved;
  std::function<bool(StealthGame&)> reach;
};

int Main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: quorvane_gallery_stealth [FOLDER]\n");
    return 2;
  }
  const std::string folder = argc > 1 ? argv[1] : "build/gallery/stealth";
  std::filesystem::create_directories(folder);
  Desktop::FontGlyphs fonts;
  if (!fonts.Usable()) {
    std::fprintf(stderr, "stealth gallery: no usable fonts\n");
    return 2;
  }
  const std::vector<Shot> shots = {
      {.name = "every_thief_and_element_bomb_preview", .saved = LATE, .reach = EveryThiefAndElement},
      {.name = "gun_bolt_trap_preview", .saved = LATE, .reach = GunBoltAndTrapPreview},
      {.name = "laser_ice_preview", .saved = LATE, .reach = LaserAndIcePreview},
      {.name = "shotgun_spread", .saved = LATE, .reach = ShotgunSpread},
      {.name = "generated_room", .saved = R"({"st_b": 4, "st_room": 3})", .reach = AGeneratedRoom},
      {.name = "cleared_room", .saved = "{}", .reach = ClearedRoom},
      {.name = "panel_clear", .saved = "{}", .reach = ClearPanel},
      {.name = "panel_perks",
       .saved = R"({"st_b": 2, "st_room": 4, "st_perks": "soft:1"})",
       .reach = PerkPanel},
      {.name = "panel_fail", .saved = "{}", .reach = FailPanel},
  };
  int written = 0, unreached = 0;
  for (const Screen& screen : SCREENS) {
    for (const bool use3D : {false, true}) {
      for (const Shot& shot : shots) {
        StealthGame g(StealthStart{.use3D = use3D,
                                   .saved = std::string(shot.saved),
                                   .width = screen.width,
                                   .height = screen.height,
                                   .leftInset = screen.notch,
                                   .glyphs = &fonts});
        const std::string path =
            fmt::format("{}/{}_{}_{}.png", folder, screen.name, use3D ? "3d" : "flat", shot.name);
        if (!g.Stealth() || !g.C().Booted() || !shot.reach(g)) {
          std::printf("UNREACHED %s\n", path.c_str());
          ++unreached;
        }
        if (g.engine->RenderPng(path)) {
          ++written;
        } else {
          std::printf("NOT DRAWN %s\n", path.c_str());
        }
      }
    }
  }
  std::printf("stealth gallery: %d pictures in %s, %d screens not reached\n", written, folder.c_str(),
              unreached);
  return unreached > 0 ? 1 : 0;
}

}  // namespace
}  // namespace Tessivar::Gallery

int main(int argc, char** argv) { return Tessivar::Gallery::Main(argc, argv); }
