#pragma once
// A store's price text with its number multiplied ("$0.99" x 3 is "$2.97", "1.234,50 EUR" keeps
// its marks): the one routine behind every shown previous price. A text without digits, or one
// whose number cannot be read, comes back unchanged.
#include <string>

namespace PriceText {

std::string ChangeNumberInPrice(const std::string& priceText, double multiplier);

} // namespace PriceText
