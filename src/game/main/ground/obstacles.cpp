/*
 * Holds the look of the cover obstacles as two constant tables, one of 3D pieces and one of flat
 * marks, and paints one obstacle per call. For the raised body, Obstacle3 mixes the theme's
 * colours and the cell's accent into a Palette, then goes through PIECES, turns each matching
 * row's Tint into a real colour and passes the mesh to the kit. For the flat view's markings,
 * DrawObstacleDetail goes through DETAILS and sends matching rows to DrawMarks. No state is kept
 * between calls, so a new look is a matter of new rows, not new code.
 */
#include "game/main/ground/obstacles.h"

#include <array>

#include "game/kit/themes.h"
#include "game/main/ground/marks.h"

namespace Tessivar::Game {
namespace {

// ---- colours of the pieces, from the theme's box colours and the cell's accent ----

struct Palette {
  // The four colours a Tint can start from, filled once per Obstacle3 call. top is not the theme's
  // raw box top but a version already lightened, and knob is already a blend of the accent with
  // that top, so rows using them must not expect the plain theme values.
  Color box, top, knob, accent;
};

// A straight blend of all four channels: k = 0 gives c, k = 1 gives d, and k is not clamped. Alpha
// is blended too, so lightening or darkening a translucent colour would also make it more solid:
// alpha 0.3 taken halfway to white becomes 0.65. The see-through rows in PIECES therefore use a
// Fixed colour with no steps.
Color Toward(Color c, Color d, float k) { return c + (d - c) * k; }

// A colour rule: a source, then up to two steps towards white, black or the box colour.
struct Tint {
  // The first four are looked up in the Palette when the piece is drawn and so follow the theme or
  // the cell. Fixed carries its own colour in the row and looks the same under any theme colours.
  enum class Source : std::uint8_t { Box, Top, Knob, Accent, Fixed };
  // None has two roles: it leaves the colour alone when the tint is resolved, and it marks a slot
  // as free for Then. Box blends towards the palette's box colour, which is known only at draw
  // time; that is why a Tint stores steps and not a finished colour.
  enum class Step : std::uint8_t { None, Light, Dark, Box };
  Source source = Source::Fixed;
  // Read only when source is Fixed. With the defaults as they stand, a Tint that nobody sets
  // resolves to opaque white.
  Color fixed{1, 1, 1, 1};
  // steps and amounts are parallel: amounts[i] is the blend factor of steps[i]. Slots fill from
  // the front and are applied in the same order.
  std::array<Step, 2> steps{Step::None, Step::None};
  std::array<float, 2> amounts{0, 0};

  // Returns a changed copy and leaves this tint as it was. Being constexpr, it lets the nested
  // calls in the PIECES rows be worked out at compile time.
  constexpr Tint Then(Step step, float k) const {
    Tint t = *this;
    // The first call takes slot 0 and the next takes slot 1. There is no third slot: a third call
    // would overwrite the second step, not add to it. The rows in PIECES nest two steps at most,
    // and a longer chain needs larger arrays and a longer loop in Of.
    const int at = t.steps[0] == Step::None ? 0 : 1;
    t.steps[at] = step;
    t.amounts[at] = k;
    return t;
  }

