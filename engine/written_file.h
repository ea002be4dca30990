// A file written on the user's request (vorella's -o FILE, WYSTER's map):
// whole or not at all, and only where nobody else chose it to go.
//
// WrittenFile
//   open     finds where `path` leads, under the printer file's rules for
//            folders others may write (file_trust.h), for an absolute path
//            as for a relative one: in such a folder only the user's own
//            regular file (with no other link to it) is replaced, or a new
//            file made; a symbolic link there, another user's file, a FIFO
//            or a device there is refused (EACCES). In a folder the user
//            trusts a symbolic link is followed, hop by hop, each hop under
//            the rules of its own folder, and stays a link; a FIFO or a
//            device there (/dev/null, /dev/stdout) is written to as it is.
//   write    adds text; for a file that is replaced it goes into a new file
//            beside the target (".NAME.XXXXXX", mode 0600 while written).
//   finish   flushes the new file to the disk, gives it the replaced
//            file's mode (and owner and group where the user may keep
//            them) or, for a new file, 0666 less the umask, and renames it
//            over the target: a reader sees the old file or the whole new
//            one. In a folder others may write a new file never replaces
//            one that appeared meanwhile.
//   Notes:   Until it is finished the new file is removed when the object
//            goes, and also when SIGINT, SIGTERM, SIGHUP or SIGQUIT ends the
//            program meanwhile: a program that leaves those signals to the
//            system gets handlers for the time of the writing, which remove
//            the file and then end the program by the signal as before; a
//            program with handlers of its own (the console's) calls
//            remove_unfinished_written_file before it ends. A file-size
//            limit (SIGXFSZ) shows as the error EFBIG meanwhile.
//            Errors are errno values: 0 is success.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace vorella {

class WrittenFile {
public:
    WrittenFile();
    ~WrittenFile();
    WrittenFile(const WrittenFile&) = delete;
    WrittenFile& operator=(const WrittenFile&) = delete;

    int open(const std::string& path);
    int write(std::string_view text);
    int finish();

private:
    struct Target;
    std::unique_ptr<Target> target_;
};

// The whole of `contents` as the file `path`, by a WrittenFile: 0 or the
// error.
int write_requested_file(const std::string& path, std::string_view contents);

// Removes the new file that is being written, if any; safe in a signal
// handler.
void remove_unfinished_written_file();

}  // namespace vorella
