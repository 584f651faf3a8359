// The widget tree: rectangles placed by anchors in their parent, with optional parts that make
// them a canvas, an image, a button or a text label. Siblings draw in creation order (later ones
// over earlier ones) and are hit in reverse.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/math.h"
#include "runtime/ui/text_layout.h"

namespace Tessivar::Runtime {

class UiSystem;

// Turns canvas units into screen pixels and orders canvases: a higher order draws later and is hit
// first.
struct UiCanvas {
  float scaleFactor = 1;
  int sortingOrder = 0;
  // 0: an overlay over everything. Otherwise the camera draws the canvas on a plane this far in
  // front of it, covering its view, so scene pieces nearer than the plane stand in front of it.
  float cameraPlane = 0;
};

enum class ImageKind : std::uint8_t {
  Plain,   // the sprite (or plain colour) stretched over the rectangle
  Sliced,  // nine-sliced by the sprite's borders; the borders keep their size, the centre stretches
};

struct UiImage {
  SpriteId sprite = 0;  // none: a plain rectangle of `color`
  Color color{1};
  ImageKind kind = ImageKind::Plain;
  bool preserveAspect = false;  // Plain only: the sprite's shape, as large as fits, centred
};

// A button tints its node's image by state, fading over `fadeTime` seconds; the image's own colour
// is multiplied by the tint. A pointer that goes down on the button presses it; lifting it over the
// same button clicks; sliding off ends the press without a click (sliding back on resumes it).
// `onRelease` comes when the pressing pointer lifts or is cancelled, wherever it then is.
struct UiButton {
  struct Tints {
    Color normal{1, 1, 1, 1};
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
  };
  Tints tints;
  float fadeTime = 0.1f;
  bool interactable = true;
  std::function<void()> onClick;
  std::function<void()> onPress;
  std::function<void()> onRelease;

  // The tint now showing, and where it is heading.
  Color CurrentTint() const { return current_; }
  bool Pressed() const { return pressedBy_ != 0; }

 private:
  friend class UiSystem;
  Color current_{1, 1, 1, 1};
  Color from_{1, 1, 1, 1};
  Color target_{1, 1, 1, 1};
  float fadeElapsed_ = 0;
  int pressedBy_ = 0;  // pointer id + 1 of the press in progress
  bool pointerOver_ = false;
};

// A text label. Lines wrap at the rectangle's width and may run beyond its height. With best fit
// the size is the largest from `maxSize` down to `minSize` at which the text fits the rectangle,
// and, when `onParentPanel` is set and the parent shows a nine-sliced image, at which every glyph's
// ink also keeps to the image's opaque part in its corners (a rounded button's ends). The layout is
// kept until the text, a size, the rectangle, its place in the parent, the scale or the language
// changes.
struct UiLabel {
  std::string text;
  int fontSize = 14;  // canvas units
  Color color{1};
  TextAlign align = TextAlign::UpperLeft;
  bool bold = false;
  float lineSpacing = 1;
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;
  bool onParentPanel = false;
};

class UiNode {
 public:
  UiNode(const UiNode&) = delete;
  UiNode& operator=(const UiNode&) = delete;
  ~UiNode();

  const std::string& Name() const { return name_; }

  // Placement in the parent, in canvas units, y up. The anchors are shares of the parent's size; the
  // pivot a share of the node's own. `size` is what the node adds to the span of its anchors (its
  // plain size when both anchors coincide); `anchoredPosition` moves the pivot from the anchors'
  // reference point.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 size{100, 100};
  Vec2 scale{1, 1};  // about the pivot, for the node and everything under it
  // Touches stop at the topmost active touch target under them. Images and buttons start as
  // targets; nothing else does.
  bool touchTarget = false;

  // The corners as distances from the anchors' corners (lower-left and upper-right).
  Vec2 OffsetMin() const { return anchoredPosition - size * pivot; }
  Vec2 OffsetMax() const { return anchoredPosition + size * (Vec2{1, 1} - pivot); }
  void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
  void Stretch();  // anchors (0, 0) to (1, 1), no offsets: the parent's own rectangle

