// Files of a test: a fresh folder that is removed with everything in it,
// and a whole file read as bytes.
#pragma once

#include <string>

namespace vorella::testing {

// A new empty folder under /tmp for one test (its working folder, its
// printer file, files it plants), removed with its contents at the end of
// its scope. `path` is empty when the folder could not be made.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    // The path of `name` inside the folder.
    std::string file(const std::string& name) const;
    // Writes `text` into the file `name` of the folder; returns its path.
    std::string write(const std::string& name, const std::string& text) const;
    // The printer file the tests give the programs in VORELLA_PRINTER.
    std::string printer() const { return file("printer.txt"); }

    std::string path;
};

// The whole content of a file, byte for byte; empty when it cannot be read.
std::string read_file(const std::string& path);

}  // namespace vorella::testing
