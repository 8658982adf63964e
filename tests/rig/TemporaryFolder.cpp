/*
 * Makes a folder with a unique name in the system's temporary directory and deletes it with its
 * contents.
 */
#include "rig/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>

namespace rig {

namespace {

std::string makeFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tamblo-XXXXXX";
    // mkdtemp replaces the six X's in place, so afterwards `pattern` holds the real path.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

} // namespace

TemporaryFolder::TemporaryFolder() : path(makeFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // The error code keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path, ignored);
}

} // namespace rig
