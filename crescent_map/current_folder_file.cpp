/*
 * Checks that the name is plain before writing, and turns the error number into words.
 */
#include "current_folder_file.h"

#include <cerrno>
#include <cstring>

#include "written_file.h"

namespace vorella {

bool write_current_folder_file(const std::string& name, std::string_view contents, std::string& reason) {
    // Stands when the name is refused: "a/b" writes nothing and reports EINVAL.
    int error = EINVAL;
    if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos)
        error = write_requested_file(name, contents);
    if (error != 0) reason = std::strerror(error);
    return error == 0;
}

}  // namespace vorella
