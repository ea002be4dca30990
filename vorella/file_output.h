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
//            the reason, and leaves no file behind.
#pragma once

#include <string>
#include <string_view>

namespace vorella {

void write_whole_file(const std::string& path, std::string_view contents);

}  // namespace vorella
