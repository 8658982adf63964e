/*
 * Resolves text keys against one table per language, each read from its JSON file at first use.
 * init() picks the active translation, sets the fonts that go with it and hands the lookup to
 * Util. Documents that come later merge into the same tables, and the active one then gathers its
 * variants again. A lookup tries the active table, then English, and at last gives back the key
 * itself. Until init() has run, active is null and lookups see English alone.
 */
#include "game_lib/locale/LocalizedStrings.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/locale/StringTable.h"
#include "game_lib/settings/GameSettings.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "runtime/text/Locale.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <algorithm>
#include <fmt/format.h>

namespace game_lib {

namespace {

class Translation {
public:
    Translation(std::string_view localeId, std::string_view catchAllFont)
        : localeId(localeId), catchAllFont(catchAllFont) {}

    std::string_view language() const { return localeId.substr(0, 2); }

    StringTable& table() {
        // The table is created before its file is read, so a missing file is reported once and
        // leaves an empty table that is not loaded again.
        if (!loaded) {
            const std::string name = fmt::format("strings/{}.json", localeId);
            loaded.emplace();
            if (const auto json = files::readText(files::dataPath(name)))
                loaded->merge(parseJson(*json));
            else
                reportMissing("string table", name);
        }
        return *loaded;
    }

    std::string_view localeId;
    // The device font that replaces every other font in this language.
    std::string_view catchAllFont;

private:
    std::optional<StringTable> loaded;
};

Translation translations[] = {
    {"en-US", ""},
    {"ja-JP", "TT-JTC江戸文字「風雲」P"},
    {"ko-KR", "HY헤드라인B"},
    {"zh-CN", "方正琥珀简体"},
};
Translation& english = translations[0];
Translation* active = nullptr;
std::string casingLocale;

// The locale that stands for the device's: its own, the default where it has none, or the override.
std::string chosenLocale(std::string_view localeId) {
    if (!GameSettings::LocaleOverride.empty())
        return GameSettings::LocaleOverride;
    return localeId.empty() ? GameSettings::DefaultLocale : std::string(localeId);
}

Translation& translationOf(std::string_view localeId) {
    // "ja_JP" becomes "ja-JP" and matches. A bare "ja" equals no id and gives English.
    const std::string id = replaceFirst(localeId, "_", "-");
    for (Translation& translation : translations)
        if (translation.localeId == id)
            return translation;
    return english;
}

StringTable* findTable(std::string_view tableId) {
    for (Translation& translation : translations)
        if (tableId == translation.localeId || (active && tableId == translation.language()))
            return &translation.table();
    return nullptr;
}

Value lookUp(std::string_view key) {
    // Any value but nil wins here, even an empty text, and next() moves the key's variants on by
    // one turn. The English fallback uses get(), so its variants do not take turns for another
    // language.
    if (const Value own = active ? active->table().next(key) : Value(); !own.isNil())
        return own;
    if (const Value fallback = english.table().get(key); fallback.toBool())
        return fallback;
    reportMissing("string", key);
    return key;
}

// The part between the first opening and the first closing mark.
std::string_view enclosed(std::string_view text, char opening, char closing) {
    // For "L[PLAY]" start is 2 and end is 6, which gives "PLAY". A closing mark that stands before
    // the opening one makes end smaller than start and throws.
    const size_t start = text.find(opening) + 1;
    const size_t end = text.find(closing);
    if (end == text.npos || end < start)
        throw Error(fmt::format("no closing {}", closing));
    return text.substr(start, end - start);
}

std::string expandRemoteString(std::string_view remote) {
    const std::string key = replaceAll(replaceAll(enclosed(remote, '[', ']'), "\"", ""), "'", "");
    const Value found = lookUp(key);
    if (!found.isString())
        throw Error(key + " is not a text");
    std::string text = found.toString();
    if (!contains(remote, "{"))
        return text;
    // "{x:3,y:4}" puts 3 for "%x%" and 4 for "%y%". A pair without a colon is skipped. Commas and
    // colons are separators here, so a value cannot contain them.
    for (const std::string& pair : split(enclosed(remote, '{', '}'), ","))
        if (const auto pieces = split(pair, ":"); pieces.size() >= 2)
            text = replaceFirst(text, "%" + pieces[0] + "%", pieces[1]);
    return text;
}

// The second half of a UTF-16 pair lies in 0xDC00 to 0xDFFF, so its top six bits identify it.
bool isLowSurrogate(char16_t unit) {
    return (unit & 0xFC00) == 0xDC00;
}

} // namespace

void LocalizedStrings::init(std::string_view localeId) {
    // This keeps the locale as chosen, even when no table matches it: such a device reads English
    // texts, but toUpperCase() still follows its own locale.
    casingLocale = chosenLocale(localeId);

    Util::initValidSystemFonts();
    Util::addSystemFontMapping("Berlin Sans FB Bold", {"Futura"});
    // setlan() must come before the lines below, which dereference active and read Locale.
    setlan(casingLocale);
    if (!active->catchAllFont.empty())
        Util::addFontMapping("*", std::string(active->catchAllFont), false);
    Util::setLocale(Locale);
    Util::lookUpString = &getProperty;
    active->table().gatherVariants();
}

std::string_view LocalizedStrings::languageFor(std::string_view localeId) {
    return translationOf(chosenLocale(localeId)).language();
}

void LocalizedStrings::setlan(std::string_view localeId) {
    active = &translationOf(localeId);
    Locale = active->localeId;
    Language = active->language();
}

std::string LocalizedStrings::getProperty(std::string_view key) {
    return lookUp(key).toString();
}

bool LocalizedStrings::hasProperty(std::string_view key) {
    return active && active->table().has(key);
}

bool LocalizedStrings::isLocalized(std::string_view key) {
    return active && active != &english && !active->table().get(key).isNil();
}

void LocalizedStrings::addString(std::string_view tableId, std::string_view key, const Value& text) {
    if (StringTable* table = findTable(tableId))
        table->set(key, text);
}

void LocalizedStrings::addStringsFromFile(const std::string& fileName) {
    // A download hides the built-in file of its name, whose keys would then show raw; so that one goes in first.
    if (files::isSafeName(fileName))
        addStringsFromData(files::readText(files::dataPath(fileName)).value_or(""));
    GameAssets::getBinaryAsset(fileName, [](const std::optional<Bytes>& content) {
        if (content)
            addStringsFromData(asText(*content));
    });
}

void LocalizedStrings::addStringsFromData(std::string_view json) {
    // A built-in file that is absent arrives here as an empty text and ends quietly, not as a
    // parse error.
    if (json.empty())
        return;
    try {
        const Value document = parseJson(json);
        for (const auto& [tableId, texts] : document.entries())
            if (StringTable* table = findTable(tableId))
                table->merge(texts);
        // Merged texts may hold new variants, which next() cannot see until they are gathered.
        // Before init() there is no active table, and init() does the gathering itself.
        if (active)
            active->table().gatherVariants();
    } catch (const std::exception& error) {
        Console::error(fmt::format("error parsing strings {}", error.what()));
    }
}

// A malformed server text is logged and comes back unexpanded, so the caller gets something to
// show and no exception.
std::string LocalizedStrings::localizeRemoteString(std::string_view text) {
    try {
        if (text.starts_with("L["))
            return expandRemoteString(text);
    } catch (const std::exception& error) {
        Console::error("Failure to parse Remote Localized String", error);
    }
    return std::string(text);
}

std::string LocalizedStrings::toUpperCase(std::string_view text) {
    return toLocaleUpperCase(text, casingLocale);
}

std::string LocalizedStrings::truncate(std::string_view text, int minLength, int maxLength, bool ellipsis) {
    const std::u16string units = toUtf16(text);
    if (std::ssize(units) <= minLength)
        return std::string(text);

    // Without a separator in range the cut stays at the limit. For "Play again now" with a minimum
    // of 6 and a maximum of 12, the space at 10 is found, and the result is "Play again...".
    const size_t limit = std::max(maxLength, 0);
    size_t cut = limit;
    for (const char16_t separator : {u' ', u'\n'}) // the later one wins
        if (const size_t at = units.find(separator, std::max(minLength, 0)); at > 0 && at < limit)
            cut = at;
    // A cut just before a low surrogate would leave half a character, so it moves back by one unit
    // and drops the whole pair.
    if (cut < units.size() && isLowSurrogate(units[cut]))
        --cut;
    return toUtf8(units.substr(0, cut)) + (ellipsis ? "..." : "");
}

} // namespace game_lib
