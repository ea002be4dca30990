/*
 * Makes, fills and removes a test's folder, and reads files back as bytes.
 */
#include "files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorella::testing {

TemporaryFolder::TemporaryFolder() {
    // An array, not a literal: mkdtemp writes the final name over the X's.
    char pattern[] = "/tmp/vorella-test-XXXXXX";
    if (::mkdtemp(pattern)) path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (path.empty()) return;
    // With an error code remove_all reports a failed removal without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string TemporaryFolder::file(const std::string& name) const { return path + "/" + name; }

std::string TemporaryFolder::write(const std::string& name, const std::string& text) const {
    const std::string path = file(name);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace vorella::testing
