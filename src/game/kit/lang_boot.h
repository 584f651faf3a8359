// The language at start-up: the one the player chose, else the device's, else English.
#pragma once

#include <string_view>

#include "runtime/settings.h"

namespace Tessivar::Game::LangBoot {

constexpr std::string_view KEY = "lang";  // the stored choice
constexpr std::string_view DEFAULT = "en";

// Selects the stored language when it is supported, else the device's. Nothing is written.
void Apply(const Runtime::Settings& settings, std::string_view deviceTag);

// The game's code for a device language given as a BCP 47 tag ("zh-Hant-TW" gives "zh"); a
// language the game does not have gives "en".
std::string_view FromDevice(std::string_view tag);

// Stores, saves and selects a language the player chose; an unsupported code changes nothing.
void Choose(Runtime::Settings& settings, std::string_view code);

// The code after the current one, wrapping round.
std::string_view Next();
// The current language's own name.
std::string_view NativeName();

}  // namespace Tessivar::Game::LangBoot
