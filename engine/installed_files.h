// Where the suite's own files are: the folder of the running program, and
// the data files installed beside the programs (land outlines, the
// radiocarbon curve).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorella {

// The folder that holds the running program's executable (from
// /proc/self/exe), or an empty text when it cannot be read.
std::string running_program_directory();

// The path of the data file `name` installed with the suite, or nothing
// when it is not there.
//
// Notes:
//   The data folder is found relative to the running program, as the
//   programs find each other: `<bin>/../share/vorella/` (the GNU layout,
//   DATADIR/vorella, both in an install and in the build tree, where the
//   build copies the data files to build/share/vorella/). `name` is a
//   plain file name; a name with a slash or a leading dot is never looked up.
std::optional<std::string> find_data_file(std::string_view name);

}  // namespace vorella
