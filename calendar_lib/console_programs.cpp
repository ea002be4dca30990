// Finding and starting another program of the suite by name.
//
// A name is matched without regard to case, with or without a .exe or
// .com ending. The programs' own folder is searched first, then the
// current folder, which is trusted only when it and the program in it
// belong to the user (or root) and others cannot write them. The program
// replaces this one: the printer and the screen get everything pending and
// the terminal mode is restored first.
#include "console_internal.h"
#include "installed_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace vorella {

using namespace console_internal;

namespace {

std::string lower_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// "SORPEL.EXE" -> "sorpel"
std::string program_stem(const std::string& name) {
    std::string stem = lower_case(name);
    for (const char* ending : {".exe", ".com"}) {
        const std::size_t n = std::strlen(ending);
        if (stem.size() > n && stem.compare(stem.size() - n, n, ending) == 0) {
            stem.erase(stem.size() - n);
            break;
        }
    }
    return stem;
}

// The programs' own folder is trusted as it is; the current folder and a
// program in it only when they belong to the user (or root) and others
// cannot write them. A program there must be a regular file itself, not a
// symbolic link that someone else may have placed.
enum class FolderTrust { own_folder, current_folder };

bool owned_and_not_shared(const struct stat& info) {
    return (info.st_uid == ::geteuid() || info.st_uid == 0) && !(info.st_mode & S_IWOTH);
}

bool is_startable_file(const std::string& path, FolderTrust trust) {
    struct stat info;
    if (trust == FolderTrust::own_folder) {
        if (::stat(path.c_str(), &info) != 0) return false;
    } else {
        if (::lstat(path.c_str(), &info) != 0 || !owned_and_not_shared(info)) return false;
    }
    return S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The program's file in `directory`, matched without regard to case, with
// or without its ending; empty when there is none.
std::string find_program_in(const std::string& directory, const std::string& stem, FolderTrust trust) {
    if (trust == FolderTrust::current_folder) {
        struct stat folder;
        if (::stat(directory.c_str(), &folder) != 0 || !owned_and_not_shared(folder)) return {};
    }
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string entry_name = entry->d_name;
        const std::string lowered = lower_case(entry_name);
        if (lowered != stem && lowered != stem + ".exe" && lowered != stem + ".com") continue;
        const std::string path = directory + "/" + entry_name;
        if (is_startable_file(path, trust)) {
            found = path;
            if (lowered == stem) break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

bool launch_program(Console& console, const std::string& name, std::string& reason) {
    const std::string stem = program_stem(name);
    if (MemoryDevices* memory = memory_devices(console)) {
        if (memory->unstartable_programs.count(stem)) {
            reason = std::strerror(ENOENT);
            return false;
        }
        memory->started_programs.push_back(name);
        return true;
    }
    std::string path;
    const std::string own_directory = running_program_directory();
    if (!own_directory.empty()) path = find_program_in(own_directory, stem, FolderTrust::own_folder);
    if (path.empty()) path = find_program_in(".", stem, FolderTrust::current_folder);
    if (path.empty()) {
        reason = std::strerror(ENOENT);
        return false;
    }
    drain_printer(console, PrinterDrain::all);
    drain_screen(console);
    restore_terminal_mode();
    char* const arguments[] = {path.data(), nullptr};
    ::execv(path.c_str(), arguments);
    reason = std::strerror(errno);
    return false;
}

}  // namespace vorella
