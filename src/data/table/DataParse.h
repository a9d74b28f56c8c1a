#pragma once
// Number and truth-value spellings of the shipped tables: integers are an optional sign and
// decimal digits, decimals use a point, truth values are true or false in any letter case.
// Surrounding white space is accepted. Each Try* leaves `out` alone when the text does not parse.
#include <cstdint>
#include <string_view>

namespace DataParse {

std::string_view Trim(std::string_view text);
bool TryInt(std::string_view text, int& out);
bool TryLong(std::string_view text, int64_t& out);
bool TryFloat(std::string_view text, float& out);
bool TryBool(std::string_view text, bool& out);

} // namespace DataParse
