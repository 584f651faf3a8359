// The stealth mode's tables as the player meets them, written out by hand: weapons and when they
// open, buildings with their rooms, stories and difficulty, perks, points, tuning and supplies.
#include <gtest/gtest.h>

#include "core/stealth/stealth_data.h"
#include "stealth_fixture.h"

namespace Tessivar::Core {
namespace {

// Rows are matched to the table by position, so the order of the weapons is checked as well as
// their contents: one inserted in the middle shifts the later rows and fails them too.
TEST(StealthTables, Weapons) {
  struct Row {
    std::string_view id, name, desc;
    // The first three weapons have 0. The turn tests show the effect in their starting state:
    // choosing "laser" (2) gives "locked", while "trap" (0) is accepted.
    int unlock;
    // nullopt differs from an empty string here: a weapon without ammunition must hold no value at
    // all to compare equal.
    std::optional<std::string> ammo;
  };
  const Row rows[] = {
      {"gun", "🔫 총", "직선 3칸 · 엄폐물에 막힘", 0, std::nullopt},
      {"trap", "🪤 덫 설치", "앞 칸에 설치 · 도둑이 밟으면 검거", 0, "trap"},
      {"bomb", "💣 시한폭탄", "앞 칸에 설치 · 3턴 뒤 폭발 → 잔해가 길을 영구 차단(도둑은 무사)", 0, "bomb"},
      {"laser", "⚡ 레이저총", "직선 4칸 · 엄폐물 관통", 2, std::nullopt},
      {"shot", "💥 산탄총", "1칸 × 3방향(앞·앞왼·앞오른)", 4, std::nullopt},
      {"ice", "🧊 얼음벽", "앞 칸을 막음 · 잠시 뒤 녹음", 5, "ice"},
  };
  const auto& weapons = StealthData::WEAPONS();
  // A fatal assertion, because the loop below indexes both lists up to the length of rows; going
  // on with a shorter table would read past its end.
  ASSERT_EQ(weapons.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(weapons[i].id, rows[i].id);
    EXPECT_EQ(weapons[i].name, rows[i].name);
    EXPECT_EQ(weapons[i].desc, rows[i].desc);
    EXPECT_EQ(weapons[i].unlock, rows[i].unlock);
    EXPECT_EQ(weapons[i].ammo, rows[i].ammo);
  }
}

// Four parallel arrays describe the buildings and are joined by index. The loop takes its bound
// from names alone, so a new building needs an entry at the same index in difficulty, floors and
// stories too.
TEST(StealthTables, Buildings) {
  struct Names {
    // id and themeId are separate values: "louvre" has the theme "museum", while "summit" and
    // "lair" use one word for both.
    std::string_view id, name, themeId, icon, boss;
  };
  const Names names[] = {
      {"louvre", "루브르 박물관", "museum", "🏛", "큐레이터"},
      {"rotterdam", "로테르담 항만", "warehouse", "🏭", "항만 관리인"},
      {"silicon", "실리콘밸리 본사", "office", "🏢", "내부 고발자"},
      {"harvard", "하버드 도서관", "school", "🎓", "위조 연구원"},
      {"angkor", "앙코르와트", "ruins", "⛩", "도굴단 두목"},
      {"zurich", "취리히 프라이빗뱅크", "vault", "🏦", "내부 공범"},
      {"google", "구글 데이터센터", "tech", "💻", "해커팀 리더"},
      {"tsmc", "TSMC 클린룸", "fab", "🔬", "산업 스파이"},
      {"summit", "G20 정상회담장", "summit", "🎯", "이중 스파이"},
      {"lair", "배후의 은신처", "lair", "🕶", "배후"},
  };
  // The initialisers below follow this member order, two buildings to a line. The second one,
  // rotterdam, reads as loot 0.40, cameras 0 and 2, hiding places 1 and 2, obstacles 4 and 8,
  // belts 1 and 3, portal 0.
  struct Difficulty {
    float loot;
    int camMin, camMax, hideMin, hideMax, obstMin, obstMax, beltMin, beltMax;
    float portal;
  };
  const Difficulty difficulty[] = {
      {0.55f, 0, 3, 1, 3, 5, 9, 0, 0, 0},     {0.40f, 0, 2, 1, 2, 4, 8, 1, 3, 0},
      {0.45f, 0, 3, 1, 2, 5, 8, 0, 0, 0},     {0.50f, 0, 2, 2, 3, 5, 9, 0, 0, 0},
      {0.60f, 0, 1, 1, 3, 5, 9, 0, 0, 0.55f}, {0.60f, 1, 4, 0, 2, 4, 7, 0, 0, 0},
      {0.50f, 1, 4, 0, 2, 4, 8, 0, 1, 0.50f}, {0.50f, 1, 4, 0, 2, 4, 8, 0, 0, 0.40f},
      {0.55f, 2, 4, 0, 2, 4, 7, 0, 0, 0},     {0.65f, 1, 4, 1, 3, 5, 9, 0, 2, 0.45f},
  };
  // The position in each inner list is the room number, which the room tests use to look up
  // RoomName; index 9 is the boss room.
  const std::vector<std::string> floors[] = {
      {"드농관 회랑", "이집트관", "조각 정원", "중앙 계단", "리슐리외관", "유리 피라미드 하부", "복원실",
       "수장고 통로", "보안 통제실", "지하 금고"},
      {"컨테이너 야드", "1번 분류장", "벨트 교차로", "냉동 창고", "세관 검사대", "중앙 허브", "적재 크레인",
       "밀수 격납고", "관제탑 아래", "봉인 창고"},
      {"1층 로비", "오픈 오피스", "회의실 구역", "서버 룸 A", "라운지", "엘리베이터 홀", "연구개발실",
       "임원 비서실", "금고 서버실", "CEO 집무실"},
      {"중앙 열람실", "정기간행물실", "서가 A동", "계단실", "특별 열람실", "마이크로필름실", "고문서 보존실",
       "비공개 서고", "보안 열람실", "희귀본 금고"},
      {"서쪽 참배로", "무너진 회랑", "나가 다리", "제1 회랑", "십자 회랑", "중앙 안뜰", "탑문 계단",
       "비밀 통로", "성소 앞뜰", "중앙 성소"},
      {"정문 로비", "VIP 응접실", "창구 뒤", "보안 검색대", "기록 보관실", "엘리베이터 홀", "금고 전실",
       "감시 통제실", "금괴 보관고", "중앙 금고"},
      {"출입 게이트", "냉각 설비동", "네트워크실", "서버동 A", "전력 배전실", "광통신 허브", "코어 캐시",
       "백업 사일로", "격리 서버실", "기밀 코어"},
      {"에어 샤워", "가스 배관층", "웨이퍼 반송로", "노광기 A열", "식각 공정실", "검사 장비실", "중앙 제어실",
       "설계 서버실", "EUV 격리실", "기밀 보관고"},
      {"보안 검색대", "프레스 센터", "대기 라운지", "통역 부스", "회담장 A", "경호 통제실", "VIP 통로",
       "기밀 문서실", "정상 대기실", "회담장 중앙"},
      {"위장 사무실", "서버 창고", "위조 공방", "무기고", "감청실", "자금 세탁실", "지하 주차장", "탈출 터널",
       "경호 대기실", "배후의 집무실"},
  };
  const std::string_view stories[] = {
      "전시관을 지나 지하 수장고까지 — 명화를 든 일당이 안쪽으로 파고들었다.",
      "컨테이너 야드에서 분류장, 세관 창고까지 — 벨트를 타고 밀수품이 흘러간다.",
      "로비에서 임원실까지 — 스타트업 기밀을 빼돌린 일당이 위층으로 올라갔다.",
      "열람실을 지나 희귀본 서고까지 — 유출된 연구자료가 안쪽으로 옮겨졌다.",
      "무너진 회랑을 지나 중앙 성소로 — 도굴꾼들이 유물을 들고 안으로 들어갔다.",
      "로비에서 금고층까지 — 무장 강도단이 계좌 원장을 들고 내려갔다.",
      "냉각동을 지나 코어 서버룸까지 — AI 설계도가 광섬유를 타고 빠져나가고 있다.",
      "클린룸 게이트를 지나 EUV 노광실까지 — 공정 기밀이 새어나가고 있다.",
      "경호 구역을 지나 회담장 심장부까지 — 기밀 협정문이 새어나가려 한다.",
      "모든 단서가 이곳을 가리킨다. 조직의 심장부 — 마지막 건물.",
  };
  const auto& buildings = StealthData::BUILDINGS();
  ASSERT_EQ(buildings.size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) {
    const Building& b = buildings[i];
    SCOPED_TRACE(names[i].id);
    EXPECT_EQ(b.id, names[i].id);
    EXPECT_EQ(b.name, names[i].name);
    EXPECT_EQ(b.themeId, names[i].themeId);
    EXPECT_EQ(b.icon, names[i].icon);
    EXPECT_EQ(b.boss, names[i].boss);
    EXPECT_EQ(b.story, stories[i]);
    // Vector equality covers the length as well as the order, so a missing or extra room name
    // fails here.
    EXPECT_EQ(b.floors, floors[i]);
    const Difficulty& d = difficulty[i];
    // The comparison is exact, with no tolerance: 0.55 held as a double would not equal 0.55f.
    EXPECT_EQ(b.loot, d.loot);
    EXPECT_EQ(b.portal, d.portal);
    // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces. One assertion covers eight numbers, and a failure prints both
    // arrays in full.
    EXPECT_EQ(
        (std::array{b.camMin, b.camMax, b.hideMin, b.hideMax, b.obstMin, b.obstMax, b.beltMin, b.beltMax}),
        (std::array{d.camMin, d.camMax, d.hideMin, d.hideMax, d.obstMin, d.obstMax, d.beltMin, d.beltMax}));
  }
}

TEST(StealthTables, Perks) {
  struct Row {
    std::string_view id, name, desc;
    // The three perks that hand out supplies at once have 0, the others 1 to 3. "ghost" has 2, and
    // the room test that takes it twice finds 5 hiding places instead of 3.
    int stack;
  };
  const Row rows[] = {
      {"bombs", "💣 폭탄 가방", "시한폭탄 +2 (즉시)", 0},
      {"traps", "🪤 덫 보급", "덫 +2 (즉시)", 0},
      {"ice", "🧊 냉각 장치", "얼음벽 +2 (즉시)", 0},
      {"silencer", "🔇 소음기", "총성 반경 4 → 2칸", 2},
      {"cuff", "🤫 제압술", "등뒤 포박 200 → 300", 3},
      {"soft", "👟 밑창 교체", "경계가 더 빨리 식는다 (3 → 2턴)", 2},
      {"fuse", "⏱ 단축 신관", "시한폭탄이 더 빨리 터진다 (3 → 2턴)", 1},
      {"lockpick", "이중 잠금", "비상구 자물쇠 3 → 5턴 (요격 여유)", 2},
      {"ghost", "🌿 위장막", "방마다 은신처 +1", 2},
      {"scout", "🔦 정찰 장비", "조사하러 온 도둑이 1턴 더 머문다", 2},
  };
  const auto& perks = StealthData::PERKS();
  ASSERT_EQ(perks.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].id);
    EXPECT_EQ(perks[i].id, rows[i].id);
    EXPECT_EQ(perks[i].name, rows[i].name);
    EXPECT_EQ(perks[i].desc, rows[i].desc);
    EXPECT_EQ(perks[i].stack, rows[i].stack);
  }
}

