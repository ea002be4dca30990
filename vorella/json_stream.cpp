#include "json_stream.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "utf8.h"

namespace vorella {

namespace {

// JSON of a double as nlohmann-json's dump writes it: its own shortest
// form that reads back as the value.
void append_dumped_double(std::string& out, double value) { out += nlohmann::json(value).dump(); }

// Bytes that a text cannot carry as they are: the controls below 0x20, the
// quote, the backslash, and every byte from 0x80 (looked at as UTF-8).
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
    }
};
constexpr PlainBytes kPlainBytes;

// The text from `from` on, escaped; everything before it is plain.
void append_rest_escaped(std::string& out, std::string_view text, std::size_t from) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::size_t plain_from = from;
    const auto flush_plain = [&](std::size_t end) { out.append(text.data() + plain_from, end - plain_from); };
    for (std::size_t i = from; i < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (kPlainBytes.plain[byte]) {
            ++i;
            continue;
        }
        if (byte >= 0x80) {
            // A whole UTF-8 character goes out as it is; a broken one as U+FFFD.
            Utf8Rest rest = utf8_rest_after(byte);
            std::size_t end = i + 1;
            bool whole = rest.count > 0;
            while (whole && rest.count > 0) {
                if (end >= text.size() || !utf8_continues(rest, static_cast<unsigned char>(text[end]))) {
                    whole = false;
                    break;
                }
                ++end;
            }
            if (whole) {
                i = end;
                continue;
            }
            flush_plain(i);
            out += "\xEF\xBF\xBD";
            i = i + 1;
            plain_from = i;
            continue;
        }
        flush_plain(i);
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[byte >> 4];
                out += kHex[byte & 0xF];
        }
        ++i;
        plain_from = i;
    }
    flush_plain(text.size());
}

// A text in quotes: most texts need no escape and go out in one copy.
void append_text_escaped(std::string& out, std::string_view text) {
    std::size_t plain = 0;
    while (plain < text.size() && kPlainBytes.plain[static_cast<unsigned char>(text[plain])]) ++plain;
    const std::size_t start = out.size();
    out.resize(start + plain + 2);
    char* at = out.data() + start;
    *at = '"';
    text.copy(at + 1, plain);
    if (plain == text.size()) {
        at[plain + 1] = '"';
        return;
    }
    out.pop_back();
    append_rest_escaped(out, text, plain);
    out += '"';
}

// Significant digits d (no zero at either end) of a value 0.d x 10^n,
// written as a double's shortest JSON text is: plain within 1e-4..1e15
// ("79159.0697", "1200.0", "0.00031"), in exponent form beyond ("1.5e+20").
void append_digits_as_double(std::string& out, std::string_view d, int n) {
    constexpr int kMinExponent = -4;
    constexpr int kMaxExponent = 15;
    const int length = static_cast<int>(d.size());
    if (length <= n && n <= kMaxExponent) {
        out += d;
        out.append(static_cast<std::size_t>(n - length), '0');
        out += ".0";
    } else if (0 < n && n <= kMaxExponent) {
        out += d.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += d.substr(static_cast<std::size_t>(n));
    } else if (kMinExponent < n && n <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += d;
    } else {
        out += d[0];
        if (length > 1) {
            out += '.';
            out += d.substr(1);
        }
        const int exponent = n - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        out += buffer;
    }
}

// The shortest decimals of a fixed-decimal text, laid out as the dump of
// its value: digits d1..dk whose point falls after the n-th, the form
// chosen by n as that dump chooses it. False for a text of more than 15
// significant digits or of any other form, which the dump itself then
// writes.
bool append_fixed_as_json(std::string& out, std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    const std::size_t point = text.find('.', i);
    const std::string_view whole = text.substr(i, point == std::string_view::npos ? std::string_view::npos : point - i);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    if (whole.empty() || (whole.size() > 1 && whole[0] == '0')) return false;
    for (const char c : whole)
        if (c < '0' || c > '9') return false;
    for (const char c : fraction)
        if (c < '0' || c > '9') return false;
    if (point == std::string_view::npos) {
        // A whole number: JSON reads and writes it as an integer ("-0" as 0).
        if (whole.size() > 18) return false;
        if (whole == "0") {
            out += '0';
            return true;
        }
        out.append(text);
        return true;
    }
    if (point + 1 == text.size()) return false;  // "5." is not JSON

    // Significant digits without leading and trailing zeros, and n.
    char digits[64];
    std::size_t k = 0;
    int n = static_cast<int>(whole.size());
    bool leading = true;
    for (const std::string_view part : {whole, fraction}) {
        for (const char c : part) {
            if (leading && c == '0') {
                --n;
                continue;
            }
            leading = false;
            if (k == sizeof digits) return false;
            digits[k++] = c;
        }
    }
    while (k > 0 && digits[k - 1] == '0') --k;
    if (negative) out += '-';
    if (k == 0) {
        out += "0.0";
        return true;
    }
    if (k > 15) {
        if (negative) out.pop_back();
        return false;
    }
    append_digits_as_double(out, std::string_view(digits, k), n);
    return true;
}

}  // namespace

std::string json_number_of_fixed(std::string_view fixed_decimals) {
    std::string out;
    if (!append_fixed_as_json(out, fixed_decimals))
        out = nlohmann::ordered_json::parse(fixed_decimals).dump();
    return out;
}

void JsonStream::before_value() {
    if (needs_comma_) out_ += ',';
    needs_comma_ = true;
}

void JsonStream::open(char bracket) {
    before_value();
    out_ += bracket;
    needs_comma_ = false;
}

void JsonStream::close(char bracket) {
    out_ += bracket;
    needs_comma_ = true;
}

void JsonStream::key(std::string_view key) {
    // A key is one of the program's own names, plain ASCII: its comma,
    // quotes and colon go out with it in one copy.
    const std::size_t start = out_.size();
    out_.resize(start + key.size() + 3 + (needs_comma_ ? 1 : 0));
    char* at = out_.data() + start;
    if (needs_comma_) *at++ = ',';
    *at++ = '"';
    key.copy(at, key.size());
    at += key.size();
    *at++ = '"';
    *at = ':';
    needs_comma_ = false;
}

void JsonStream::text(std::string_view text) {
    before_value();
    append_text_escaped(out_, text);
}

void JsonStream::integer(long long value) {
    before_value();
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

void JsonStream::fixed_number(std::string_view fixed_decimals) {
    before_value();
    if (!append_fixed_as_json(out_, fixed_decimals)) out_ += nlohmann::ordered_json::parse(fixed_decimals).dump();
}

void JsonStream::real(double value) {
    before_value();
    append_dumped_double(out_, value);
}

void JsonStream::boolean(bool value) {
    before_value();
    out_ += value ? "true" : "false";
}

void JsonStream::null() {
    before_value();
    out_ += "null";
}

void JsonStream::written_value(std::string_view json) {
    before_value();
    out_ += json;
}

}  // namespace vorella
