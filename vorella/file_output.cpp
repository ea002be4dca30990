#include "file_output.h"

#include <cstring>

#include "command.h"
#include "written_file.h"

namespace vorella {

void write_whole_file(const std::string& path, std::string_view contents) {
    if (const int error = write_requested_file(path, contents); error != 0)
        throw OutputFailure{"cannot write " + path + ": " + std::strerror(error)};
}

}  // namespace vorella
