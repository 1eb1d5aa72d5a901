#pragma once
// Line breaking for labels. Where a line may end comes from Unicode line breaking (libunibreak),
// tightened by the Japanese rules on line starts and ends that it leaves to its caller: no small
// kana, prolonged sound mark, iteration or closing mark at the start of a line, no opening bracket
// at its end, and a number keeps its counter ("3時"). A paragraph is broken into as few lines as
// fit a width measured in design units, so the same text breaks the same way at every window
// size; a line ends at a comma or full stop rather than just after it when it stays half full;
// the lines are then evened out (the narrowest width that needs no more lines), and a last
// line of one or two characters takes a few more from the line above when the box allows it.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// The width of a piece of text in design units.
using MeasureFn = std::function<float(std::string_view)>;

// Byte offsets inside PARAGRAPH (one line of text, no "\n") before which a new line may begin,
// ascending, neither 0 nor the end. LANGUAGE is a tag such as "ja", "zh" or "en".
std::vector<std::size_t> BreakOpportunities(std::string_view paragraph, const char* language);

// Splits PARAGRAPH into as few lines no wider than MAX_WIDTH (as MEASURE reports) as it can, of
// even length, breaking only at the opportunities above; a piece without one that is wider than
// the box breaks between characters. Spaces at the ends of lines are dropped.
std::vector<std::string> BreakLines(std::string_view paragraph, float maxWidth, const char* language,
                                    const MeasureFn& measure);

// Characters that may not begin or end a line whatever the library says.
bool NoLineStart(char32_t c);
bool NoLineEnd(char32_t c);

}  // namespace engine::text
