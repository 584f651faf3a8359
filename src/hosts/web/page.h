// The page's side of the phone version: functions written in JavaScript (page_library.js) that the
// host calls, and the entry points (in main.cpp) through which the page reports its events.
// Lengths are in bytes; texts are UTF-8.
#pragma once

#include <cstdint>

extern "C" {

// Page and screen.

// Sizes the canvas to the page and starts listening for touches, the mouse, the page being hidden
// and shown, and the WebGL context being lost and restored.
void quorvane_page_start();
// The canvas in device pixels and the safe area inside it, origin at the bottom-left:
// {width, height, safe x, safe y, safe width, safe height}; returns the device pixel ratio.
float quorvane_page_screen(int* out);
// 0 portrait, 1 landscape; asks the browser to turn where it can, and letterboxes the canvas into
// that shape where it cannot.
void quorvane_page_lock(int orientation);
// Copies the browser's first preferred language (at most `capacity` - 1 bytes, then a zero).
void quorvane_page_language(char* out, int capacity);
// Hides the loading message once the first frame is drawn.
void quorvane_page_ready();
// Replaces the page with a message in plain words.
void quorvane_page_fail(const char* message);
void quorvane_page_log(const char* line, int length);
// A file fetched before the start, by its resource path: its bytes in memory from malloc that the
// caller frees, and their count in `length`; null when the site has no such file.
std::uint8_t* quorvane_page_packaged(const char* path, int length, int* outLength);

// localStorage. Status codes: 0 done, 1 nothing stored, 2 storage blocked, 3 storage full.

// The text under `key` in memory from malloc that the caller frees, or null with the status.
char* quorvane_storage_read(const char* key, int* outLength, int* outStatus);
int quorvane_storage_write(const char* key, const char* text, int length);
// Moves the text under `key` to `key`.bad-<n> with the first n not yet taken.
int quorvane_storage_set_aside(const char* key, int* outNumber);

// Web Audio. Handles are numbers from 1; 0 means none.

// Creates the audio context (it runs from the first touch, click or key); false without Web Audio.
int quorvane_audio_open();
int quorvane_audio_clip(const float* samples, int count, int sampleRate);
void quorvane_audio_destroy_clip(int clip);
void quorvane_audio_play(int clip, float volume);
// Starts `count` looping clips on the same sample and writes their voices.
void quorvane_audio_loops(const int* clips, const float* volumes, int count, int* outVoices);
void quorvane_audio_volume(int voice, float volume);
void quorvane_audio_stop(int voice);
void quorvane_audio_pause(int paused);

// Glyphs on a 2D canvas, from the game's own faces where they hold the character.

// Draws one code point; writes {width, height, left, top} and the advance, and keeps the coverage
// for quorvane_glyph_copy. False when the fonts have nothing to draw for it.
int quorvane_glyph_draw(int codePoint, int pixelSize, int bold, const char* language, int* outBox,
                        float* outAdvance);
// Copies the last drawn glyph's coverage, width × height bytes, rows from the top.
void quorvane_glyph_copy(std::uint8_t* out);
// {ascent, descent, line height} in pixels.
void quorvane_glyph_metrics(int pixelSize, int bold, const char* language, float* out);
// Copies the font families that text in `language` is asked in (at most `capacity` - 1 bytes, then
// a zero).
void quorvane_glyph_family(const char* language, char* out, int capacity);

// Called by the page.

// A pointer event: phase 0 down, 1 move, 2 up, 3 cancel; position in canvas pixels from the bottom-left.
void quorvane_on_pointer(int phase, int id, float x, float y);
void quorvane_on_visibility(int hidden);
// 0 when the WebGL context was lost, 1 when it may be made again.
void quorvane_on_context(int restored);
// Faces have arrived after glyphs were drawn: the glyphs must be drawn and the labels laid out anew.
void quorvane_on_fonts();
}
