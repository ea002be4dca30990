/*
 * Makes text and numbers fit for markup. Text is copied byte by byte with the special characters
 * replaced; numbers are printed with fixed decimals and then trimmed.
 */
#include "markup.h"

#include <cmath>
#include <cstdio>

namespace vorella::markup {

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default:
                // The cast is needed where char is signed: the bytes of a non-ASCII UTF-8 letter
                // would be negative there, fall below 0x20 and be dropped.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') break;
                out += c;
        }
    }
    return out;
}

std::string coordinate(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // Zeros are trimmed only after a point: "2.50" becomes "2.5" and "3.00" becomes "3", but "100"
    // printed with no decimals must stay as it is.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // Has to follow the trimming: -0.001 with two decimals prints as "-0.00", which only then has
    // become "-0".
    if (text == "-0") text = "0";
    return text;
}

}  // namespace vorella::markup
