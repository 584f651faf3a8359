// The widgets of every canvas: it owns the trees, routes this frame's pointers to the buttons,
// fades their tints and turns the active canvases into UI quads for the draw list. A frame runs
// BeginFrame before the game's own frame code and Draw after it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/app.h"
#include "runtime/draw_list.h"
#include "runtime/host.h"
#include "runtime/resources.h"
#include "runtime/ui/glyph_atlas.h"
#include "runtime/ui/nine_slice.h"
#include "runtime/ui/node.h"

namespace Tessivar::Runtime {

class UiSystem {
 public:
  UiSystem(GlyphSource& glyphs, Resources& resources);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // A new canvas: a root node that spans the screen in canvas units.
  UiNode& CreateCanvas(std::string_view name, int sortingOrder);
  // The first node of that name, searching the canvases in creation order, each depth first.
  UiNode* Find(std::string_view name) const;
  // Destroys every node of that name (see UiNode::Destroy).
  void Destroy(std::string_view name);
  // Destroys every canvas, for a scene reload.
  void Clear();
  std::size_t CanvasCount() const { return canvases_.size(); }

  // The text language, so that Han characters take its regional forms; a change lays every label out
  // again.
  void SetLanguage(std::string_view language);
  const std::string& Language() const { return language_; }
  // Raised with each change of the language or of the glyphs.
  std::uint32_t LanguageStamp() const { return languageStamp_; }
  // The glyph source draws differently now (fonts have arrived): every glyph is asked of it again
  // and every label laid out again.
  void RefreshGlyphs();

  // Before the game's frame: frees what was destroyed, takes the screen size, fades the button tints
  // and routes the pointers. Clicks, presses and releases run from in here, in pointer order.
  void BeginFrame(Vec2 screenPixels, std::span<const Pointer> pointers, float deltaTime);
  // The node that took a pointer when it went down (the topmost touch target under it), from its
  // down until the end of the frame it lifts in; none when the pointer went down on no widget. The
  // game leaves such pointers alone, so a press that began on a button never reaches the board.
  const UiNode* PointerOwner(int pointerId) const;
  bool PointerTaken(int pointerId) const { return PointerOwner(pointerId) != nullptr; }
  // The topmost active touch target at a screen point, canvases of higher order first.
  UiNode* HitTest(Vec2 screenPoint) const;

  // After the game's frame: replaces the draw list's UI quads with the active canvases, in canvas
  // order, each tree depth first, a node before its children. Glyphs are packed into the atlas on
  // first use and the atlas texture updated once.
  void Draw(DrawList& draw);

  Vec2 ScreenSize() const { return screen_; }

  // How a node's own space maps to the screen (screen = offset + scale * local), and its size in
  // canvas units.
  struct Placement {
    Vec2 offset{0, 0};
    Vec2 scale{1, 1};
    Vec2 Apply(Vec2 local) const { return offset + scale * local; }
  };
  struct Frame {
    Placement placement;
    Vec2 size{0, 0};
  };
  GlyphAtlas& Atlas() { return atlas_; }

 private:
  struct PointerRecord {
    int id = 0;
    UiNode* owner = nullptr;    // topmost touch target at the down
    UiNode* pressed = nullptr;  // the button node it pressed
    bool ended = false;         // lifted this frame: forgotten at the next
  };
  void PointerDown(const Pointer& pointer);
  void PointerMove(const Pointer& pointer);
  void PointerUp(const Pointer& pointer, bool cancelled);
  PointerRecord* Record(int id);
  void UpdateTints(float deltaTime);
  void DrawCanvas(UiNode& canvas, DrawList& draw);
  // `screenPerUnit` is screen pixels per canvas unit at the node; `stretch` its scale beyond the canvas's.
  void DrawImage(UiNode& node, const Rect& rect, float screenPerUnit, DrawList& draw, int canvasOrder);
  void DrawLabel(UiNode& node, Vec2 origin, Vec2 stretch, DrawList& draw, int canvasOrder);
  const std::vector<UiNode*>& CanvasesByOrder() const;
  void DrawTree(UiNode& node, const Frame& frame, float canvasScale, DrawList& draw, int canvasOrder);
  void Retire(std::unique_ptr<UiNode> node);
  friend class UiNode;

  GlyphSource& glyphs_;
  Resources& resources_;
  GlyphAtlas atlas_;
  std::vector<std::unique_ptr<UiNode>> canvases_;
  std::vector<std::unique_ptr<UiNode>> retired_;
  std::vector<PointerRecord> pointers_;
  mutable std::vector<UiNode*> order_;
  std::vector<UiNode*> walk_;  // kept between frames, so a steady frame allocates nothing
  std::string language_;
  std::uint32_t languageStamp_ = 1;
  Vec2 screen_{0, 0};
};

}  // namespace Tessivar::Runtime
