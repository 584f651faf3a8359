// The stealth mode's fixed content (weapons, buildings, perks, operation texts) and the room plans
// drawn from a building and a room number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/random.h"
#include "core/stealth/stealth_types.h"

namespace Tessivar::Core {

struct StealthWeapon {
  std::string id;
  std::string name;
  std::string desc;
  int unlock = 0;                   // first campaign-wide room index in which it can be armed
  std::optional<std::string> ammo;  // "trap", "bomb" or "ice"; guns use nothing
};

struct Building {
  std::string id;
  std::string name;
  std::string themeId;
  std::string icon;
  std::string boss;
  std::string story;
  std::vector<std::string> floors;  // room names by room index
  float loot = 0;
  int camMin = 0, camMax = 0;
  int hideMin = 0, hideMax = 0;
  int obstMin = 0, obstMax = 0;
  int beltMin = 0, beltMax = 0;
  float portal = 0;  // chance of a portal pair from room 3 on
};

struct RoomPlan {
  bool boss = false;
  int thieves = 0;
  int cams = 0;
  int hides = 0;
  int obst = 0;
  int belts = 0;
  bool portal = false;
  bool loot = false;
  float special = 0;  // chance that a thief other than the boss gets a special type
  int supRocks = 0;   // supplies granted after clearing the room
  int supTraps = 0;
  int supIce = 0;
};

namespace StealthData {

struct Perk {
  std::string id;
  std::string name;
  std::string desc;
  int stack = 0;  // highest level; 0 means no limit
};

const std::vector<StealthWeapon>& WEAPONS();
const std::vector<Building>& BUILDINGS();
const std::vector<Perk>& PERKS();

// (b - a) * x + a in single precision, to the nearest integer, halves to even.
int Lerp(int a, int b, float x);
RoomPlan Plan(const Building& b, int room, IRng& rng);
OpKind PickOp(int room, bool boss, IRng& rng);
// The room's display name; a room past the building's list of names is numbered instead.
std::string FloorName(const Building& b, int room);

}  // namespace StealthData

// Name, briefing and failure message of each operation; values outside 1..5 read as Sweep.
namespace Ops {
std::string_view Name(OpKind o);
std::string_view Desc(OpKind o);
std::string_view FailMsg(OpKind o);
}  // namespace Ops

}  // namespace Tessivar::Core
