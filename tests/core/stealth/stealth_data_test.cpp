/*
 * Checks the records' defaults, the fixed tables and the planning of a room, without building a
 * StealthState. Plan turns a building and a room number into counts, flags and chances, and PickOp
 * chooses the room's operation. Both draw only when the outcome is open, so the tests count draws
 * as well as results: one draw more, or in another order, would shift all later ones and change
 * the room a seed gives.
 */
#include <gtest/gtest.h>

#include "core/stealth/stealth_data.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

// Finds a building by id, so the plan tests do not depend on table order. An unknown id records a
// failure and falls back to the first building, because gtest's fatal assertions cannot be used in
// a function that returns a value. The calling test then goes on with the wrong building, so its
// later failures may only be a consequence.
const Building& ById(std::string_view id) {
  for (const Building& b : StealthData::BUILDINGS()) {
    if (b.id == id) return b;
  }
  ADD_FAILURE() << "no building " << id;
  return StealthData::BUILDINGS()[0];
}

TEST(StealthRecords, Defaults) {
  const SThief t;
  EXPECT_FALSE(t.Investigating());
  EXPECT_EQ(t.lockLeft, -1);
  EXPECT_EQ(t.heat, 0);
  SThief atColumn0;
  atColumn0.investC = 0;
  // Column 0 is a real place to investigate and must not be taken for having no target.
  EXPECT_TRUE(atColumn0.Investigating());

  const StealthCamp camp;
  EXPECT_EQ(camp.rocks, 3);
  EXPECT_EQ(camp.traps, 3);
  EXPECT_EQ(camp.ice, 2);
  EXPECT_EQ(camp.bombs, 2);
  EXPECT_EQ(camp.b, 0);
  EXPECT_EQ(camp.room, 0);
  EXPECT_EQ(camp.total, 0);
  EXPECT_TRUE(camp.perks.empty());
  // Asking for a perk that is not held gives level 0.
  for (const char* id : {"cuff", "bombs", "traps", "ice"}) EXPECT_EQ(camp.Perk(id), 0) << id;

  const SEv e("wait");
  EXPECT_EQ(e.c + e.r + e.n, 0);
  EXPECT_FALSE(e.how);
  EXPECT_FALSE(e.msg);
}

TEST(StealthTables, ShapeAndBombText) {
  const auto& weapons = StealthData::WEAPONS();
  // Positions count as well as contents, since the unlock test picks laser and ice by index 3 and
  // 5.
  ASSERT_EQ(weapons.size(), 6u);
  EXPECT_EQ(weapons[2].id, "bomb");
  EXPECT_EQ(weapons[2].desc, "앞 칸에 설치 · 3턴 뒤 폭발 → 잔해가 길을 영구 차단(도둑은 무사)");
  EXPECT_EQ(weapons[5].unlock, 5);
  EXPECT_FALSE(weapons[0].ammo);
  EXPECT_EQ(weapons[1].ammo, "trap");

  const auto& buildings = StealthData::BUILDINGS();
  ASSERT_EQ(buildings.size(), 10u);
  // One floor name for each of rooms 0 to 9.
  for (const Building& b : buildings) EXPECT_EQ(b.floors.size(), 10u) << b.id;
  EXPECT_EQ(buildings[9].floors[9], "배후의 집무실");

  const auto& perks = StealthData::PERKS();
  ASSERT_EQ(perks.size(), 10u);
  EXPECT_EQ(perks[7].id, "lockpick");
  EXPECT_EQ(perks[7].name, "이중 잠금");
  EXPECT_EQ(perks[6].stack, 1);
}

TEST(StealthPlan, LerpRoundsHalvesToEven) {
  EXPECT_EQ(StealthData::Lerp(0, 3, 1.0f / 9.0f), 0);
  // The exact value is 2.5, which goes to 2, whereas 3.5 below goes to 4 and -2.5 to -2. Rounding
  // halves away from zero, as std::lround does, would give 3, 4 and -3.
  EXPECT_EQ(StealthData::Lerp(1, 4, 0.5f), 2);
  EXPECT_EQ(StealthData::Lerp(0, 7, 0.5f), 4);  // 3.5
  EXPECT_EQ(StealthData::Lerp(0, -5, 0.5f), -2);
}

TEST(StealthPlan, ThievesPerRoom) {
  ScriptRng rng;
  const int expected[] = {1, 1, 2, 2, 3, 3, 3, 4, 4, 5};
  for (int room = 0; room < 10; ++room) {
    EXPECT_EQ(StealthData::Plan(ById("louvre"), room, rng).thieves, expected[room]) << room;
  }
}

