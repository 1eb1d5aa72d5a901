#pragma once
// A text label: UTF-8 text with "\n" line breaks, drawn in its object's rectangle (under a
// canvas) in bold. The face follows the label's language: "Japanese" uses Noto Sans CJK's
// Japanese face, "Chinese" its Simplified Chinese face, so that each language shows its own
// glyph forms, and "English" the rounded Comfortaa (with the Japanese face for characters it
// lacks); an empty language follows the application's language ("Japanese", "English", and
// Chinese for every other). Full-width punctuation is drawn as stored.
//
// Lines wrap inside the rectangle's width when wrap is set, by the rules of Unicode line breaking
// and the Japanese line-start rules (engine/LineBreak.h), measured in canvas units so a text
// breaks the same way at every window size; lines that do not fit the height still show
// (overflow). A label that does not wrap and is wider than its rectangle is set smaller to fit,
// down to 24 units (or its own size when that is smaller). The layout and the rendered picture are cached and redone only when the text, the
// style or the size changes.
//
// Data: {"type": "Text", "text": "こんにちは", "fontSize": 32, "color": "#333333",
//        "alignment": "MiddleCenter", "wrap": true, "lineSpacing": 1.0, "language": "Japanese",
//        "raycastTarget": false}
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/UI.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class TextLanguage { Auto, Japanese, Chinese, English };

struct TextStyle {
    std::string text;
    float fontSize = 32;  // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    TextLanguage language = TextLanguage::Auto;
    bool operator==(const TextStyle&) const = default;
};

// A laid-out, rendered label: white glyphs with alpha, to be tinted when drawn.
struct TextImage {
    std::shared_ptr<Texture> texture;  // null for empty text
    float pixelScale = 1;              // texture pixels per canvas unit
    Vec2 size;                         // extent of the text in canvas units
    int lineCount = 0;
    std::vector<std::string> lines;    // the lines as broken
    int missingGlyphs = 0;             // characters the face has no glyph for
};

// What a label is laid out from: its text and style, the width it is set in (canvas units) and the
// pixels per canvas unit it is drawn at.
struct TextJob {
    TextStyle style;
    float width = 0;
    float pixelScale = 1;
    bool operator==(const TextJob&) const = default;
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    float fontSize = 32;  // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1.0f;
    TextLanguage language = TextLanguage::Auto;

    void SetText(std::string value) { text = std::move(value); }
    TextStyle style() const { return {text, fontSize, alignment, wrap, lineSpacing, resolvedLanguage()}; }
    // The language actually used (Auto resolved through the application's language).
    TextLanguage resolvedLanguage() const;
    // The size the text takes without wrapping (its widest line by its line count), in units.
    Vec2 preferredSize();
    // The cached layout for the current rectangle at PIXEL_SCALE pixels per unit.
    const TextImage& Layout(float pixelScale);
    // Layouts made so far (cache misses), for tests and benchmarks.
    int layoutCount() const { return layoutCount_; }
    // Whether the cached layout is the one JOB describes.
    bool HasLayout(const TextJob& job) const;

private:
    TextImage image_;
    TextStyle cachedStyle_;
    float cachedWidth_ = -1;
    float cachedScale_ = -1;
    int layoutCount_ = 0;
};

// The face the application's language picks: Japanese, English or (any other) Chinese.
TextLanguage LanguageForApplication();

template <>
struct FieldCodec<TextAlignment> {
    static bool Read(const Json& j, LoadContext& ctx, TextAlignment& out);
};
template <>
struct FieldCodec<TextLanguage> {
    static bool Read(const Json& j, LoadContext& ctx, TextLanguage& out);
};

namespace text {
// Lays out and renders STYLE inside WIDTH canvas units (0: no box) at PIXEL_SCALE: wrapped to
// it, or without wrap shrunk to fit it.
// Implemented with SDL_ttf; needs no display.
TextImage Render(const TextStyle& style, float width, float pixelScale);
// The font file in use and the face index picked for LANGUAGE (-1 when no font was found).
std::string FontFile();
int FaceIndex(TextLanguage language);
// The family name of that face ("Noto Sans CJK JP", "Comfortaa"), for tests and logs.
std::string FaceFamily(TextLanguage language);
// The pixel scale a label drawn at PIXELS_PER_UNIT is laid out at: the nearest eighth of an
// octave, so that a label being scaled is not laid out again on every frame.
float LayoutScale(float pixelsPerUnit);
// Lays JOB out now, on any thread (a worker preparing the next screen), for the label laid out
// next with the same text, style, width and scale: Render hands it that layout instead of
// making it again. A few are kept at most (the oldest go first); one kept already is not made
// again.
void RenderAhead(const TextJob& job);
// How many layouts made ahead wait for their label (tests).
std::size_t KeptAhead();
// Closes the fonts and drops the layouts made ahead (shutdown).
void Shutdown();
// Opens the faces LANGUAGE's labels are set in, ahead of the first label that needs them: any
// thread may call it (a worker preparing the next screen), and labels laid out meanwhile wait
// for it rather than opening the faces a second time.
void Warm(TextLanguage language);
}  // namespace text

}  // namespace engine
