#pragma once
// Text helpers of the upgrade descriptions.
#include <optional>
#include <string>
#include <vector>

namespace DataText {
// A float in its plain text form: up to 7 significant digits, no trailing zeros (10, 2.5, 15).
std::string FloatText(double value);
// A float with up to 6 significant digits, as printf's "%g" writes it (prices, logged values).
std::string ShortFloatText(float value);
// Composite format: "{n}" (optionally "{n:...}") is replaced by args[n], "{{" and "}}" stand for
// braces. Nothing when the template names an argument that is not given or is malformed.
std::optional<std::string> Format(const std::string& pattern, const std::vector<std::string>& args);
} // namespace DataText