TEST(StealthPlan, FirstRoomOfLouvre) {
  // About 0.1925. The second draw equals the chance exactly and must give no loot, so the
  // comparison is strict. Multiplying in float and widening afterwards keeps that boundary exact.
  const float chance = 0.35f * 0.55f;
  for (double draw : {static_cast<double>(chance) - 1e-6, static_cast<double>(chance)}) {
    ScriptRng rng({draw});
    const RoomPlan p = StealthData::Plan(ById("louvre"), 0, rng);
    // The single draw is the loot; this room does not draw for a portal.
    EXPECT_EQ(rng.draws, 1);
    EXPECT_EQ(p.loot, draw < chance);
    EXPECT_EQ(p.thieves, 1);
    EXPECT_EQ(p.cams, 0);
    EXPECT_EQ(p.hides, 3);
    EXPECT_EQ(p.obst, 5);
    EXPECT_EQ(p.belts, 0);
    EXPECT_FALSE(p.portal);
    EXPECT_FALSE(p.boss);
    EXPECT_EQ(p.special, 0.0f);
    EXPECT_EQ(p.supRocks, 1);
    EXPECT_EQ(p.supTraps, 0);
    EXPECT_EQ(p.supIce, 0);
  }
}

TEST(StealthPlan, BossRoomAndPortalDraws) {
  struct Case {
    const char* building;
    int room;
    std::vector<double> draws;
    int used;
    bool portal;
    bool loot;
  };
  const Case cases[] = {
      {"louvre", 9, {}, 0, false, true},          {"angkor", 9, {0.54}, 1, true, true},
      {"angkor", 2, {0.0}, 1, false, true},       // no portal before room 3: the one draw is the loot
      {"angkor", 3, {0.6, 0.0}, 2, false, true},  // the portal first, then the loot
      {"angkor", 3, {0.1, 0.99}, 2, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.building) + " room " + std::to_string(k.room));
    // A draw beyond the listed ones returns 0.999, too high for a portal or loot, and shows up in
    // the count.
    ScriptRng rng(k.draws, 0.999);
    const RoomPlan p = StealthData::Plan(ById(k.building), k.room, rng);
    EXPECT_EQ(rng.draws, k.used);
    EXPECT_EQ(p.portal, k.portal);
    EXPECT_EQ(p.loot, k.loot);
    if (k.room == 9) {
      EXPECT_TRUE(p.boss);
      EXPECT_EQ(p.thieves, 5);
      EXPECT_EQ(p.special, 0.85f);
      EXPECT_EQ(p.supRocks, 2);
      EXPECT_EQ(p.supTraps, 1);
      EXPECT_EQ(p.supIce, 0);
    }
  }
}

TEST(StealthPlan, RangesAcrossTheBuilding) {
  ScriptRng rng;
  const RoomPlan zurich8 = StealthData::Plan(ById("zurich"), 8, rng);
  EXPECT_EQ(zurich8.cams, 4);
  EXPECT_EQ(zurich8.hides, 1);
  EXPECT_EQ(zurich8.obst, 7);
  EXPECT_EQ(StealthData::Plan(ById("google"), 5, rng).belts, 1);
  EXPECT_NEAR(StealthData::Plan(ById("louvre"), 3, rng).special, 0.35f, 1e-6);
}

TEST(StealthPlan, PickOp) {
  ScriptRng rng({0.5});
  // Room 1 and the boss room have a fixed operation, so the queued 0.5 must still be there for the
  // third call.
  EXPECT_EQ(StealthData::PickOp(1, false, rng), OpKind::Sweep);
  EXPECT_EQ(StealthData::PickOp(9, true, rng), OpKind::NoOneLeaves);
  EXPECT_EQ(rng.draws, 0);
  EXPECT_EQ(StealthData::PickOp(2, false, rng), OpKind::Silent);
  EXPECT_EQ(rng.draws, 1);
  // Nine candidates from room 6: 0.99 picks the last, Timed.
  ScriptRng late({0.99, 0.7});
  EXPECT_EQ(StealthData::PickOp(6, false, late), OpKind::Timed);
  // 0.7 of nine candidates is 6.3, so index 6 is taken.
  EXPECT_EQ(StealthData::PickOp(7, false, late), OpKind::GhostOp);
}

TEST(StealthPlan, OperationTexts) {
  // Numbers such as -1 and 6 get the same name as 0, so an odd value still yields a text.
  for (int v : {0, -1, 6}) EXPECT_EQ(Ops::Name(static_cast<OpKind>(v)), "소탕") << v;
  EXPECT_EQ(Ops::FailMsg(OpKind::Sweep), "");
  EXPECT_EQ(Ops::FailMsg(OpKind::Target), "표적을 놓쳤다");
  EXPECT_EQ(Ops::Desc(OpKind::GhostOp), "들키면 즉시 실패 — 아무도 눈치채지 못하게");
}

TEST(StealthPlan, FloorNamePastTheList) {
  // Works on a copy, so the shared table keeps its ten floors. With nine names left, index 9 falls
  // back to a name numbered from 1, hence 10.
  Building short9 = ById("louvre");
  short9.floors.pop_back();
  EXPECT_EQ(StealthData::FloorName(short9, 9), "제10실");
  EXPECT_EQ(StealthData::FloorName(short9, 0), "드농관 회랑");
}

}  // namespace
}  // namespace Tessivar::Core
