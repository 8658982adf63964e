/*
 * Finds the game's folders, guards names that are joined to them, and reads and writes whole
 * files. The folders are worked out on first use and then kept. Reading and listing answer a
 * failure with an empty or shorter result, while write(), remove() and makeFolder() pass their
 * error code to check(), which throws. The async forms do the same work at once and only delay the
 * answer.
 */
#include "runtime/storage/Files.h"

#include "runtime/core/Error.h"
#include "runtime/core/Strings.h"
#include "runtime/core/Timer.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>

namespace runtime::files {

namespace fs = std::filesystem;

namespace {

struct UserFolders {
    explicit UserFolders(const std::string& root) : saves(root), storage(root + "/downloads") {}

    std::string saves;
    std::string storage;
};

std::string defaultUserFolder() {
    // A relative XDG_DATA_HOME is passed over, as the XDG rules ask, and so is an empty one.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/')
        return fmt::format("{}/tamblo", dataHome);
    const char* home = std::getenv("HOME");
    return fmt::format("{}/.local/share/tamblo", home ? home : ".");
}

// Built on first use. setUserFolder() assigns into this same object, so references from
// saveFolder() and storageFolder() stay valid but then show the new paths.
UserFolders& userFolders() {
    static UserFolders folders(defaultUserFolder());
    return folders;
}

std::string findDataFolder() {
    std::error_code ignored;
    const fs::path programFolder = fs::read_symlink("/proc/self/exe", ignored).parent_path();
    for (const fs::path& candidate : {programFolder / "data", programFolder.parent_path() / "share/tamblo"})
        if (isFolder(candidate))
            return candidate;
    return {};
}

void check(const std::error_code& error, std::string_view action, const std::string& path) {
    if (error)
        throw Error(fmt::format("cannot {} {}: {}", action, path, error.message()), error.value());
}

// Runs the action before it returns, so the action may refer to the caller's arguments. The
// timer's closure runs after they are gone and therefore holds copies of the callback and the
// error text. Only an Error is turned into an answer; other exceptions reach the caller.
template <class Action>
void answerLater(Action action, const Outcome& onDone) {
    std::optional<std::string> failure;
    try {
        action();
    } catch (const Error& error) {
        failure = error.message();
    }
    Timer::once(0, closure([onDone, failure] { onDone(failure); }));
}

} // namespace

const std::string& dataFolder() {
    static const std::string folder = findDataFolder();
    return folder;
}

const std::string& saveFolder() {
    return userFolders().saves;
}

const std::string& storageFolder() {
    return userFolders().storage;
}

void setUserFolder(const std::string& root) {
    userFolders() = UserFolders(root);
}

bool isSafeName(std::string_view name) {
    // A zero byte would cut the path short when it reaches the system as a C string.
    if (name.empty() || name[0] == '/' || name[0] == '\\' || name.find('\0') != std::string_view::npos)
        return false;
    // Backslashes count as separators too, so "a\..\b" is refused. Only a whole segment matters,
    // so "a..b" passes.
    const auto segments = split(replaceAll(name, "\\", "/"), "/");
    return std::find(segments.begin(), segments.end(), "..") == segments.end();
}

std::string resolve(std::string_view folder, std::string_view name) {
    if (!isSafeName(name))
        throw Error(fmt::format("\"{}\" is not a name inside a folder", name));
    return fmt::format("{}/{}", folder, name);
}

std::string dataPath(std::string_view name) {
    return resolve(dataFolder(), name);
}

std::string storagePath(std::string_view name) {
    return resolve(storageFolder(), name);
}

bool exists(const std::string& path) {
    std::error_code ignored;
    return fs::exists(path, ignored);
}

bool isFolder(const std::string& path) {
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

std::vector<std::string> list(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    // A folder that cannot be opened gives an empty list, and an error on the way ends the walk
    // with the names found so far. A link to a folder is neither listed nor entered.
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (!isFolder(entry->path()))
            names.push_back(entry->path().lexically_relative(folder));
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<Bytes> read(const std::string& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error)
        return std::nullopt;
    Bytes content(size);
    std::ifstream file(path, std::ios::binary);
    // A file that has shrunk since its size was taken fails here rather than giving a partial
    // result. An empty file succeeds with no bytes.
    if (!file.read(reinterpret_cast<char*>(content.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return content;
}

std::optional<std::string> readText(const std::string& path) {
    const auto content = read(path);
    return content ? std::optional<std::string>(asText(*content)) : std::nullopt;
}

void write(const std::string& path, ByteView content) {
    if (const fs::path folder = fs::path(path).parent_path(); !folder.empty())
        makeFolder(folder);
    // The draft lies beside the target, so the rename stays within one file system and a reader
    // sees either the old content or the new.
    const std::string draft = path + ".writing";
    std::ofstream file(draft, std::ios::binary);
    file << asText(content);
    // Closing flushes the last bytes, so a full disk shows in the stream's state before the
    // rename.
    file.close();
    // Starts as a failure, which stands when the stream went wrong. A rename that succeeds clears
    // it.
    std::error_code error = std::make_error_code(std::errc::io_error);
    if (file)
        fs::rename(draft, path, error);
    // The clean-up has its own error code, so that check() reports the first cause.
    if (std::error_code ignored; error)
        fs::remove(draft, ignored);
    check(error, "write", path);
}

void remove(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    check(error, "delete", path);
}

void makeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    check(error, "make the folder", path);
}

void writeAsync(const std::string& path, ByteView content, Outcome onDone) {
    answerLater([&] { write(path, content); }, onDone);
}

void removeAsync(const std::string& path, Outcome onDone) {
    answerLater([&] { remove(path); }, onDone);
}

} // namespace runtime::files
