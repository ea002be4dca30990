// A file written whole or not at all, for the commands that write a page
// to a file of the user's choosing.
//
// write_whole_file
//   Given:   path       the file to write; its folder must exist
//            contents   all of it
//   Notes:   the contents go into a new file beside the target (same
//            folder, so the same file system), which is flushed to the disk
//            and then renamed over the target: a reader sees the old file or
//            the whole new one, never a part. The new file gets the usual
//            permissions (0666 less the umask). A folder that does not exist
//            or cannot be written, a target that is a folder, or a failed
//            write throws OutputFailure with one line naming the path and
//            the reason, and leaves no file behind. A symbolic link stays a
//            link: the regular file it names is the one replaced. A device
//            or a FIFO (/dev/null, /dev/stdout on a pipe) is written to
//            directly, never replaced by a plain file; a FIFO that nobody
//            reads fails at once.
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
