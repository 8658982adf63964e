// The string tables behind L, the choice of language, and what follows from that choice.
#pragma once

#include "game_lib/locale/L.h"

namespace game_lib {

class LocalizedStrings {
public:
    LocalizedStrings() = delete;

    // Only "en-US", "ja-JP", "ko-KR" and "zh-CN", with "-" or "_", select a table; all else is English.
    // Texts that are on screen keep their language.
    static void init(std::string_view localeId);
    // The language that init chooses for a device's locale, before it has run: "ja", or "en" where no table is.
    static std::string_view languageFor(std::string_view localeId);

    static std::string getProperty(std::string_view key);
    static bool hasProperty(std::string_view key);
    // Whether a language other than English is active and has the key.
    static bool isLocalized(std::string_view key);

    // A table id is a locale id or, once init has run, its two letters. Others are ignored.
    static void addString(std::string_view tableId, std::string_view key, const Value& text);
    // Merges a document of table ids to records of texts. The file may arrive later.
    static void addStringsFromFile(const std::string& fileName);
    static void addStringsFromData(std::string_view json);

    // Expands a server text of the form L[KEY]{name:value,...}; any other text comes back as it is.
    static std::string localizeRemoteString(std::string_view text);
    static std::string toUpperCase(std::string_view text);
    // Shortens a text that is longer than the minimum, at a line break or space if it can. Counts 16-bit units.
    static std::string truncate(std::string_view text, int minLength, int maxLength, bool ellipsis = true);

    static inline std::string Locale;   // "ja-JP"
    static inline std::string Language; // "ja"

private:
    static void setlan(std::string_view localeId);
};

} // namespace game_lib
