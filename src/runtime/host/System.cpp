/*
 * Works out language ids, memory use and a capabilities string from the locale, Linux's /proc and
 * the fields the host has set.
 */
#include "runtime/host/System.h"

#include "runtime/core/Strings.h"

#include <fmt/format.h>
#include <fstream>
#include <unistd.h>

namespace runtime {

EventDispatcher& System::application() {
    static const Ref<EventDispatcher> dispatcher = make<EventDispatcher>();
    return *dispatcher;
}

std::string System::languageId(std::string_view localeName) {
    // "pt_BR.UTF-8" is cut at the dot and split into "pt" and "BR", giving "pt-BR"; "C.UTF-8"
    // becomes "c", hence "en-US".
    const auto parts = split(replaceAll(localeName.substr(0, localeName.find_first_of(".@:")), "-", "_"), "_");
    const std::string name = asciiLower(parts[0]);
    for (const std::string_view id : {"ja-JP", "ko-KR", "zh-CN"})
        if (name == id.substr(0, 2))
            return std::string(id);
    if (name.empty() || name == "c" || name == "posix")
        return "en-US";
    return parts.size() > 1 ? name + "-" + asciiUpper(parts[1]) : name;
}

std::uint64_t System::memoryInUse() {
    std::uint64_t totalPages = 0;
    std::uint64_t residentPages = 0;
    // The second field counts resident pages; if the file cannot be read, both stay 0 and so does
    // the result.
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return residentPages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

std::string System::capabilities() {
    return fmt::format("OS={}&L={}&R={}x{}&DP={}", os, language, screenWidth, screenHeight, screenDpi);
}

} // namespace runtime
