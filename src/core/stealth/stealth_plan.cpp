/*
 * Turns a building's ranges and a room number into the numbers a room is generated from, and picks
 * its operation, name and texts. Counts and chances follow the room's progress from 0 to 1, while
 * loot, portals and operations also draw from the random source. How many draws are spent depends
 * on the room and building, so changing a branch shifts everything a seeded run generates
 * afterwards.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "core/stealth/stealth_data.h"

namespace Tessivar::Core {

namespace StealthData {

namespace {

// Under the default rounding mode nearbyint sends halves to the even neighbour.
int Nearest(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

int Lerp(int a, int b, float x) {
  // Lerp(1, 4, 0.5) comes to 2.5 and gives 2, while Lerp(0, 3, 0.5) comes to 1.5 and also gives 2.
  const float v = static_cast<float>(b - a) * x + static_cast<float>(a);
  return Nearest(v);
}

RoomPlan Plan(const Building& b, int room, IRng& rng) {
  RoomPlan p;
  p.boss = room == 9;
  const float a = static_cast<float>(room) / 9.0f;
  // Room 0 gets 1 thief and room 5 gets 1 + 3.6 * 5/9 = 3; the boss room has a fixed 5.
  p.thieves = p.boss ? 5 : std::max(1, Nearest(1.0f + 3.6f * a));
  p.cams = Lerp(b.camMin, b.camMax, a);
  // Hiding places run the other way: the factor falls from 1.0 in room 0 to 0.6 in room 9, and at
  // least one is kept.
  p.hides = std::max(1, Lerp(b.hideMin, b.hideMax, 1.0f - 0.4f * a));
  p.obst = Lerp(b.obstMin, b.obstMax, a);
  p.belts = Lerp(b.beltMin, b.beltMax, a);

  const float lootChance = (0.35f + 0.65f * a) * b.loot;
  // A building without portals spends one draw, or none in the boss room, where loot is certain
  // and the test stops early. With portals, rooms 0 to 2 spend one draw, later rooms two and the
  // boss room one.
  if (b.portal <= 0) {
    p.portal = false;
    p.loot = p.boss || rng.Next() < lootChance;
  } else if (room <= 2) {
    p.portal = false;
    p.loot = rng.Next() < lootChance;
  } else {
    p.portal = rng.Next() < b.portal;
    p.loot = p.boss || rng.Next() < lootChance;
  }

  // The cap takes hold in room 8, where 1.05 * 8/9 is about 0.93; room 7 is still below it at
  // about 0.82.
  p.special = std::min(0.85f, 1.05f * a);
  p.supRocks = room % 2 == 1 ? 2 : 1;
  p.supTraps = (room == 3 || room == 6 || room == 9) ? 1 : 0;
  p.supIce = (room == 4 || room == 8) ? 1 : 0;
  return p;
}

OpKind PickOp(int room, bool boss, IRng& rng) {
  if (boss) return OpKind::NoOneLeaves;
  if (room <= 1) return OpKind::Sweep;
  // Repeated entries are weights. From room 6 the pool has nine entries, with Sweep, Silent and
  // Timed twice each, so each of these has a chance of 2 in 9. Boss rooms and rooms 0 and 1 return
  // earlier without a draw.
  std::vector<OpKind> pool = {OpKind::Sweep, OpKind::Sweep, OpKind::Silent, OpKind::Target};
  if (room >= 4) pool.insert(pool.end(), {OpKind::Timed, OpKind::NoOneLeaves});
  if (room >= 6) pool.insert(pool.end(), {OpKind::GhostOp, OpKind::Silent, OpKind::Timed});
  const int count = static_cast<int>(pool.size());
  // The remainder keeps the index inside the pool even if the product came to count itself.
  const int index = static_cast<int>(rng.Next() * count) % count;
  return pool[index];
}

std::string FloorName(const Building& b, int room) {
  if (room >= 0 && room < static_cast<int>(b.floors.size())) return b.floors[room];
  // Rooms count from 0 but are shown from 1, so an unnamed room 12 reads "제13실".
  return "제" + std::to_string(room + 1) + "실";
}

}  // namespace StealthData

namespace Ops {

namespace {

struct OpTexts {
  std::string_view name;
  std::string_view desc;
  std::string_view failMsg;
};

// Row uses the numeric value of OpKind as the index, so the order here must follow that enum; a
// new operation also needs the upper bound in Row raised.
constexpr OpTexts TEXTS[] = {
    {.name = "소탕", .desc = "이 방의 도둑을 전부 처리하라", .failMsg = ""},
    {.name = "무음 작전",
     .desc = "총을 쏘면 즉시 실패 — 돌로 유인해 등 뒤로만",
     .failMsg = "총을 쐈다! 무음 작전 실패"},
    {.name = "전원 검거",
     .desc = "한 명도 놓칠 수 없다 — 비상구를 막아라",
     .failMsg = "한 명이라도 놓치면 실패인 작전이었다"},
    {.name = "표적 검거",
     .desc = "표적만 잡으면 통과 — 나머지는 건드리지 않아도 된다",
     .failMsg = "표적을 놓쳤다"},
    {.name = "침묵의 시간",
     .desc = "제한 턴 안에 끝내라 — 교대 순찰이 온다",
     .failMsg = "시간 초과 — 교대 순찰이 도착했다"},
    {.name = "유령 작전",
     .desc = "들키면 즉시 실패 — 아무도 눈치채지 못하게",
     .failMsg = "들켰다! 유령 작전은 발각되는 순간 끝이다"},
};

const OpTexts& Row(OpKind o) {
  const int i = static_cast<int>(o);
  return TEXTS[(i >= 1 && i <= 5) ? i : 0];
}

}  // namespace

std::string_view Name(OpKind o) { return Row(o).name; }
std::string_view Desc(OpKind o) { return Row(o).desc; }
std::string_view FailMsg(OpKind o) { return Row(o).failMsg; }

}  // namespace Ops

}  // namespace Tessivar::Core