  // The rectangle in the parent's canvas units, before this node's scale.
  Rect LocalRect() const;
  // The rectangle in screen pixels, scales included.
  Rect ScreenRect() const;

  bool active = true;
  bool ActiveInHierarchy() const;

  UiNode* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<UiNode>>& Children() const { return children_; }
  UiNode& CreateChild(std::string_view name);
  // Moves the node to draw first or last among its siblings (and be hit last or first).
  void SetAsFirstSibling();
  void SetAsLastSibling();
  int SiblingIndex() const;
  // A direct child by name, and a descendant by name (depth first, creation order).
  UiNode* Child(std::string_view name) const;
  UiNode* Find(std::string_view name) const;
  // Takes the node and everything under it out of the tree at once. The memory lives on until the
  // next pointer handling, so a button may destroy its own canvas from its click.
  void Destroy();
  bool Destroyed() const { return destroyed_; }

  // The parts. Adding one that exists returns it unchanged.
  UiCanvas& AddCanvas();
  UiImage& AddImage();
  UiButton& AddButton();
  UiLabel& AddLabel();
  UiCanvas* Canvas() { return canvas_ ? &*canvas_ : nullptr; }
  UiImage* Image() { return image_ ? &*image_ : nullptr; }
  UiButton* Button() { return button_ ? &*button_ : nullptr; }
  UiLabel* Label() { return label_ ? &*label_ : nullptr; }
  const UiCanvas* Canvas() const { return canvas_ ? &*canvas_ : nullptr; }
  const UiImage* Image() const { return image_ ? &*image_ : nullptr; }
  const UiButton* Button() const { return button_ ? &*button_ : nullptr; }
  const UiLabel* Label() const { return label_ ? &*label_ : nullptr; }

  // The canvas this node lies on (itself for a canvas).
  const UiNode* CanvasNode() const;
  float CanvasScale() const;

  // The label's text height in canvas units at its width and font size, without best fit.
  float PreferredHeight();
  // The size best fit chose at the last layout (the font size without best fit).
  int ShownFontSize();
  // How often this label was laid out; a steady label is laid out once.
  int LayoutCount() const { return layoutCount_; }

 private:
  friend class UiSystem;
  UiNode(UiSystem& system, UiNode* parent, std::string_view name);

  // What a layout depends on besides the text.
  struct TextParams {
    int fontSize = 0, minSize = 0, maxSize = 0;
    bool bestFit = false, bold = false;
    TextAlign align = TextAlign::UpperLeft;
    float lineSpacing = 0, scale = 0, width = 0, height = 0;
    std::uint32_t languageStamp = 0;
    // With `onParentPanel`: the parent's sprite and rectangle, in canvas units from this node's
    // lower-left corner; no sprite otherwise.
    SpriteId panelSprite = 0;
    Rect panel;
    friend bool operator==(const TextParams&, const TextParams&) = default;
  };
  struct TextKey {
    bool valid = false;
    std::string text;
    TextParams params;
  };
  // The label laid out for drawing (best fit included), in unscaled pixels from the rectangle's
  // lower-left corner.
  const TextLayout& Layout();
  TextParams Params(bool forDrawing) const;
  // Every glyph of the layout keeps to the panel of `key` (see UiLabel::onParentPanel).
  bool OnPanel(const TextLayout& layout, const TextParams& key);
  // Compares the key with the label now, and takes the label's values when they differ.
  bool Refresh(TextKey& key, bool forDrawing) const;

  UiSystem& system_;
  UiNode* parent_;
  std::string name_;
  std::vector<std::unique_ptr<UiNode>> children_;
  bool destroyed_ = false;
  std::optional<UiCanvas> canvas_;
  std::optional<UiImage> image_;
  std::optional<UiButton> button_;
  std::optional<UiLabel> label_;

  TextKey drawnKey_;
  TextLayout drawn_;
  TextKey measuredKey_;
  float measuredHeight_ = 0;
  int shownSize_ = 0;
  int layoutCount_ = 0;
};

}  // namespace Tessivar::Runtime
