// JSON written as it is made: values appended to a text one after another,
// in the compact form (no blanks, keys in the order written), with no
// document kept in memory. A writer appends a record, hands the text on
// and clears it, so memory stays flat however long the output.
//
// Numbers are formatted once. Integers are written as such; a number the
// suite has already written with its fixed decimals (events' Value::number,
// "4.2100") keeps those digits without the trailing zeros ("4.21"), laid
// out as nlohmann-json's dump lays out a double: "12.0" for a whole value,
// an exponent below 0.0001 ("1e-05"), at most 15 digits (a longer text goes
// through the dump). These are the shortest decimals of the value, where
// the dump of the parsed text at times wrote more ("79159.06969999999"
// for 79159.0697). Any other double (real) is written as that dump writes
// it.
//
// Texts are written in UTF-8 with the escapes of JSON: the quote, the
// backslash, \b \f \n \r \t and \u00XX for the other control characters
// below 0x20. A byte that is not part of well-formed UTF-8 is written as
// U+FFFD, the replacement character, so that the output is always JSON.
#pragma once

#include <string>
#include <string_view>

namespace vorella {

class JsonStream {
public:
    explicit JsonStream(std::string& out) : out_(out) {}

    void begin_object() { open('{'); }
    void end_object() { close('}'); }
    void begin_array() { open('['); }
    void end_array() { close(']'); }
    // The key of the object member whose value comes next: one of the
    // program's own names, plain ASCII that needs no escape.
    void key(std::string_view key);

    void text(std::string_view text);
    void integer(long long value);
    void fixed_number(std::string_view fixed_decimals);
    void real(double value);
    void boolean(bool value);
    void null();
    // A value already written as JSON (by a JsonStream), repeated as it is.
    void written_value(std::string_view json);

    // Starts the next record on a text of its own: no comma before the first
    // value written next (the caller writes what separates records).
    void start_record() { needs_comma_ = false; }

private:
    void before_value();
    void open(char bracket);
    void close(char bracket);

    std::string& out_;
    bool needs_comma_ = false;  // a value or member was written at this level
};

// The JSON of a number written with fixed decimals, as fixed_number writes it.
std::string json_number_of_fixed(std::string_view fixed_decimals);

}  // namespace vorella
