// Finding and starting another program of the suite by name.
//
// A name is matched without regard to case, with or without a .exe or
// .com ending; the exact lower-case name ranks first. The programs' own
// folder is searched first, then the current folder; in either, a program
// counts only when it and its folder are trusted (file_trust.h), and in
// the current folder it must not be a symbolic link; a link in the own
// folder counts only when every folder on its way is trusted. The folder is opened
// once and the program opened in it once; the checks are made on what was
// opened and the program is started from its open file, so the file that
// was checked is the file that runs. The program replaces this one: the
// printer and the screen get everything pending and the terminal mode is
// restored first.
#include "console_internal.h"
#include "file_trust.h"
#include "installed_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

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

// Where a program is looked for: the programs' own folder, where an
// install may hold links to its programs, or the current folder, where a
// link may have been placed by anyone who could write there before.
enum class Folder { own, current };

// How well a folder's entry matches the stem: the exact lower-case name
// first, then the name in other cases, then the name with its ending.
// Negative for no match.
int match_rank(const std::string& entry_name, const std::string& stem) {
    if (entry_name == stem) return 0;
    const std::string lowered = lower_case(entry_name);
    if (lowered == stem) return 1;
    if (lowered == stem + ".exe" || lowered == stem + ".com") return 2;
    return -1;
}

// The names in the open folder that match the stem, best first (and in
// byte order among equals, so the choice does not depend on the folder's
// order).
std::vector<std::string> matching_names(int folder, const std::string& stem) {
    std::vector<std::pair<int, std::string>> ranked;
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return {};
    DIR* dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        return {};
    }
    while (const dirent* entry = ::readdir(dir)) {
        const int rank = match_rank(entry->d_name, stem);
        if (rank >= 0) ranked.emplace_back(rank, entry->d_name);
    }
    ::closedir(dir);
    std::sort(ranked.begin(), ranked.end());
    std::vector<std::string> names;
    for (auto& [rank, name] : ranked) names.push_back(std::move(name));
    return names;
}

// A regular file that is trusted and that the user may execute, checked
// on its open descriptor.
bool is_startable(int program) {
    struct stat info;
    return ::fstat(program, &info) == 0 && S_ISREG(info.st_mode) && trusted_by_user(info) &&
           ::faccessat(program, "", X_OK, AT_EMPTY_PATH | AT_EACCESS) == 0;
}

// The file at the end of `path`, opened O_PATH, when the folder that holds
// it, and every folder that holds a link on the way, is trusted; -1
// otherwise.
int open_on_trusted_way(const std::string& path) {
    PathEnd end;
    if (walk_to_path_end(path, end) != 0 || !end.exists || !end.folder_trusted || end.proc_link) return -1;
    return ::openat(end.folder, end.name.c_str(), O_PATH | O_CLOEXEC | O_NOFOLLOW);
}

// A program found: its open file and its path, which it is started under.
struct FoundProgram {
    int fd = -1;
    std::string path;
};

// The program in `directory`; fd -1 when there is none that counts.
FoundProgram open_program_in(const std::string& directory, const std::string& stem, Folder where) {
    FoundProgram found;
    const int folder = ::open(directory.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return found;
    struct stat folder_info;
    if (::fstat(folder, &folder_info) == 0 && trusted_by_user(folder_info)) {
        for (const std::string& candidate : matching_names(folder, stem)) {
            // A link opened with O_NOFOLLOW is the link itself, which is no
            // regular file. A link in the programs' own folder (an install's)
            // is followed hop by hop, and counts only when every folder on
            // its way is trusted too, as the folder itself is.
            const int program = where == Folder::current
                                    ? ::openat(folder, candidate.c_str(), O_PATH | O_CLOEXEC | O_NOFOLLOW)
                                    : open_on_trusted_way(directory + "/" + candidate);
            if (program < 0) continue;
            if (is_startable(program)) {
                found.fd = program;
                found.path = directory + "/" + candidate;
                break;
            }
            ::close(program);
        }
    }
    ::close(folder);
    return found;
}

// Replaces this process with the open program. A script is read by its
// interpreter through /dev/fd, which must then outlive the start: when the
// start fails for that reason, it is tried once more with the descriptor
// kept open. Returns only when the start failed, with errno set.
void start_open_program(int program, const std::string& path) {
    std::string argument0 = path;
    char* const arguments[] = {argument0.data(), nullptr};
    ::fexecve(program, arguments, environ);
    if (errno != ENOENT) return;
    const int flags = ::fcntl(program, F_GETFD);
    if (flags < 0 || ::fcntl(program, F_SETFD, flags & ~FD_CLOEXEC) != 0) return;
    ::fexecve(program, arguments, environ);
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
    const std::string own_directory = running_program_directory();
    FoundProgram program;
    if (!own_directory.empty()) program = open_program_in(own_directory, stem, Folder::own);
    if (program.fd < 0) program = open_program_in(".", stem, Folder::current);
    if (program.fd < 0) {
        reason = std::strerror(ENOENT);
        return false;
    }
    drain_printer(console, PrinterDrain::all);
    drain_screen(console);
    check_stop_signal();
    restore_terminal_mode();
    start_open_program(program.fd, program.path);
    reason = std::strerror(errno);
    ::close(program.fd);
    return false;
}

}  // namespace vorella
