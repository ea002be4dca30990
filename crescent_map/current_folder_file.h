// A file the programs write in the current folder (WYSTER's maps), under
// the printer file's rules.
//
// write_current_folder_file
//   Given:   name      a plain file name (no slash, not "." or "..")
//            contents  the whole file
//   Returns: true when the file holds exactly the contents; false with the
//            reason otherwise ("Permission denied", "No space left on
//            device", ...).
//   Notes:   written by write_requested_file (written_file.h), as
//            vorella's -o FILE: whole, through a new file renamed over the
//            old one, whose mode it keeps; in a folder that others may
//            write, or a group other than the user's own private group
//            (/tmp is such a folder), only the user's own regular file is
//            replaced, never through a symbolic link, or the file is made
//            anew, so that nobody else can have a file of theirs
//            overwritten or a link followed; a FIFO there is refused.
#pragma once

#include <string>
#include <string_view>

namespace vorella {

bool write_current_folder_file(const std::string& name, std::string_view contents, std::string& reason);

}  // namespace vorella
