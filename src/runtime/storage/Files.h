// The game's folders, and reading and writing whole files. Paths are plain texts.
#pragma once

#include "runtime/core/ByteArray.h"
#include "runtime/core/Callback.h"

#include <optional>

namespace runtime::files {

// The built-in data: "data" beside the program, or "share/tamblo" under its install prefix. Empty when not found.
const std::string& dataFolder();
// Where the local stores live.
const std::string& saveFolder();
// The application's storage folder, for downloads. It is apart from the stores, so no download can overwrite a save.
const std::string& storageFolder();
// Puts the save and storage folders under another root than $XDG_DATA_HOME/tamblo.
void setUserFolder(const std::string& root);

// Whether a name from outside may be joined to a folder: not empty, not absolute, and with no ".." segment.
bool isSafeName(std::string_view name);
// These three throw for a name that is not safe.
std::string resolve(std::string_view folder, std::string_view name);
std::string dataPath(std::string_view name);
std::string storagePath(std::string_view name);

bool exists(const std::string& path);
bool isFolder(const std::string& path);
// The files in and below a folder, relative to it and sorted.
std::vector<std::string> list(const std::string& folder);

// Empty when the file cannot be read.
std::optional<Bytes> read(const std::string& path);
std::optional<std::string> readText(const std::string& path);

// Makes missing folders, and replaces the file in one step. These three throw an Error when they fail.
void write(const std::string& path, ByteView content);
// Deletes a file, or a folder with all it holds. One that is not there is no failure.
void remove(const std::string& path);
void makeFolder(const std::string& path);

// The same, answering between frames with the error's text, or with none on success.
using Outcome = Completion<const std::optional<std::string>&>;
void writeAsync(const std::string& path, ByteView content, Outcome onDone);
void removeAsync(const std::string& path, Outcome onDone);

} // namespace runtime::files
