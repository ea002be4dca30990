// A file written whole or not at all, for the commands that write a page
// to a file of the user's choosing.
//
// write_whole_file
//   Given:   path       the file to write; its folder must exist
//            contents   all of it
//   Notes:   written by write_requested_file (written_file.h): whole or
//            not at all, through a new file beside the target renamed over
//            it, which keeps the replaced file's mode, and under the
//            printer file's rules in folders that others may write (only
//            the user's own file there, or a new one; never through a link).
//            A failure throws OutputFailure with one line naming the path
//            and the reason, and leaves no file behind.
//
// CommandOutput
//   Given:   output  the -o FILE of a command: empty or "-" for standard
//                    output
//   Notes:   a command's output written as it is made: on standard output
//            each piece goes out as it is written; a file is opened at
//            once and written through write_requested_file's rules, whole
//            or not at all once finish is called (left unfinished, the new
//            file is removed). A failure throws OutputFailure as
//            write_whole_file does.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "command.h"

namespace vorella {

void write_whole_file(const std::string& path, std::string_view contents);

class WrittenFile;

class CommandOutput {
public:
    CommandOutput(const CommandLine& line, const std::string& output);
    ~CommandOutput();
    CommandOutput(const CommandOutput&) = delete;
    CommandOutput& operator=(const CommandOutput&) = delete;

    void write(std::string_view text);
    void finish();

private:
    const CommandLine& line_;
    std::string path_;
    std::unique_ptr<WrittenFile> file_;  // null: where the command line's answer goes
};

// The format of a command that may write to a file (-o FILE): the one
// asked for with --format, or the one the file's name ends in (.svg, .csv,
// .json, in any case), or text. Throws UsageError for a name that ends in
// a format not written (.pdf, .png, .html, ...).
Format output_format(const CommandLine& line, const std::string& output);

// The whole text to standard output (output empty or "-"), or to the file
// named, whole or not at all (write_whole_file).
void write_output(const CommandLine& line, const std::string& output, std::string_view text);

}  // namespace vorella
