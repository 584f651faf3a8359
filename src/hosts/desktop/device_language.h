// The user's language from the POSIX locale variables, as a BCP 47 tag.
#pragma once

#include <functional>
#include <string>

namespace Tessivar::Desktop {

// LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, then LANG, the first that names a language:
// "pt_BR.UTF-8" reads "pt-BR", "sr_RS@latin" reads "sr-Latn-RS", "zh_TW" reads "zh-TW". "C",
// "POSIX" and unset variables are skipped; with none left, "en".
std::string DeviceLanguage(const std::function<const char*(const char*)>& environment);
std::string DeviceLanguage();

}  // namespace Tessivar::Desktop
