// Checks over the interface's text on one screen: glyphs the fonts lack, text that leaves its
// rectangle, its button (a rounded one also by reaching into its rounded ends) or the screen, and
// visible texts that run into each other.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/host.h"
#include "runtime/resources.h"
#include "runtime/ui/ui_system.h"

namespace Tessivar::Gallery {

// A glyph source that passes every request on and remembers the code points, per language, that
// came back without a glyph.
class MissingGlyphs : public Runtime::GlyphSource {
 public:
  explicit MissingGlyphs(Runtime::GlyphSource& inner) : inner_(inner) {}
  std::optional<Runtime::GlyphBitmap> Glyph(char32_t codePoint, int pixelSize, bool bold,
                                            std::string_view language) override;
  Runtime::FontMetrics Metrics(int pixelSize, bool bold, std::string_view language) override {
    return inner_.Metrics(pixelSize, bold, language);
  }
  bool Missing(std::string_view language, char32_t codePoint) const;

 private:
  Runtime::GlyphSource& inner_;
  std::set<std::pair<std::string, char32_t>> missing_;
};

struct LabelFault {
  enum class Kind { MissingGlyph, BrokenWord, LeavesRectangle, LeavesButton, LeavesScreen, RunsInto, Wraps };
  Kind kind = Kind::MissingGlyph;
  const Runtime::UiNode* node = nullptr;  // the label at fault (the first of two that run into each other)
  std::string name;                       // its name in the report
  std::string text;                       // what it shows
  std::string what;                       // one line: the label, the kind of fault and the text
};

// What may overlap on purpose.
struct Overlaps {
  // Pairs of labels that may overlap each other (a text and its own shadow, two stacked buttons).
  std::set<std::pair<const Runtime::UiNode*, const Runtime::UiNode*>> pairs;
  // Labels laid over the others for a moment, such as a banner: they may overlap any label, but are
  // still held to their own rectangle and the screen.
  std::set<const Runtime::UiNode*> overlays;
};

// Names for the nodes the report should call by name; others are named by their path.
using NodeNames = std::map<const Runtime::UiNode*, std::string>;

// The faults of every visible label under `root`, on a screen of `screen` pixels; the labels that
// `allowed` names may overlap as it says. A label leaves its button when its text leaves the
// button's rectangle, and, on a rounded button, also when any of its glyphs' ink reaches into the
// rounded ends: off the opaque panel there, onto its soft rim or past it, though still inside the
// rectangle. `resources` hold the button's sprite. The labels in `oneLine` wrap when their text takes
// more than one line.
std::vector<LabelFault> CheckLabels(Runtime::UiSystem& ui, const Runtime::Resources& resources,
                                    Runtime::UiNode& root, Runtime::Vec2 screen, const MissingGlyphs& glyphs,
                                    const NodeNames& names, const Overlaps& allowed,
                                    const std::set<const Runtime::UiNode*>& oneLine = {});

}  // namespace Tessivar::Gallery