  // Resolves the rule against one obstacle's palette. Order matters: Light(Dark(Box(), 0.3f),
  // 0.2f) on a box channel of 0.5 goes to 0.35 and then to 0.35 + 0.65 * 0.2 = 0.48, while the
  // same two steps the other way round would give 0.6 and then 0.42.
  Color Of(const Palette& p) const {
    // Each named source picks its palette entry, and whatever is left, which is Fixed, falls
    // through to the row's own colour. A new Source value without its own test here would silently
    // use fixed.
    Color c = source == Source::Box      ? p.box
              : source == Source::Top    ? p.top
              : source == Source::Knob   ? p.knob
              : source == Source::Accent ? p.accent
                                         : fixed;
    // A slot holds a single step, so at most one of the three tests fires per round, and None
    // fires none of them. The second round works on the result of the first.
    for (int k = 0; k < 2; ++k) {
      if (steps[k] == Step::Light) c = Toward(c, {1, 1, 1, 1}, amounts[k]);
      if (steps[k] == Step::Dark) c = Toward(c, {0, 0, 0, 1}, amounts[k]);
      // The target is the untouched box colour, whatever the source was. For TowardBox(Accent(),
      // 0.35f), an accent channel of 1 and a box channel of 0.4 give 1 - 0.6 * 0.35 = 0.79.
      if (steps[k] == Step::Box) c = Toward(c, p.box, amounts[k]);
    }
    return c;
  }
};

// These short makers let a table row read as an expression. They only record a rule; no colour is
// computed until Of runs with a palette.
constexpr Tint Box() { return {.source = Tint::Source::Box}; }
constexpr Tint Top() { return {.source = Tint::Source::Top}; }
constexpr Tint Knob() { return {.source = Tint::Source::Knob}; }
constexpr Tint Accent() { return {.source = Tint::Source::Accent}; }
// Sets the colour alone, because Fixed is already the default source. Alpha has to be given each
// time; the glass rows use 0.3 and 0.35, the rest 1.
constexpr Tint Fixed(float r, float g, float b, float a) { return {.fixed = {r, g, b, a}}; }
// The wrappers read from the inside out: the innermost call is recorded first and so applied
// first, and the outermost has the last word on the colour.
constexpr Tint Light(Tint t, float k) { return t.Then(Tint::Step::Light, k); }
constexpr Tint Dark(Tint t, float k) { return t.Then(Tint::Step::Dark, k); }
// Mutes a colour by pulling it towards the box. The warehouse's variant 2 uses it on the accent,
// so its large body stays near the theme while the ribs keep a darker, stronger accent.
constexpr Tint TowardBox(Tint t, float k) { return t.Then(Tint::Step::Box, k); }

// ---- the 3D pieces ----

struct Pose {
  // Handed to the kit unchanged, together with yaw. The default is an upright piece with no turn,
  // the same pair that DrawBlocks passes for its raised pieces.
  bool standing = true;
  // In degrees, as LYING's 90 and Turned(18) show.
  float yaw = 0;
};
constexpr Pose STANDING{};
// Lying with its axis along x: for a cylinder, length h, extent sx along y and sy vertically.
constexpr Pose LYING{.standing = false, .yaw = 90};
// For an upright piece that should not line up with the board; the top block of the lair's variant
// 0 uses it to sit askew on the two below.
constexpr Pose Turned(float degrees) { return {.standing = true, .yaw = degrees}; }

// Pointers to members name a mesh slot without needing a kit. That keeps PIECES a compile-time
// table, and the real mesh id is read from the caller's kit when the piece is drawn.
constexpr MeshId DrawKit::*Cube = &DrawKit::meshCube;
constexpr MeshId DrawKit::*Sphere = &DrawKit::meshSphere;
constexpr MeshId DrawKit::*Cyl = &DrawKit::meshCyl;
constexpr MeshId DrawKit::*Capsule = &DrawKit::meshCapsule;

// One mesh of one obstacle. An obstacle has no object of its own: it is simply all the rows that
// share a theme and a variant, so rows can be added or removed without keeping a count anywhere.
struct Piece {
  // Must match an entry of THEMES letter for letter. If the name is absent from that list,
  // Obstacle3 switches to the museum set and never reaches the row.
  std::string_view theme;
  // A plain number from 0 to 2, compared for equality, so a piece belongs to exactly one variant.
  // Detail differs here: its variants field is a set of bits.
  int variant = 0;
  MeshId DrawKit::*mesh = Cube;
  // A shift in the board plane from the obstacle's position. It has no height part; height comes
  // from elev alone.
  Vec2 offset{0, 0};
  // elev is the height of the piece's centre, not of its foot, so a piece standing on the board
  // needs elev = h / 2. The first museum row has 0.31 for h = 0.62, and its lid, 0.05 thick, is
  // centred at 0.645 so that it starts where the box ends. Change one height and the pieces
  // stacked above need new elev values. For LYING rows the vertical extent is sy, so sy / 2 is the
  // figure to compare.
  float elev = 0, sx = 1, sy = 1, h = 1;
  // A rule and not a colour, because the box colour and the accent are known only when the
  // obstacle is drawn.
  Tint tint;
  Pose pose;
  // Passed to the kit as its own flag beside the colour. The two rows that set it, in the museum's
  // and the summit's variant 0, also have a low alpha; a new glass row needs both.
  bool glass = false;
};

// clang-format off
constexpr Piece PIECES[] = {
    {.theme = "museum", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.31f, .sx = 0.9f, .sy = 0.78f, .h = 0.62f, .tint = Box(), .pose = STANDING},
    {.theme = "museum", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.645f, .sx = 0.94f, .sy = 0.82f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "museum", .variant = 0, .mesh = Sphere, .offset = {0, 0}, .elev = 0.75f, .sx = 0.2f, .sy = 0.2f, .h = 0.16f, .tint = Knob(), .pose = STANDING},
    {.theme = "museum", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.81f, .sx = 0.56f, .sy = 0.48f, .h = 0.28f, .tint = Fixed(0.75f, 0.85f, 0.95f, 0.3f), .pose = STANDING, .glass = true},
    {.theme = "museum", .variant = 1, .mesh = Cyl, .offset = {0, 0}, .elev = 0.36f, .sx = 0.8f, .sy = 0.8f, .h = 0.72f, .tint = Box(), .pose = STANDING},
    {.theme = "museum", .variant = 1, .mesh = Cyl, .offset = {0, 0}, .elev = 0.745f, .sx = 0.86f, .sy = 0.86f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "museum", .variant = 1, .mesh = Sphere, .offset = {0, 0}, .elev = 0.88f, .sx = 0.26f, .sy = 0.26f, .h = 0.26f, .tint = Knob(), .pose = STANDING},
    {.theme = "museum", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.52f, .sx = 0.62f, .sy = 0.56f, .h = 1.04f, .tint = Box(), .pose = STANDING},
    {.theme = "museum", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 1.065f, .sx = 0.66f, .sy = 0.6f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "museum", .variant = 2, .mesh = Cube, .offset = {0, -0.285f}, .elev = 0.5f, .sx = 0.56f, .sy = 0.02f, .h = 0.9f, .tint = Dark(Box(), 0.18f), .pose = STANDING},
    {.theme = "museum", .variant = 2, .mesh = Sphere, .offset = {0.16f, -0.3f}, .elev = 0.55f, .sx = 0.05f, .sy = 0.05f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "office", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.34f, .sx = 0.94f, .sy = 0.66f, .h = 0.1f, .tint = Top(), .pose = STANDING},
    {.theme = "office", .variant = 0, .mesh = Cube, .offset = {-0.36f, 0}, .elev = 0.17f, .sx = 0.1f, .sy = 0.6f, .h = 0.34f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "office", .variant = 0, .mesh = Cube, .offset = {0.36f, 0}, .elev = 0.17f, .sx = 0.1f, .sy = 0.6f, .h = 0.34f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "office", .variant = 0, .mesh = Cube, .offset = {0, 0.1f}, .elev = 0.6f, .sx = 0.44f, .sy = 0.06f, .h = 0.34f, .tint = Fixed(0.1f, 0.11f, 0.14f, 1), .pose = STANDING},
    {.theme = "office", .variant = 0, .mesh = Cube, .offset = {0, 0.1f}, .elev = 0.58f, .sx = 0.38f, .sy = 0.02f, .h = 0.26f, .tint = Fixed(0.45f, 0.75f, 1, 1), .pose = STANDING},
    {.theme = "office", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.36f, .sx = 0.72f, .sy = 0.62f, .h = 0.72f, .tint = Box(), .pose = STANDING},
    {.theme = "office", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.765f, .sx = 0.76f, .sy = 0.66f, .h = 0.06f, .tint = Top(), .pose = STANDING},
    {.theme = "office", .variant = 1, .mesh = Cube, .offset = {0.34f, 0}, .elev = 0.62f, .sx = 0.28f, .sy = 0.44f, .h = 0.04f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "office", .variant = 1, .mesh = Sphere, .offset = {-0.18f, -0.2f}, .elev = 0.8f, .sx = 0.07f, .sy = 0.07f, .h = 0.05f, .tint = Fixed(0.3f, 1, 0.5f, 1), .pose = STANDING},
    {.theme = "office", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.55f, .sx = 0.96f, .sy = 0.14f, .h = 1.1f, .tint = Light(Box(), 0.1f), .pose = STANDING},
    {.theme = "office", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 1.12f, .sx = 1, .sy = 0.18f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "office", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.3f, .sx = 0.98f, .sy = 0.16f, .h = 0.03f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "vault", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.14f, .sx = 0.84f, .sy = 0.62f, .h = 0.28f, .tint = Fixed(1, 0.83f, 0.35f, 1), .pose = STANDING},
    {.theme = "vault", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.4f, .sx = 0.62f, .sy = 0.48f, .h = 0.24f, .tint = Fixed(0.92f, 0.72f, 0.25f, 1), .pose = STANDING},
    {.theme = "vault", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.62f, .sx = 0.4f, .sy = 0.34f, .h = 0.2f, .tint = Fixed(1, 0.83f, 0.35f, 1), .pose = STANDING},
    {.theme = "vault", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.5f, .sx = 0.8f, .sy = 0.72f, .h = 1, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "vault", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 1.03f, .sx = 0.84f, .sy = 0.76f, .h = 0.05f, .tint = Light(Dark(Box(), 0.3f), 0.2f), .pose = STANDING},
    {.theme = "vault", .variant = 1, .mesh = Cyl, .offset = {0, -0.32f}, .elev = 0.55f, .sx = 0.2f, .sy = 0.2f, .h = 0.1f, .tint = Fixed(0.85f, 0.75f, 0.35f, 1), .pose = STANDING},
    {.theme = "vault", .variant = 1, .mesh = Cube, .offset = {0.26f, -0.32f}, .elev = 0.55f, .sx = 0.06f, .sy = 0.16f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "vault", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.24f, .sx = 0.86f, .sy = 0.64f, .h = 0.44f, .tint = Box(), .pose = STANDING},
    {.theme = "vault", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.54f, .sx = 0.6f, .sy = 0.44f, .h = 0.16f, .tint = Fixed(1, 0.83f, 0.35f, 1), .pose = STANDING},
    {.theme = "vault", .variant = 2, .mesh = Cyl, .offset = {-0.28f, 0.26f}, .elev = 0.09f, .sx = 0.16f, .sy = 0.16f, .h = 0.08f, .tint = Dark(Box(), 0.3f), .pose = LYING},
    {.theme = "vault", .variant = 2, .mesh = Cyl, .offset = {0.28f, 0.26f}, .elev = 0.09f, .sx = 0.16f, .sy = 0.16f, .h = 0.08f, .tint = Dark(Box(), 0.3f), .pose = LYING},
    {.theme = "ruins", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.14f, .sx = 0.62f, .sy = 0.52f, .h = 0.28f, .tint = Dark(Light(Box(), 0.08f), 0.15f), .pose = STANDING},
    {.theme = "ruins", .variant = 0, .mesh = Capsule, .offset = {0, 0}, .elev = 0.62f, .sx = 0.3f, .sy = 0.3f, .h = 0.62f, .tint = Light(Box(), 0.08f), .pose = STANDING},
    {.theme = "ruins", .variant = 0, .mesh = Sphere, .offset = {0, 0}, .elev = 0.98f, .sx = 0.2f, .sy = 0.2f, .h = 0.2f, .tint = Light(Box(), 0.08f), .pose = STANDING},
    {.theme = "ruins", .variant = 1, .mesh = Cyl, .offset = {0, 0}, .elev = 0.34f, .sx = 0.6f, .sy = 0.6f, .h = 0.68f, .tint = Light(Box(), 0.05f), .pose = STANDING},
    {.theme = "ruins", .variant = 1, .mesh = Cyl, .offset = {0, 0}, .elev = 0.7f, .sx = 0.64f, .sy = 0.64f, .h = 0.06f, .tint = Dark(Light(Box(), 0.05f), 0.15f), .pose = STANDING},
    {.theme = "ruins", .variant = 1, .mesh = Cube, .offset = {0.3f, 0.22f}, .elev = 0.1f, .sx = 0.24f, .sy = 0.2f, .h = 0.2f, .tint = Light(Box(), 0.05f), .pose = STANDING},
    {.theme = "ruins", .variant = 2, .mesh = Sphere, .offset = {-0.14f, 0.06f}, .elev = 0.26f, .sx = 0.52f, .sy = 0.46f, .h = 0.52f, .tint = Dark(Box(), 0.12f), .pose = STANDING},
    {.theme = "ruins", .variant = 2, .mesh = Sphere, .offset = {0.22f, -0.14f}, .elev = 0.18f, .sx = 0.38f, .sy = 0.34f, .h = 0.36f, .tint = Light(Dark(Box(), 0.12f), 0.1f), .pose = STANDING},
    {.theme = "ruins", .variant = 2, .mesh = Cube, .offset = {0.02f, 0.24f}, .elev = 0.12f, .sx = 0.3f, .sy = 0.24f, .h = 0.24f, .tint = Dark(Box(), 0.12f), .pose = STANDING},
    {.theme = "warehouse", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.1f, .sx = 0.94f, .sy = 0.74f, .h = 0.1f, .tint = Fixed(0.62f, 0.47f, 0.3f, 1), .pose = STANDING},
    {.theme = "warehouse", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.34f, .sx = 0.86f, .sy = 0.66f, .h = 0.1f, .tint = Fixed(0.52f, 0.38f, 0.24f, 1), .pose = STANDING},
    {.theme = "warehouse", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.58f, .sx = 0.92f, .sy = 0.7f, .h = 0.1f, .tint = Fixed(0.62f, 0.47f, 0.3f, 1), .pose = STANDING},
    {.theme = "warehouse", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.8f, .sx = 0.52f, .sy = 0.46f, .h = 0.3f, .tint = Box(), .pose = STANDING},
    {.theme = "warehouse", .variant = 1, .mesh = Cyl, .offset = {-0.2f, 0.1f}, .elev = 0.4f, .sx = 0.42f, .sy = 0.42f, .h = 0.8f, .tint = Fixed(0.75f, 0.42f, 0.25f, 1), .pose = STANDING},
    {.theme = "warehouse", .variant = 1, .mesh = Cyl, .offset = {0.24f, -0.16f}, .elev = 0.3f, .sx = 0.4f, .sy = 0.4f, .h = 0.6f, .tint = Fixed(0.6f, 0.336f, 0.2f, 1), .pose = STANDING},
    {.theme = "warehouse", .variant = 1, .mesh = Cyl, .offset = {-0.2f, 0.1f}, .elev = 0.82f, .sx = 0.44f, .sy = 0.44f, .h = 0.03f, .tint = Top(), .pose = STANDING},
    {.theme = "warehouse", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.42f, .sx = 0.98f, .sy = 0.58f, .h = 0.84f, .tint = TowardBox(Accent(), 0.35f), .pose = STANDING},
    {.theme = "warehouse", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.86f, .sx = 1, .sy = 0.6f, .h = 0.04f, .tint = Top(), .pose = STANDING},
    {.theme = "warehouse", .variant = 2, .mesh = Cube, .offset = {-0.28f, 0}, .elev = 0.42f, .sx = 0.05f, .sy = 0.62f, .h = 0.8f, .tint = Dark(Accent(), 0.25f), .pose = STANDING},
    {.theme = "warehouse", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.42f, .sx = 0.05f, .sy = 0.62f, .h = 0.8f, .tint = Dark(Accent(), 0.25f), .pose = STANDING},
    {.theme = "warehouse", .variant = 2, .mesh = Cube, .offset = {0.28f, 0}, .elev = 0.42f, .sx = 0.05f, .sy = 0.62f, .h = 0.8f, .tint = Dark(Accent(), 0.25f), .pose = STANDING},
    {.theme = "school", .variant = 0, .mesh = Cube, .offset = {-0.08f, 0}, .elev = 0.3f, .sx = 0.52f, .sy = 0.44f, .h = 0.08f, .tint = Light(Box(), 0.2f), .pose = STANDING},
    {.theme = "school", .variant = 0, .mesh = Cube, .offset = {-0.3f, 0}, .elev = 0.15f, .sx = 0.06f, .sy = 0.4f, .h = 0.3f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "school", .variant = 0, .mesh = Cube, .offset = {0.3f, 0}, .elev = 0.36f, .sx = 0.34f, .sy = 0.08f, .h = 0.72f, .tint = Box(), .pose = STANDING},
    {.theme = "school", .variant = 0, .mesh = Cube, .offset = {0.3f, 0.16f}, .elev = 0.22f, .sx = 0.3f, .sy = 0.26f, .h = 0.06f, .tint = Box(), .pose = STANDING},
    {.theme = "school", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.52f, .sx = 0.6f, .sy = 0.5f, .h = 1.04f, .tint = Box(), .pose = STANDING},
    {.theme = "school", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 1.065f, .sx = 0.64f, .sy = 0.54f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "school", .variant = 1, .mesh = Cube, .offset = {0, -0.26f}, .elev = 0.52f, .sx = 0.02f, .sy = 0.44f, .h = 0.92f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "school", .variant = 1, .mesh = Sphere, .offset = {0.14f, -0.27f}, .elev = 0.62f, .sx = 0.05f, .sy = 0.05f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "school", .variant = 1, .mesh = Sphere, .offset = {-0.14f, -0.27f}, .elev = 0.62f, .sx = 0.05f, .sy = 0.05f, .h = 0.05f, .tint = Top(), .pose = STANDING},
    {.theme = "school", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.3f, .sx = 0.8f, .sy = 0.6f, .h = 0.08f, .tint = Top(), .pose = STANDING},
    {.theme = "school", .variant = 2, .mesh = Cube, .offset = {-0.12f, 0}, .elev = 0.42f, .sx = 0.26f, .sy = 0.34f, .h = 0.1f, .tint = Fixed(0.8f, 0.3f, 0.28f, 1), .pose = STANDING},
    {.theme = "school", .variant = 2, .mesh = Cube, .offset = {0.1f, 0.06f}, .elev = 0.5f, .sx = 0.24f, .sy = 0.3f, .h = 0.08f, .tint = Fixed(0.25f, 0.45f, 0.8f, 1), .pose = STANDING},
    {.theme = "school", .variant = 2, .mesh = Cube, .offset = {0.02f, -0.06f}, .elev = 0.57f, .sx = 0.2f, .sy = 0.28f, .h = 0.06f, .tint = Fixed(0.95f, 0.85f, 0.4f, 1), .pose = STANDING},
    {.theme = "tech", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.55f, .sx = 0.58f, .sy = 0.52f, .h = 1.1f, .tint = Fixed(0.09f, 0.1f, 0.14f, 1), .pose = STANDING},
    {.theme = "tech", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 1.12f, .sx = 0.62f, .sy = 0.56f, .h = 0.04f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "tech", .variant = 0, .mesh = Sphere, .offset = {-0.14f, -0.28f}, .elev = 0.3f, .sx = 0.045f, .sy = 0.045f, .h = 0.045f, .tint = Fixed(0.3f, 1, 0.6f, 1), .pose = STANDING},
    {.theme = "tech", .variant = 0, .mesh = Sphere, .offset = {-0.05f, -0.28f}, .elev = 0.52f, .sx = 0.045f, .sy = 0.045f, .h = 0.045f, .tint = Fixed(0.3f, 0.8f, 1, 1), .pose = STANDING},
    {.theme = "tech", .variant = 0, .mesh = Sphere, .offset = {0.04f, -0.28f}, .elev = 0.74f, .sx = 0.045f, .sy = 0.045f, .h = 0.045f, .tint = Fixed(0.3f, 1, 0.6f, 1), .pose = STANDING},
    {.theme = "tech", .variant = 0, .mesh = Sphere, .offset = {0.13f, -0.28f}, .elev = 0.96f, .sx = 0.045f, .sy = 0.045f, .h = 0.045f, .tint = Fixed(0.3f, 0.8f, 1, 1), .pose = STANDING},
    {.theme = "tech", .variant = 1, .mesh = Cyl, .offset = {0, 0}, .elev = 0.44f, .sx = 0.62f, .sy = 0.62f, .h = 0.88f, .tint = Dark(Box(), 0.1f), .pose = STANDING},
    {.theme = "tech", .variant = 1, .mesh = Cyl, .offset = {0, 0}, .elev = 0.92f, .sx = 0.52f, .sy = 0.52f, .h = 0.05f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "tech", .variant = 1, .mesh = Sphere, .offset = {0, 0}, .elev = 0.93f, .sx = 0.36f, .sy = 0.36f, .h = 0.06f, .tint = Fixed(0.35f, 0.9f, 1, 1), .pose = STANDING},
    {.theme = "tech", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.32f, .sx = 0.9f, .sy = 0.56f, .h = 0.1f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "tech", .variant = 2, .mesh = Cube, .offset = {-0.18f, 0.08f}, .elev = 0.58f, .sx = 0.34f, .sy = 0.05f, .h = 0.3f, .tint = Fixed(0.08f, 0.09f, 0.12f, 1), .pose = STANDING},
    {.theme = "tech", .variant = 2, .mesh = Cube, .offset = {0.2f, 0.08f}, .elev = 0.58f, .sx = 0.34f, .sy = 0.05f, .h = 0.3f, .tint = Fixed(0.08f, 0.09f, 0.12f, 1), .pose = STANDING},
    {.theme = "tech", .variant = 2, .mesh = Cube, .offset = {-0.18f, 0.08f}, .elev = 0.575f, .sx = 0.28f, .sy = 0.02f, .h = 0.22f, .tint = Fixed(0.35f, 0.95f, 0.75f, 1), .pose = STANDING},
    {.theme = "tech", .variant = 2, .mesh = Cube, .offset = {0.2f, 0.08f}, .elev = 0.575f, .sx = 0.28f, .sy = 0.02f, .h = 0.22f, .tint = Fixed(0.95f, 0.55f, 0.95f, 1), .pose = STANDING},
    {.theme = "fab", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.42f, .sx = 0.92f, .sy = 0.72f, .h = 0.84f, .tint = Light(Box(), 0.1f), .pose = STANDING},
    {.theme = "fab", .variant = 0, .mesh = Sphere, .offset = {-0.12f, 0}, .elev = 0.9f, .sx = 0.3f, .sy = 0.3f, .h = 0.22f, .tint = Fixed(0.6f, 0.3f, 0.75f, 1), .pose = STANDING},
    {.theme = "fab", .variant = 0, .mesh = Cyl, .offset = {0.34f, 0}, .elev = 0.9f, .sx = 0.1f, .sy = 0.1f, .h = 0.3f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "fab", .variant = 0, .mesh = Cube, .offset = {0, -0.32f}, .elev = 0.52f, .sx = 0.6f, .sy = 0.04f, .h = 0.24f, .tint = Fixed(1, 0.65f, 0.1f, 1), .pose = STANDING},
    {.theme = "fab", .variant = 1, .mesh = Cyl, .offset = {0, 0}, .elev = 0.24f, .sx = 0.54f, .sy = 0.54f, .h = 0.48f, .tint = Light(Box(), 0.15f), .pose = STANDING},
    {.theme = "fab", .variant = 1, .mesh = Cube, .offset = {0.16f, 0}, .elev = 0.56f, .sx = 0.52f, .sy = 0.12f, .h = 0.1f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "fab", .variant = 1, .mesh = Cyl, .offset = {0.38f, 0}, .elev = 0.6f, .sx = 0.26f, .sy = 0.26f, .h = 0.03f, .tint = Fixed(0.75f, 0.78f, 0.85f, 1), .pose = STANDING},
    {.theme = "fab", .variant = 2, .mesh = Cyl, .offset = {0, 0}, .elev = 0.3f, .sx = 0.36f, .sy = 0.36f, .h = 0.86f, .tint = Fixed(0.72f, 0.78f, 0.85f, 1), .pose = LYING},
    {.theme = "fab", .variant = 2, .mesh = Sphere, .offset = {0.43f, 0}, .elev = 0.3f, .sx = 0.3f, .sy = 0.36f, .h = 0.36f, .tint = Fixed(0.72f, 0.78f, 0.85f, 1), .pose = STANDING},
    {.theme = "fab", .variant = 2, .mesh = Sphere, .offset = {-0.43f, 0}, .elev = 0.3f, .sx = 0.3f, .sy = 0.36f, .h = 0.36f, .tint = Fixed(0.72f, 0.78f, 0.85f, 1), .pose = STANDING},
    {.theme = "fab", .variant = 2, .mesh = Cube, .offset = {0, 0}, .elev = 0.08f, .sx = 0.7f, .sy = 0.3f, .h = 0.1f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "summit", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.4f, .sx = 0.72f, .sy = 0.52f, .h = 0.8f, .tint = Dark(Box(), 0.05f), .pose = STANDING},
    {.theme = "summit", .variant = 0, .mesh = Cube, .offset = {0, 0}, .elev = 0.83f, .sx = 0.82f, .sy = 0.62f, .h = 0.06f, .tint = Top(), .pose = STANDING},
    {.theme = "summit", .variant = 0, .mesh = Cube, .offset = {0, -0.2f}, .elev = 0.6f, .sx = 0.74f, .sy = 0.1f, .h = 0.3f, .tint = Fixed(0.75f, 0.85f, 0.95f, 0.35f), .pose = STANDING, .glass = true},
    {.theme = "summit", .variant = 0, .mesh = Cyl, .offset = {0.14f, -0.1f}, .elev = 0.92f, .sx = 0.03f, .sy = 0.03f, .h = 0.16f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "summit", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.26f, .sx = 0.96f, .sy = 0.3f, .h = 0.52f, .tint = Light(Box(), 0.1f), .pose = STANDING},
    {.theme = "summit", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.55f, .sx = 1, .sy = 0.34f, .h = 0.06f, .tint = Top(), .pose = STANDING},
    {.theme = "summit", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.3f, .sx = 0.98f, .sy = 0.32f, .h = 0.08f, .tint = Fixed(0.85f, 0.2f, 0.22f, 1), .pose = STANDING},
    {.theme = "summit", .variant = 2, .mesh = Cyl, .offset = {0, 0}, .elev = 0.55f, .sx = 0.08f, .sy = 0.08f, .h = 1.1f, .tint = Fixed(0.8f, 0.7f, 0.35f, 1), .pose = STANDING},
    {.theme = "summit", .variant = 2, .mesh = Sphere, .offset = {0, 0}, .elev = 1.14f, .sx = 0.09f, .sy = 0.09f, .h = 0.09f, .tint = Fixed(1, 0.85f, 0.4f, 1), .pose = STANDING},
    {.theme = "summit", .variant = 2, .mesh = Cube, .offset = {0.2f, 0}, .elev = 0.86f, .sx = 0.36f, .sy = 0.04f, .h = 0.3f, .tint = Fixed(0.2f, 0.35f, 0.75f, 1), .pose = STANDING},
    {.theme = "summit", .variant = 2, .mesh = Cyl, .offset = {0, 0}, .elev = 0.06f, .sx = 0.34f, .sy = 0.34f, .h = 0.12f, .tint = Dark(Box(), 0.3f), .pose = STANDING},
    {.theme = "lair", .variant = 0, .mesh = Cube, .offset = {-0.1f, 0.08f}, .elev = 0.26f, .sx = 0.6f, .sy = 0.46f, .h = 0.52f, .tint = Light(Box(), 0.06f), .pose = STANDING},
    {.theme = "lair", .variant = 0, .mesh = Cube, .offset = {0.22f, -0.16f}, .elev = 0.18f, .sx = 0.42f, .sy = 0.34f, .h = 0.36f, .tint = Dark(Light(Box(), 0.06f), 0.2f), .pose = STANDING},
    {.theme = "lair", .variant = 0, .mesh = Cube, .offset = {-0.02f, -0.04f}, .elev = 0.62f, .sx = 0.4f, .sy = 0.32f, .h = 0.22f, .tint = Light(Box(), 0.06f), .pose = Turned(18)},
    {.theme = "lair", .variant = 0, .mesh = Cube, .offset = {-0.1f, 0.08f}, .elev = 0.54f, .sx = 0.62f, .sy = 0.06f, .h = 0.04f, .tint = Fixed(0.9f, 0.75f, 0.3f, 1), .pose = STANDING},
    {.theme = "lair", .variant = 1, .mesh = Cube, .offset = {0, 0}, .elev = 0.5f, .sx = 0.94f, .sy = 0.2f, .h = 1, .tint = Fixed(0.1f, 0.09f, 0.14f, 1), .pose = STANDING},
    {.theme = "lair", .variant = 1, .mesh = Cube, .offset = {-0.3f, -0.02f}, .elev = 0.62f, .sx = 0.24f, .sy = 0.02f, .h = 0.3f, .tint = Fixed(0.55f, 0.3f, 0.85f, 1), .pose = STANDING},
    {.theme = "lair", .variant = 1, .mesh = Cube, .offset = {0, -0.02f}, .elev = 0.62f, .sx = 0.24f, .sy = 0.02f, .h = 0.3f, .tint = Fixed(0.55f, 0.3f, 0.85f, 1), .pose = STANDING},
    {.theme = "lair", .variant = 1, .mesh = Cube, .offset = {0.3f, -0.02f}, .elev = 0.62f, .sx = 0.24f, .sy = 0.02f, .h = 0.3f, .tint = Fixed(0.55f, 0.3f, 0.85f, 1), .pose = STANDING},
    {.theme = "lair", .variant = 2, .mesh = Cyl, .offset = {0, 0}, .elev = 0.32f, .sx = 0.6f, .sy = 0.6f, .h = 0.16f, .tint = Fixed(0.55f, 0.35f, 0.2f, 1), .pose = LYING},
    {.theme = "lair", .variant = 2, .mesh = Cyl, .offset = {0, 0}, .elev = 0.32f, .sx = 0.4f, .sy = 0.4f, .h = 0.4f, .tint = Fixed(0.385f, 0.245f, 0.14f, 1), .pose = LYING},
};
// clang-format on

// ---- the 2D markings ----

constexpr unsigned V0 = 1, V1 = 2, V2 = 4, ALL = V0 | V1 | V2;

// A flat mark tied to a theme and to a set of variants. One row can serve several variants, which
// saves repeating marks that look the same on all of them.
struct Detail {
  std::string_view theme;
  // A bit set: V0 is 1, V1 is 2 and V2 is 4. V0 | V2 makes 5, which leaves out variant 1. The
  // default, ALL, is 7 and covers the three variants.
  unsigned variants = ALL;
  // Placed relative to the obstacle's position. Rows here use orders 6 and 7, the higher one for
  // what must show on top, such as the lit screen over its dark frame.
  Mark mark;
};

// The glint is paler and slightly see-through, and its lines use order 7 so that they lie on the
// gold bars, which use 6.
constexpr Color GOLD{0.88f, 0.72f, 0.29f, 1}, GOLD_GLINT{1, 0.94f, 0.65f, 0.9f};
// CRACK serves the upper part of the ruins' crack. The lower part repeats the colour in its own
// row with alpha 0.45, so the crack fades as it runs down; a change of hue has to be made in both
// places.
constexpr Color CRACK{0.1f, 0.09f, 0.07f, 0.55f}, STRAP{0.2f, 0.22f, 0.26f, 0.85f};
constexpr Color LED_BLUE{0.22f, 0.74f, 0.97f, 1}, LED_GREEN{0.13f, 0.77f, 0.58f, 1};
// The two alternate along the fab's dashes, light, dark, light, each turned by 20 degrees to give
// a slanted warning stripe.
constexpr Color HAZARD{0.95f, 0.8f, 0.2f, 1}, HAZARD_DARK{0.15f, 0.15f, 0.18f, 1};
// Shared by the monitor's frame and its foot, so the two read as one object around the lit screen.
constexpr Color SCREEN_DARK{0.1f, 0.11f, 0.14f, 1};

// clang-format off
constexpr Detail DETAILS[] = {
    {"museum", ALL, Line({-0.26f, 0.02f}, {0.02f, 0.28f}, {1, 1, 1, 0.3f}, 0.045f, 7)},
    {"museum", ALL, Line({-0.08f, -0.04f}, {0.14f, 0.16f}, {1, 1, 1, 0.18f}, 0.03f, 7)},
    // A monitor on the desk; the locker-like variant 1 has none.
    {"office", V0 | V2, Spr(RR, {0.16f, 0.2f}, {0.3f, 0.22f}, SCREEN_DARK, 6)},
    {"office", V0 | V2, Spr(SQ, {0.16f, 0.2f}, {0.24f, 0.15f}, {0.35f, 0.72f, 0.95f, 0.85f}, 7)},
    {"office", V0 | V2, Spr(SQ, {0.16f, 0.09f}, {0.06f, 0.05f}, SCREEN_DARK, 6)},
    // Three bars at u = 0.14 i - 0.14, v = 0.16 - 0.02 (i mod 2), each with its glint.
    {"vault", ALL, Spr(RR, {-0.14f, 0.16f}, {0.2f, 0.1f}, GOLD, 6)},
    {"vault", ALL, Line({-0.2f, 0.19f}, {-0.1f, 0.19f}, GOLD_GLINT, 0.025f, 7)},
    {"vault", ALL, Spr(RR, {0, 0.14f}, {0.2f, 0.1f}, GOLD, 6)},
    {"vault", ALL, Line({-0.06f, 0.17f}, {0.04f, 0.17f}, GOLD_GLINT, 0.025f, 7)},
    {"vault", ALL, Spr(RR, {0.14f, 0.16f}, {0.2f, 0.1f}, GOLD, 6)},
    {"vault", ALL, Line({0.08f, 0.19f}, {0.18f, 0.19f}, GOLD_GLINT, 0.025f, 7)},
    {"ruins", ALL, Line({-0.06f, 0.24f}, {0.06f, 0.04f}, CRACK, 0.03f, 7)},
    {"ruins", ALL, Line({0.06f, 0.04f}, {-0.02f, -0.12f}, {0.1f, 0.09f, 0.07f, 0.45f}, 0.025f, 7)},
    {"ruins", ALL, Spr(CIRC, {0.2f, -0.16f}, {0.1f, 0.07f}, {0.45f, 0.56f, 0.35f, 0.8f}, 7)},
    {"warehouse", ALL, Line({-0.14f, 0.3f}, {-0.14f, -0.1f}, STRAP, 0.045f, 6)},
    {"warehouse", ALL, Line({0.14f, 0.3f}, {0.14f, -0.1f}, STRAP, 0.045f, 6)},
    {"school", V0 | V1, AccentSpr(RR, {-0.18f, 0.18f}, {0.2f, 0.13f}, 0.9f, 6, 8)},
    {"school", V2, Line({-0.1f, 0.3f}, {0.1f, 0.3f}, {0, 0, 0, 0.35f}, 0.035f, 7)},
    {"school", V2, Line({-0.1f, 0.22f}, {0.1f, 0.22f}, {0, 0, 0, 0.35f}, 0.035f, 7)},
    // LEDs at (-0.16, 0.26 - 0.12 i), then two vents.
    {"tech", ALL, Spr(CIRC, {-0.16f, 0.26f}, {0.045f, 0.045f}, LED_BLUE, 7)},
    {"tech", ALL, Spr(CIRC, {-0.16f, 0.14f}, {0.045f, 0.045f}, LED_GREEN, 7)},
    {"tech", ALL, Spr(CIRC, {-0.16f, 0.02f}, {0.045f, 0.045f}, LED_BLUE, 7)},
    {"tech", ALL, Line({0.04f, 0.28f}, {0.24f, 0.28f}, {0, 0, 0, 0.3f}, 0.03f, 7)},
    {"tech", ALL, Line({0.04f, 0.18f}, {0.24f, 0.18f}, {0, 0, 0, 0.3f}, 0.03f, 7)},
    // Hazard dashes at (0.16 i - 0.2, -0.26), then a status light.
    {"fab", ALL, Spr(SQ, {-0.2f, -0.26f}, {0.09f, 0.06f}, HAZARD, 6, 20)},
    {"fab", ALL, Spr(SQ, {-0.04f, -0.26f}, {0.09f, 0.06f}, HAZARD_DARK, 6, 20)},
    {"fab", ALL, Spr(SQ, {0.12f, -0.26f}, {0.09f, 0.06f}, HAZARD, 6, 20)},
    {"fab", ALL, Spr(CIRC, {0.22f, 0.24f}, {0.05f, 0.05f}, {0.3f, 0.95f, 0.45f, 1}, 7)},
    {"summit", ALL, Spr(RR, {0, 0.22f}, {0.62f, 0.26f}, {0.62f, 0.78f, 0.92f, 0.35f}, 6)},
    {"summit", ALL, Line({-0.2f, 0.14f}, {0.02f, 0.32f}, {1, 1, 1, 0.3f}, 0.03f, 7)},
    {"lair", ALL, Line({-0.24f, -0.18f}, {0.1f, -0.3f}, {0.42f, 0.32f, 0.55f, 0.9f}, 0.04f, 6)},
    {"lair", ALL, Spr(CIRC, {0.18f, 0.22f}, {0.05f, 0.05f}, {0.72f, 0.42f, 0.98f, 1}, 7)},
};
// clang-format on

constexpr std::string_view THEMES[] = {"museum", "office", "vault", "ruins",  "warehouse",
                                       "school", "tech",   "fab",   "summit", "lair"};

// An exact, case-sensitive search through THEMES. The list is kept by hand beside PIECES: a theme
// with rows but no entry here is drawn as museum, and one with an entry but no rows is drawn as
// nothing.
bool Known(std::string_view id) {
  for (std::string_view t : THEMES)
    if (t == id) return true;
  return false;
}

}  // namespace

// Two arguments describe the theme and do different work: themeId chooses the shapes, while theme
// supplies the colours. A variant outside 0 to 2 matches no row, so the call draws nothing and
// reports nothing.
void Obstacle3(DrawKit& kit, std::string_view themeId, Vec3 p, int variant, const ThemeDef& theme,
               Color accent) {
  // An unlisted name falls back to the museum's shapes, so the cell still shows an obstacle. The
  // colours are not replaced: they still come from theme and accent.
  const std::string_view set = Known(themeId) ? themeId : "museum";
  // Lifts the top face 16% towards white so that lids stand out from the body: a channel of 0.5
  // becomes 0.58.
  const Color top = Toward(theme.boxTop, {1, 1, 1, 1}, 0.16f);
  // Needs top to be ready, because the knob lies 45% of the way from the accent to it. With an
  // accent channel of 1 and a top of 0.58 the knob gets 1 - 0.42 * 0.45 = 0.811.
  const Palette palette{.box = theme.box, .top = top, .knob = Toward(accent, top, 0.45f), .accent = accent};
  // The whole table is scanned on each call and matches are sent in table order. In the museum's
  // variant 0 the glass case comes after the knob it encloses, so keep that order when editing
  // rows.
  for (const Piece& piece : PIECES) {
    // The comparison uses set, not themeId; otherwise the museum fallback would find no rows.
    if (piece.theme != set || piece.variant != variant) continue;
    // The offset is widened with a zero, so the height of p is kept. The colour is worked out here
    // for each piece, since each row has its own rule.
    kit.M3(kit.*piece.mesh, p + Vec3(piece.offset, 0), piece.elev, piece.sx, piece.sy, piece.h,
           piece.tint.Of(palette), piece.pose.yaw, piece.pose.standing, piece.glass);
  }
}

// Adds a theme's small markings to an obstacle. Unlike Obstacle3 there is no museum fallback: a
// theme without rows in DETAILS gets no marks. The accent reaches each row but changes only those
// flagged for it, which here is the school's tilted card on variants 0 and 1.
void DrawObstacleDetail(DrawKit& kit, std::string_view themeId, Vec3 p, int variant, Color accent) {
  // Turns the variant number into its bit: 0 gives 1, 1 gives 2, 2 gives 4. variant must not be
  // negative, as such a shift is undefined. A 3 gives 8, which lies outside ALL, so nothing is
  // drawn.
  const unsigned bit = 1u << variant;
  // Rows are tested one by one because matches need not sit together, and each is passed on as a
  // span of one, which keeps table order. For the office's variant 1 the bit is 2 and the
  // monitor's set is 5; they share no bit, so the monitor is skipped. The brackets around the &
  // are needed, since != binds more tightly.
  for (const Detail& d : DETAILS)
    if (d.theme == themeId && (d.variants & bit) != 0) DrawMarks(kit, std::span(&d.mark, 1), p, accent);
}

}  // namespace Tessivar::Game
