/*
 * Finds the span from the first digit to the last in a price text, splits it into whole and
 * fractional digits, multiplies the value and puts the result back between the untouched prefix
 * and suffix. The number of decimals and the decimal mark come from the input.
 */
#include "data/shop/PriceText.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <exception>

#include "foundation/core/Log.h"

namespace PriceText {

std::string ChangeNumberInPrice(const std::string& priceText, double multiplier) {
    try {
        auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
        size_t first = 0;
        while (first < priceText.size() && !digit(priceText[first])) ++first;
        if (first == priceText.size()) return priceText;
        // Needs no lower bound, since the check above has already proved that a digit exists.
        size_t last = priceText.size() - 1;
        while (!digit(priceText[last])) --last;
        const std::string number = priceText.substr(first, last - first + 1);

        // The decimal mark: the last separator when one or two digits follow it, or when the
        // number carries another kind of separator before it; otherwise every separator groups
        // thousands ("1,200", "1 234").
        size_t mark = std::string::npos;
        for (size_t i = number.size(); i-- > 0;)
            if (!digit(number[i])) {
                mark = i;
                break;
            }
        if (mark != std::string::npos) {
            const size_t after = number.size() - mark - 1;
            bool otherKindBefore = false;
            for (size_t i = 0; i < mark; ++i)
                if (!digit(number[i]) && number[i] != number[mark]) otherKindBefore = true;
            // "1,200" has three digits after its only separator, so it reads as 1200; in
            // "1.234,50" two digits follow the comma, so the value is 1234.50.
            if (!(after >= 1 && after <= 2) && !otherKindBefore) mark = std::string::npos;
        }
        std::string whole, fraction;
        for (size_t i = 0; i < number.size(); ++i) {
            if (!digit(number[i])) continue;
            (mark != std::string::npos && i > mark ? fraction : whole).push_back(number[i]);
        }
        const int decimals = static_cast<int>(fraction.size());
        // The fraction is scaled by its digit count, which keeps leading zeros: "05" gives 5 / 100
        // = 0.05.
        const double value = std::stod(whole.empty() ? "0" : whole) +
                             (decimals > 0 ? std::stod(fraction) / std::pow(10.0, decimals) : 0.0);
        const double scaled = value * multiplier;
        if (!std::isfinite(scaled)) return priceText;
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, scaled);
        std::string out = buf;
        // The formatted number has a point, so a price that came with a decimal comma gets its
        // comma back here.
        if (mark != std::string::npos && number[mark] != '.')
            for (char& c : out)
                if (c == '.') c = number[mark];
        return priceText.substr(0, first) + out + priceText.substr(last + 1);
    } catch (const std::exception& e) {
        Log::Error(std::string("[Shop] Price text not changed: ") + e.what());
        return priceText;
    }
}

} // namespace PriceText
