#include "core/text/lang.h"

namespace Tessivar::Core::Lang_fr {

namespace {
// Filled in by the translation of this language.
constexpr TextEntry ENTRIES[] = {
    {"app.title", "QUORVANE"},
};
}  // namespace

std::span<const TextEntry> Entries() { return ENTRIES; }

}  // namespace Tessivar::Core::Lang_fr
