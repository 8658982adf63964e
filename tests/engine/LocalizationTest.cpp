/*
 * Checks the texts a player reads: that the language tables agree with the English one, which
 * table a locale id selects, what a lookup falls back to, and how variants, placeholders, remote
 * strings, times and shortened texts come out. The tables and the chosen language are static
 * state, so the fixture selects English again before each of its tests. Tests that add strings for
 * another language add them first and then call init, and look them up through L.
 */
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/settings/GameSettings.h"
#include "rig/Device.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "zqf/Util.h"

#include <gmock/gmock.h>
#include <regex>
#include <set>

namespace {

using namespace game_lib;

class Localization : public testing::Test {
protected:
    Localization() { LocalizedStrings::init("en_US"); }

    rig::Device device;
};

// Lays the language's section of the shared strings.json over the language's own file, so where
// both have a key the shared text is the one compared.
Value builtInTexts(const std::string& localeId) {
    const auto read = [](const std::string& name) { return parseJson(files::readText(files::dataPath(name)).value()); };
    const Value texts = read("strings/" + localeId + ".json");
    const Value extra = read("strings.json")[localeId];
    for (const auto& [key, text] : extra.entries())
        texts.set(key, text);
    return texts;
}

// A multiset ignores the order of placeholders, which translation may change, but keeps repeats:
// "%num% of %num%" gives two entries and does not match a text that has %num% once.
std::multiset<std::string> placeholdersOf(const std::string& text) {
    static const std::regex placeholder("%[A-Za-z_0-9]+%");
    return {std::sregex_token_iterator(text.begin(), text.end(), placeholder), std::sregex_token_iterator()};
}

TEST(StringTables, EveryLanguageHasEveryKeyWithTheSamePlaceholders) {
    const Value english = builtInTexts("en-US");
    for (const char* localeId : {"ja-JP", "ko-KR", "zh-CN"}) {
        const Value texts = builtInTexts(localeId);
        for (const auto& [key, text] : english.entries()) {
            SCOPED_TRACE(localeId + (" " + key));
            if (key.starts_with("TOGGLE_LIVES")) // English splits this one in two
                continue;
            ASSERT_TRUE(texts[key].isString());
            EXPECT_EQ(placeholdersOf(texts[key].toString()), placeholdersOf(text.toString()));
            EXPECT_FALSE(contains(asciiLower(text.toString()), "special_card"));
        }
        // The loop above finds keys a translation lacks; this one finds keys that English does not
        // have.
        for (const std::string& key : texts.keys())
            EXPECT_TRUE(english.has(key) || key == "TOGGLE_LIVES") << key;
    }
}

TEST_F(Localization, OnlyTheFourExactIdsSelectATable) {
    // The default is Korean so that it can be told apart from the English fallback: unknown ids
    // such as "zh-TW", a bare "ja" or a wrongly cased "JA-JP" must give English, not this default.
    GameSettings::DefaultLocale = "ko-KR";
    const std::array<const char*, 3> cases[] = {{"ja_JP", "ja", "音楽"},  {"zh-CN", "zh", "音乐"},
                                                {"", "ko", "음악"},       {"ja", "en", "MUSIC"},
                                                {"zh-TW", "en", "MUSIC"}, {"JA-JP", "en", "MUSIC"}};
    for (const auto& [localeId, language, music] : cases) {
        LocalizedStrings::init(localeId);
        EXPECT_EQ(LocalizedStrings::Language, language);
        EXPECT_EQ(L("MUSIC_TXT"), music);
    }
    // The override wins over the id passed to init.
    GameSettings::LocaleOverride = "zh-CN";
    LocalizedStrings::init("ja-JP");
    EXPECT_EQ(LocalizedStrings::Locale, "zh-CN");
}

TEST_F(Localization, FallsBackToEnglishAndThenToTheKey) {
    LocalizedStrings::addStringsFromData(R"({"en": {"A": "a", "B": "b", "C": "c", "EMPTY": ""}, "xx": {"A": "x"},
                                            "ja-JP": {"B": "", "C": null, "N": 5}})");
    LocalizedStrings::init("ja-JP");
    // A is absent from the Japanese table and C is null there, so both come from English; B adds
    // nothing and the number N reads as "5".
    EXPECT_EQ(L("A") + L("B") + L("C") + L("N"), "ac5");
    // has() looks at the selected table alone, so it denies A although L("A") finds a text, and
    // accepts C although its value is null.
    EXPECT_FALSE(L.has("A"));
    EXPECT_TRUE(L.has("C"));
    EXPECT_FALSE(LocalizedStrings::isLocalized("C"));
    device.expectError("missing string: EMPTY");
    EXPECT_EQ(L("EMPTY"), "EMPTY");
    // 432,000 s are five days of 86,400 s, where the second of the two texts is used.
    EXPECT_EQ(Util::formatTimeRemaining(432'000, L("DAYS"), L("DAYS5PLUS")), "5 日 ");
}

TEST_F(Localization, VariantsTakeTurns) {
    LocalizedStrings::addStringsFromData(
        R"({"en": {"A": "a", "A_VARIANT_1": "b", "A_VARIANT_2": "c", "A_VARIANT_X": "x",
                                                   "B": "b", "B_VARIANT_1": "x", "B_VARIANTS": "taken"}})");
    LocalizedStrings::init("en-US");
    // A braced list is evaluated left to right, so round[0] is the first lookup. Any order of the
    // three is accepted, but the fourth lookup has to begin the same round again.
    const std::vector<std::string> round{L("A"), L("A"), L("A")};
    EXPECT_THAT(round, testing::UnorderedElementsAre("a", "b", "c"));
    EXPECT_EQ(L("A"), round[0]);
    // Asking for a variant's full key gives that text. B stays "b" both times because the key
    // B_VARIANTS is already taken.
    EXPECT_EQ(L("A_VARIANT_2") + L("B") + L("B"), "cbb");
    EXPECT_TRUE(device.logged("Variants collision with B_VARIANTS; Cannot use variants"));
}

