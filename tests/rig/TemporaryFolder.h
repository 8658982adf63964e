// An empty folder that is deleted with this object.
#pragma once

#include <string>

namespace rig {

class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string path;
};

} // namespace rig