TEST(StealthTables, PointsTuningAndBoard) {
  const StealthScore score;
  // Values pair up by position. An escape is the one negative entry, so two thieves getting out
  // bring a score of 0 to -400.
  EXPECT_EQ((std::array{score.fire, score.bump, score.trap, score.struggle, score.clear, score.loot,
                        score.escape, score.ghost, score.silent}),
            (std::array{100, 200, 100, 200, 300, 250, -200, 500, 300}));
  const StealthTuning tuning;
  // BOMB_TTL is read through the type and bombTtl from the object, so the two are checked
  // separately although both are 3 here.
  EXPECT_EQ((std::array{tuning.gunshot, tuning.unlock, tuning.heat, tuning.rockR, StealthTuning::BOMB_TTL,
                        tuning.bombTtl, tuning.linger}),
            (std::array{4, 3, 3, 3, 3, 3, 2}));
  // With this off, a thief leaving without the loot costs points; the turn tests switch it on to
  // make the first escape fail the room.
  EXPECT_FALSE(tuning.strictEscape);
  EXPECT_EQ(SG::N, 8);
  EXPECT_EQ(SG::ROOMS, 10);
}

// What each room grants once it is cleared: rocks in every room, traps and ice in some.
TEST(StealthTables, SuppliesPerRoom) {
  // The index is the room number, counted from 0: rocks alternate between 1 and 2, traps come in
  // rooms 3, 6 and 9, ice in rooms 4 and 8. Each array needs SG::ROOMS entries, since the loop
  // reads that many.
  const int rocks[] = {1, 2, 1, 2, 1, 2, 1, 2, 1, 2};
  const int traps[] = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  const int ice[] = {0, 0, 0, 0, 1, 0, 0, 0, 1, 0};
  ScriptRng rng;
  for (int room = 0; room < SG::ROOMS; ++room) {
    // Only the building at index 3 is asked, with one random source carried through all ten rooms.
    const RoomPlan plan = StealthData::Plan(StealthData::BUILDINGS()[3], room, rng);
    // The room number is streamed into the message because the loop sets no trace, and a mismatch
    // does not stop the remaining rooms from being checked.
    EXPECT_EQ(plan.supRocks, rocks[room]) << room;
    EXPECT_EQ(plan.supTraps, traps[room]) << room;
    EXPECT_EQ(plan.supIce, ice[room]) << room;
  }
}

}  // namespace
}  // namespace Tessivar::Core
