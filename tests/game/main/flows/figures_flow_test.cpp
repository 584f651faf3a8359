// The figures stand where the rules put them: after each step of the room's clocks the duel draws
// every thief, civilian and guard on his own cell once his glide is over, and the tutorial draws its
// robbers where the fire moment chosen with ◀ ▶ puts them. Read from the frame's draw list, in both
// views: the flat view's body balls and the 3D view's body capsules, found by their colours.
#include <algorithm>
#include <string>
#include <vector>

#include "../../../core/duel/duel_test_support.h"
#include "core/beam/engine.h"
#include "flow_game.h"
#include "game/main/figures.h"
#include "game/main/palette.h"

namespace Tessivar::Game::Flows {
namespace {

using Runtime::Color;
using Runtime::Vec2;

// A figure where the rules have him: his body's colour and the board point of his cell.
struct Placed {
  std::string who;
  Color body;
  Vec2 at;
};

bool SameColour(Color a, Color b) {
  return glm::all(glm::lessThan(glm::abs(Vec3(a) - Vec3(b)), Vec3(1e-4f)));
}

// The board points at which the frame draws bodies of colour `col`.
std::vector<Vec2> BodiesOf(const Runtime::DrawList& list, const DrawKit& kit, Color col) {
  std::vector<Vec2> out;
  if (GameController::Use3D()) {
    for (const Runtime::MeshDraw& m : list.meshes)
      if (m.mesh == kit.meshCapsule && SameColour(m.color, col)) out.emplace_back(m.model[3].x, m.model[3].y);
  } else {
    for (const Runtime::SpriteDraw& s : list.sprites)
      if (s.sprite == kit.ballSprite && SameColour(s.color, col))
        out.emplace_back(s.position.x, s.position.y);
  }
  return out;
}

// Each figure's body is drawn on his own point, within the bob of a stride, and no body of his colour
// stands anywhere else.
void ExpectDrawnWhereTheRulesPutThem(const FlowGame& g, const std::vector<Placed>& figures,
                                     const std::string& when) {
  const DrawKit& kit = *g.F().kit;
  for (const Placed& f : figures) {
    const std::vector<Vec2> drawn = BodiesOf(g.engine.draw, kit, f.body);
    const auto near = [&](Vec2 p) {
      return std::abs(p.x - f.at.x) < 0.15f && std::abs(p.y - f.at.y) < 0.15f;
    };
    const auto same = std::count_if(figures.begin(), figures.end(),
                                    [&](const Placed& o) { return SameColour(o.body, f.body); });
    EXPECT_EQ(static_cast<long>(drawn.size()), same) << when << ": bodies of " << f.who << "'s colour";
    EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), near))
        << when << ": " << f.who << " at " << f.at.x << "," << f.at.y << " is not drawn there";
  }
}

Vec2 DuelPoint(Core::Cell p) { return {static_cast<float>(p.c) - 3.5f, 3.5f - static_cast<float>(p.r)}; }

std::vector<Placed> DuelFigures(const Core::DuelState& S) {
  std::vector<Placed> out;
  for (const Core::ThiefPtr& t : S.robbers) {
    const std::optional<Color> own = t->color != Core::WHITE ? BeamCol(t->color) : std::nullopt;
    out.push_back({"thief " + std::to_string(t->id), own ? *own : THIEF_COL, DuelPoint(t->cell())});
  }
  for (std::size_t i = 0; i < S.civilians.size(); ++i)
    out.push_back(
        {"civilian " + std::to_string(i), CivilianLook(static_cast<int>(i)).body, DuelPoint(S.civilians[i])});
  for (const Core::Walker& w : S.guards) out.push_back({"a guard", GUARD_LOOK.body, DuelPoint(w)});
  return out;
}

std::vector<Vec2> Points(const std::vector<Placed>& figures) {
  std::vector<Vec2> out;
  out.reserve(figures.size());
  for (const Placed& f : figures) out.push_back(f.at);
  return out;
}

TEST(FiguresFlow, TheDuelDrawsEachFigureOnHisCellAfterEveryStep) {
  for (const bool use3D : {true, false}) {
    SCOPED_TRACE(use3D ? "3D" : "flat");
    // A room of the seventh case with three civilians and two guards walking beside four thieves.
    const std::string saved = std::string(R"({"duel_money":"1000","duel_campaign":")") +
                              Core::DuelTest::CampTextSeen(6, 2) + (use3D ? R"("})" : R"(","use3d":0})");
    FlowGame g(saved, 1);
    ASSERT_TRUE(g.TapNode(g.H().tStart));
    g.Live();
    ASSERT_FALSE(g.S().civilians.empty());
    ASSERT_FALSE(g.S().guards.empty());
    ASSERT_FALSE(g.S().robbers.empty());

    // Each time the rules move someone, wait out the glides, then look.
    constexpr int SETTLE = 15;  // frames: a quarter of a second
    std::vector<Vec2> last = Points(DuelFigures(g.S()));
    int quiet = 0, looks = 0;
    for (int frame = 0; frame < 60 * 8 && !g.S().over; ++frame) {
      g.engine.Frame();
      const std::vector<Placed> now = DuelFigures(g.S());
      if (Points(now) != last) {
        last = Points(now);
        quiet = 0;
        continue;
      }
      if (++quiet != SETTLE) continue;
      ExpectDrawnWhereTheRulesPutThem(g, now, "frame " + std::to_string(frame));
      ++looks;
    }
    EXPECT_GE(looks, 4) << "too few steps to look after";
  }
}

TEST(FiguresFlow, TheTutorialDrawsItsRobbersAtTheFireMomentChosen) {
  for (const bool use3D : {true, false}) {
    SCOPED_TRACE(use3D ? "3D" : "flat");
    FlowGame g(use3D ? R"({"duel_tutorial":"10"})" : R"({"duel_tutorial":"10","use3d":0})");
    ASSERT_TRUE(g.TapNode(g.H().tTutorial));
    const Core::TutorialLevel& level = g.TS().Cur();
    ASSERT_GT(g.TS().Period(), 2) << "a puzzle whose robbers walk";
    auto robbers = [&] {
      std::vector<Placed> out;
      for (const Core::RobberDef& rb : level.robbers) {
        const Core::Cell at = Core::Engine::RobberPos(rb, g.TS().fireTick);
        const Vec3 p = CellPosT(static_cast<float>(at.c), static_cast<float>(at.r), level.n);
        const std::optional<Color> own = rb.color != Core::WHITE ? BeamCol(rb.color) : std::nullopt;
        out.push_back({"a robber", own ? *own : THIEF_COL, {p.x, p.y}});
      }
      return out;
    };
    ExpectDrawnWhereTheRulesPutThem(g, robbers(), "at the start");
    const int start = g.TS().fireTick;
    for (const auto& [button, name] :
         {std::pair{g.H().uFwd, "▶"}, std::pair{g.H().uFwd, "▶ ▶"}, std::pair{g.H().uBack, "◀"}}) {
      ASSERT_TRUE(g.TapNode(button)) << name;
      ExpectDrawnWhereTheRulesPutThem(g, robbers(), std::string("after ") + name);
    }
    EXPECT_EQ(g.TS().fireTick, start + 1);
  }
}

}  // namespace
}  // namespace Tessivar::Game::Flows
