#include "file_output.h"

#include <cctype>
#include <cstring>
#include <string_view>

#include "command.h"
#include "written_file.h"

namespace vorella {

namespace {

[[noreturn]] void fail(const std::string& path, int error) {
    throw OutputFailure{"cannot write " + path + ": " + std::strerror(error)};
}

}  // namespace

void write_whole_file(const std::string& path, std::string_view contents) {
    if (const int error = write_requested_file(path, contents); error != 0) fail(path, error);
}

CommandOutput::CommandOutput(const CommandLine& line, const std::string& output) : line_(line), path_(output) {
    if (output.empty() || output == "-") return;
    file_ = std::make_unique<WrittenFile>();
    if (const int error = file_->open(path_); error != 0) fail(path_, error);
}

CommandOutput::~CommandOutput() = default;

void CommandOutput::write(std::string_view text) {
    if (!file_) {
        write_answer(line_, text);
    } else if (const int error = file_->write(text); error != 0) {
        fail(path_, error);
    }
}

void CommandOutput::finish() {
    if (file_) {
        if (const int error = file_->finish(); error != 0) fail(path_, error);
    }
}

namespace {

// The ending of a file's name after its last dot, in lower case; empty
// when the name has none ("map.SVG" ends in "svg", ".profile" in none).
std::string name_ending(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return "";
    std::string ending = name.substr(dot + 1);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending;
}

}  // namespace

Format output_format(const CommandLine& line, const std::string& output) {
    if (line.format_given) return line.format;
    const std::string ending = name_ending(output);
    if (ending == "svg") return Format::svg;
    if (ending == "csv") return Format::csv;
    if (ending == "json") return Format::json;
    // A name that says a picture or a page of another kind is refused, rather
    // than given text under a name that says otherwise.
    for (const std::string_view other : {"pdf", "png", "jpg", "jpeg", "gif", "webp", "html", "htm", "ics", "xml"})
        if (ending == other)
            throw UsageError{"-o " + output + ": ." + ending +
                             " is not a format that is written; the ending .svg, .csv or .json chooses one, text otherwise"};
    return Format::text;
}

void write_output(const CommandLine& line, const std::string& output, std::string_view text) {
    if (output.empty() || output == "-") {
        write_answer(line, text);
    } else {
        write_whole_file(output, text);
    }
}

}  // namespace vorella
