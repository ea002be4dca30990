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
#pragma once

#include <string>
#include <string_view>

#include "command.h"

namespace vorella {

void write_whole_file(const std::string& path, std::string_view contents);

// The format of a command that may write to a file (-o FILE): the one
// asked for with --format, or the one the file's name ends in (.svg, .csv,
// .json), or text.
Format output_format(const CommandLine& line, const std::string& output);

// The whole text to standard output (output empty or "-"), or to the file
// named, whole or not at all (write_whole_file).
void write_output(const CommandLine& line, const std::string& output, std::string_view text);

}  // namespace vorella
