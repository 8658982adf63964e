// Named secrets, kept in the desktop's keyring. Where there is no keyring, nothing is stored.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace runtime {

class SecretStore {
public:
    static bool isSupported();
    // None when nothing is stored under the name. Throws when the keyring cannot be read.
    static std::optional<std::string> get(const std::string& name);
    // False when the secret could not be stored.
    static bool set(const std::string& name, const std::string& secret);
    static void remove(const std::string& name);

    // When present it takes the keyring's place, so that no test touches a real one.
    static inline std::optional<std::map<std::string, std::string>> memory;
};

} // namespace runtime
