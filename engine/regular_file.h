// A file that comes from outside (a curve, a record file), opened for
// reading only when it is a regular file of a size that says so.
#pragma once

#include <cstdint>
#include <string>

namespace vorella {

// Opens `path` without waiting (a FIFO with no writer, a terminal line) and
// keeps it only when it is a regular file of at most `most_bytes`: never a
// device without end, a FIFO that may never be written, a folder or a
// sparse file of gigabytes. The file is closed with the object.
class RegularFile {
public:
    RegularFile(const std::string& path, std::uint64_t most_bytes);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // Why the file is not read ("it is a folder", "it is larger than 64 MB",
    // the system's reason), or empty when it is open.
    const std::string& refusal() const { return refusal_; }
    int descriptor() const { return fd_; }
    std::uint64_t size() const { return size_; }

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string refusal_;
};

// The refusal for a file that grew past `most_bytes` while it was read.
std::string larger_than_text(std::uint64_t most_bytes);

}  // namespace vorella
