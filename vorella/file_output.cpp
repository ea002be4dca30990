#include "file_output.h"

#include <cstring>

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

bool ends_with(const std::string& text, std::string_view ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

}  // namespace

Format output_format(const CommandLine& line, const std::string& output) {
    if (line.format_given) return line.format;
    if (ends_with(output, ".svg")) return Format::svg;
    if (ends_with(output, ".csv")) return Format::csv;
    if (ends_with(output, ".json")) return Format::json;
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