TEST_F(Localization, MergesTheBuiltInFileAndSurvivesABrokenDocument) {
    LocalizedStrings::addStringsFromFile("strings.json");
    device.expectError("error parsing strings ");
    // The document breaks off after the colon. The parse error is logged, and the ticket text
    // merged before it stays.
    LocalizedStrings::addStringsFromData(R"({"en": {"ITEM_TICKET": )");
    EXPECT_EQ(L("ITEM_TICKET"), "Ticket");
}

TEST_F(Localization, FillsPlaceholdersAndRemoteTexts) {
    EXPECT_EQ(L("BUNDLE_TAG", {{"num", 20}}), "20% Off!");
    EXPECT_EQ(L("LEVEL_SCREEN_SCORE", {{"score", Util::numberFormat(12345)}}), "SCORE 12,345");
    // Only a text of the form L['KEY']{...} is looked up; other text passes through with its
    // braces, and a broken form comes back as it was.
    EXPECT_EQ(LocalizedStrings::localizeRemoteString("L['STROKE']{x:1,y:3}"), "1/3");
    EXPECT_EQ(LocalizedStrings::localizeRemoteString("Hello {x:1}"), "Hello {x:1}");
    device.expectError("Failure to parse Remote Localized String");
    EXPECT_EQ(LocalizedStrings::localizeRemoteString("L[LEVEL"), "L[LEVEL");
}

TEST_F(Localization, TimeLeftChangesUnitAtItsThresholds) {
    // Minutes are dropped from two hours on (7300 s) and hours from two days on (180,000 s). Some
    // units change one second after the round value: 604,800 s is still "7 DAYS", and 2,332,800 s,
    // which is 27 days, is still "3 WEEKS".
    const std::pair<int, const char*> cases[] = {
        {3599, "59:59"},        {3600, "1 HOUR"},        {3660, "1 HR 1 MIN"},   {7199, "1 HR 59 MINS"},
        {7200, "2 HOURS"},      {7300, "2 HOURS"},       {86'399, "23 HOURS"},   {86'400, "1 DAY"},
        {90'000, "1 DAY 1 HR"}, {93'600, "1 DAY 2 HRS"}, {180'000, "2 DAYS"},    {604'800, "7 DAYS"},
        {604'801, "1 WEEK"},    {2'332'800, "3 WEEKS"},  {2'332'801, "1 MONTH"}, {31'556'926, "12 MONTHS"},
        {31'556'927, "1 YEAR"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Util::getLocalizedTimeRemainingString(seconds), text);
}

TEST(Truncation, PrefersALineBreakAndNeverSplitsACharacter) {
    EXPECT_EQ(LocalizedStrings::truncate("ab", 2, 5), "ab");
    EXPECT_EQ(LocalizedStrings::truncate("abc", 2, 5), "abc...");
    EXPECT_EQ(LocalizedStrings::truncate("abcdefghij", 2, 5), "abcde...");
    EXPECT_EQ(LocalizedStrings::truncate("ab cd\nef", 1, 10, false), "ab cd");
    // The space at index 5 is the last within eight characters, so the cut falls there and not
    // inside "efgh".
    EXPECT_EQ(LocalizedStrings::truncate("a bcd efgh", 2, 8, false), "a bcd");
    // The blossom takes two UTF-16 units, so a limit of three would fall in its middle; it is
    // dropped whole.
    EXPECT_EQ(LocalizedStrings::truncate("花札🌸です", 1, 3, false), "花札");
}

} // namespace
