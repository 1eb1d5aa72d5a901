/*
 * Lays out labels and keeps each one's picture until something it depends on changes. Layout
 * compares the style, width and pixel scale with those of its last rendering, and HasLayout checks
 * the same three values against a job. LayoutScale rounds scales into steps, and the codecs and
 * registration connect the label's fields to scene data.
 */
#include "engine/Text.h"

#include <cmath>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/FrameTimes.h"

namespace engine {

// Any system language other than Japanese or English falls back to Chinese.
TextLanguage LanguageForApplication() {
    const std::string& lang = Application::systemLanguage();
    return lang == "Japanese" ? TextLanguage::Japanese : lang == "English" ? TextLanguage::English : TextLanguage::Chinese;
}

TextLanguage Text::resolvedLanguage() const {
    return language == TextLanguage::Auto ? LanguageForApplication() : language;
}

// Measures with wrapping off at scale 1 and leaves the cached layout alone.
Vec2 Text::preferredSize() {
    TextStyle s = style();
    s.wrap = false;
    return text::Render(s, 0, 1).size;
}

const TextImage& Text::Layout(float pixelScale) {
    TextStyle s = style();
    float width = ui::LocalRect(transform()).w;
    // The count forces the first rendering even when the label's values happen to equal the
    // cache's initial ones.
    if (s != cachedStyle_ || width != cachedWidth_ || pixelScale != cachedScale_ || layoutCount_ == 0) {
        FrameWorkTimer timer(FrameWork::Text);
        image_ = text::Render(s, width, pixelScale);
        cachedStyle_ = std::move(s);
        cachedWidth_ = width;
        cachedScale_ = pixelScale;
        ++layoutCount_;
    }
    return image_;
}

bool Text::HasLayout(const TextJob& job) const {
    return layoutCount_ > 0 && cachedStyle_ == job.style && cachedWidth_ == job.width && cachedScale_ == job.pixelScale;
}

// Rounds to eighths of a doubling, so small zoom changes can reuse a layout: 1.5 has log2 0.585,
// times 8 is 4.68, rounded to 5, giving 2^0.625, about 1.54.
float text::LayoutScale(float pixelsPerUnit) {
    if (pixelsPerUnit <= 0) return 1;
    return std::exp2(std::round(std::log2(pixelsPerUnit) * 8) / 8);
}

bool FieldCodec<TextAlignment>::Read(const Json& j, LoadContext& ctx, TextAlignment& out) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
    return ReadNamedEnum(j, ctx, out, names);
}

// An unknown value is reported and leaves OUT unchanged.
bool FieldCodec<TextLanguage>::Read(const Json& j, LoadContext& ctx, TextLanguage& out) {
    if (j == "" || j == "Auto") out = TextLanguage::Auto;
    else if (j == "Japanese") out = TextLanguage::Japanese;
    else if (j == "Chinese" || j == "ChineseSimplified") out = TextLanguage::Chinese;
    else if (j == "English") out = TextLanguage::English;
    else {
        ctx.Error("expected a label language (\"Japanese\", \"Chinese\", \"English\" or \"\"), found " + j.dump());
        return false;
    }
    return true;
}

NR_REGISTER_COMPONENT(Text) {
    type.Base<Graphic>()
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("wrap", &Text::wrap)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("language", &Text::language)
        .Method("SetText", &Text::SetText);
}

}  // namespace engine
