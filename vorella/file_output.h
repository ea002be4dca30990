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

namespace vorella {

void write_whole_file(const std::string& path, std::string_view contents);

}  // namespace vorella
