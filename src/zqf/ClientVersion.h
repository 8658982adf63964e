// How this build names itself to the player and to the server.
#pragma once

namespace zqf {

constexpr int CLIENT_BUILD = 71693;
constexpr const char* CLIENT_VERSION = "1.1.5";

} // namespace zqf
