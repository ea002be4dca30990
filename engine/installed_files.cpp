/*
 * Locates data files from where the running executable lies, so the answer does not depend on the
 * current directory.
 */
#include "installed_files.h"

#include <sys/stat.h>
#include <unistd.h>

namespace vorella {

namespace {

// The data folder relative to the folder of the programs (bin/).
constexpr std::string_view kDataFolderFromPrograms = "/../share/vorella/";

// stat follows symbolic links, so a link to a regular file passes, while a folder or a missing
// path does not.
bool is_regular_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

std::string running_program_directory() {
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    // readlink writes no terminating zero, so the text is built from the returned length.
    std::string path(buffer, static_cast<std::size_t>(n));
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::optional<std::string> find_data_file(std::string_view name) {
    // The empty test must come first, because front() is undefined on an empty view.
    if (name.empty() || name.front() == '.' || name.find('/') != std::string_view::npos) return std::nullopt;
    const std::string programs = running_program_directory();
    if (programs.empty()) return std::nullopt;
    std::string path = programs;
    path += kDataFolderFromPrograms;
    path += name;
    if (!is_regular_file(path)) return std::nullopt;
    return path;
}

}  // namespace vorella
