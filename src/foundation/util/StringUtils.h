#pragma once
// Text helpers for logs, server reports and rich-text colour tags. A colour tag is
// "<color=#RRGGBBAA>" ... "</color>" with eight hexadecimal digits (red, green, blue, alpha);
// the text widgets render them.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

class StringUtils {
public:
    // For the error and each nested error in turn: its message, a line break, its stack trace (none
    // is kept in this build, so an empty line), a line break and one empty line.
    static std::string FlattenException(const std::exception& exception);
    static std::string FlattenException(std::exception_ptr exception);
    // The text followed by "\n".
    static std::string AddNewLine(std::string_view text);
    // "<color=#RRGGBBAA>text</color>", channels rounded to 0-255, hexadecimal in upper case.
    static std::string GetColorText(std::string_view text, const engine::Color& color);
    // Every "<color=#...>" tag (hexadecimal digits in either case) gets the given alpha and is
    // rewritten with eight upper-case digits; a tag whose colour cannot be read becomes white.
    static std::string ChangeAlphaColorText(std::string_view text, float alpha);
    // The colour as eight upper-case hexadecimal digits RRGGBBAA.
    static std::string ToHtmlStringRGBA(const engine::Color& color);
};
