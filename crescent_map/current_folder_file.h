// A file the programs write in the current folder (WYSTER's maps), under
// the printer file's rules.
//
// write_current_folder_file
//   Given:   name      a plain file name (no slash, not "." or "..")
//            contents  the whole file
//   Returns: true when the file holds exactly the contents; false with the
//            reason otherwise ("Permission denied", "No space left on
//            device", ...).
//   Notes:   the file is never opened through a symbolic link, and is a
//            regular file or is refused. In a folder that others may write,
//            or a group other than the user's own private group (the group
//            of the user's name that has no other members; /tmp is such a
//            folder), an existing file is replaced only when it is the
//            user's own; otherwise the file is created anew (O_CREAT|O_EXCL),
//            so that nobody else can have a file of theirs overwritten or a
//            link followed.
#pragma once

#include <string>
#include <string_view>

namespace vorella {

bool write_current_folder_file(const std::string& name, std::string_view contents, std::string& reason);

}  // namespace vorella
