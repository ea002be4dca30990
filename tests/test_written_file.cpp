// Files written on request (vorella's -o, WYSTER's map): in a folder
// others may write only the user's own file or a new one, never through a
// link; links in the user's own folders followed hop by hop under each
// hop's folder; the replaced file's mode and owner kept; and the new file
// taken away again when the program is stopped while it writes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "child_run.h"
#include "files.h"
#include "written_file.h"

using vorella::write_requested_file;
using vorella::testing::read_file;
using vorella::testing::TemporaryFolder;

namespace {

constexpr uid_t kOtherUser = 65534;  // nobody, and its group nogroup

mode_t mode_of(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

mode_t current_umask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The names in a folder that the writing left behind: its new files.
std::vector<std::string> leftovers(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 7 && name[0] == '.') names.push_back(name);
    }
    return names;
}

bool running_as_root() { return ::geteuid() == 0; }

// The probe's scene: a private file of the user's (mode 600) outside, a
// sticky folder others may write, and in it a link map.svg to the private
// file, another user's when the test runs as root.
struct PlantedLink {
    TemporaryFolder outside;
    TemporaryFolder shared;
    std::string secret = outside.write("secret", "private");
    std::string link = shared.file("map.svg");
    PlantedLink() {
        ::chmod(secret.c_str(), 0600);
        ::chmod(shared.path.c_str(), 01777);
        if (::symlink(secret.c_str(), link.c_str()) == 0 && running_as_root())
            ::lchown(link.c_str(), kOtherUser, kOtherUser);
    }
    // The private file as it was planted, and the link still there.
    void expect_untouched() const {
        EXPECT_EQ(read_file(secret), "private");
        EXPECT_EQ(mode_of(secret), 0600u);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
};

}  // namespace

// The probe: another user's link map.svg in a sticky world-writable folder,
// to a private file of the user's. Each planted thing is refused with
// EACCES and left as it was; the user's own file there is replaced with its
// mode kept, a new name gets the umask's mode.
TEST(written_file, in_a_shared_folder_only_the_users_own_file_or_a_new_one_and_never_through_a_link) {
    const PlantedLink scene;
    const TemporaryFolder& shared = scene.shared;
    const std::string& secret = scene.secret;
    const std::string& link = scene.link;
    const std::string hard = shared.file("hard.svg");
    ASSERT_EQ(::link(secret.c_str(), hard.c_str()), 0);
    const std::string fifo = shared.file("fifo.svg");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    std::vector<std::string> refused = {link, hard, fifo};
    if (running_as_root()) {
        const std::string theirs = shared.write("theirs.svg", "theirs");
        ASSERT_EQ(::chown(theirs.c_str(), kOtherUser, kOtherUser), 0);
        refused.push_back(theirs);
    }
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(shared.path);
    for (const std::string& path : refused) {
        const std::string name = std::filesystem::path(path).filename().string();
        for (const std::string& as_given : {path, name}) {  // absolute and relative alike
            EXPECT_EQ(write_requested_file(as_given, "over"), EACCES) << as_given;
        }
    }
    std::filesystem::current_path(before);
    scene.expect_untouched();

    const std::string own = shared.write("own.svg", "an older and longer map");
    ASSERT_EQ(::chmod(own.c_str(), 0640), 0);
    EXPECT_EQ(write_requested_file(own, "new map"), 0);
    EXPECT_EQ(read_file(own), "new map");
    EXPECT_EQ(mode_of(own), 0640u);
    const std::string fresh = shared.file("fresh.svg");
    EXPECT_EQ(write_requested_file(fresh, "new"), 0);
    EXPECT_EQ(mode_of(fresh), 0666u & ~current_umask());
    EXPECT_EQ(leftovers(shared.path), std::vector<std::string>{});
}

// In the user's own folders a link is followed and stays a link, but each
// hop is judged in its own folder: a link there to another user's link in
// a shared folder is refused. The replaced file keeps its mode, and its
// owner and group where the user may keep them (root keeps both).
TEST(written_file, in_the_users_own_folder_links_are_followed_hop_by_hop_and_mode_and_owner_kept) {
    const TemporaryFolder own;
    const std::string page = own.write("page.html", "an older page");
    ASSERT_EQ(::chmod(page.c_str(), 0604), 0);
    if (running_as_root()) {
        ASSERT_EQ(::chown(page.c_str(), kOtherUser, kOtherUser), 0);
    }
    const std::string link = own.file("link.html");
    ASSERT_EQ(::symlink("page.html", link.c_str()), 0);
    EXPECT_EQ(write_requested_file(link, "the new page"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_file(page), "the new page");
    EXPECT_EQ(mode_of(page), 0604u);
    struct stat info {};
    ASSERT_EQ(::stat(page.c_str(), &info), 0);
    if (running_as_root()) {
        EXPECT_EQ(std::make_pair(info.st_uid, info.st_gid), std::make_pair(kOtherUser, kOtherUser));
    }

    const TemporaryFolder shared;
    ASSERT_EQ(::chmod(shared.path.c_str(), 01777), 0);
    const TemporaryFolder elsewhere;
    const std::string victim = elsewhere.write("victim", "kept");
    const std::string planted = shared.file("planted");
    ASSERT_EQ(::symlink(victim.c_str(), planted.c_str()), 0);
    const std::string mine = own.file("mine.txt");
    ASSERT_EQ(::symlink(planted.c_str(), mine.c_str()), 0);
    EXPECT_EQ(write_requested_file(mine, "over"), EACCES);
    EXPECT_EQ(read_file(victim), "kept");

    EXPECT_EQ(write_requested_file("/dev/null", "nothing"), 0);
    EXPECT_EQ(write_requested_file(own.path, "a folder"), EISDIR);
    EXPECT_EQ(write_requested_file(own.file("missing/page.html"), "x"), ENOENT);
    EXPECT_EQ(leftovers(own.path), std::vector<std::string>{});
}

// A program that leaves the ending signals to the system is stopped by
// each of them in the middle of a write: it ends by that signal as before,
// the new file is gone and the old file is as it was.
TEST(written_file, a_stop_while_the_file_is_written_removes_the_new_file) {
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        const TemporaryFolder folder;
        const std::string target = folder.write("map.csv", "the old map");
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::signal(signal_number, SIG_DFL);
            vorella::WrittenFile file;
            if (file.open(target) != 0 || file.write("half a map") != 0) ::_exit(3);
            const char byte = 'w';
            if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child could not begin the file";
        ::close(ready[0]);
        EXPECT_EQ(leftovers(folder.path).size(), 1u) << "the new file while it is written";
        ::kill(child, signal_number);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
        EXPECT_EQ(leftovers(folder.path), std::vector<std::string>{}) << signal_number;
        EXPECT_EQ(read_file(target), "the old map");
    }
}

// The same probe through vorella: another user's link map.svg in a sticky
// folder, run by root, leaves the private file as it was.
TEST(written_file, vorella_map_refuses_a_link_planted_in_a_shared_folder) {
    const PlantedLink scene;
    vorella::testing::ChildRequest request;
    request.arguments = {std::string(VORELLA_BIN_DIR) + "/vorella", "map", "2024-04-09", "--step", "10", "-o", "map.svg"};
    request.directory = scene.shared.path;
    const vorella::testing::ChildRun run = vorella::testing::run_child(request);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vorella: cannot write map.svg: Permission denied\n");
    scene.expect_untouched();
    EXPECT_EQ(leftovers(scene.shared.path), std::vector<std::string>{});
}
