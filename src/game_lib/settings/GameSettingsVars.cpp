// Setting keys by name: the paths of a settings document, and the conversions to each key's type.
#include "game_lib/settings/GameSettings.h"

#include "game_lib/analytics/EventUtils.h"
#include "zqf/console/Console.h"

#include <cmath>
#include <variant>

namespace game_lib {

namespace {

// The root of a path: the first step from here is looked up among the setting keys.
struct Configuration {};
// The table of levels, where a step is a level id rather than a key.
struct LevelTable {};
// A constant or a computed value.
struct ReadOnly {};
// An element of a list, or a member of a record, which has the type of whatever it holds.
struct Member {
    // Shares its contents with the list or record that the path went through, so set changes the
    // original and not a copy.
    Value owner;
    std::string name;
    size_t index = 0;

    // A list is reached by index and a record by name; the index means nothing for a record.
    Value get() const { return owner.isList() ? owner[index] : owner[name]; }
    void set(const Value& value) const { owner.isList() ? owner.setAt(index, value) : owner.set(name, value); }
};

// Anything that a path can name.
using Place = std::variant<Configuration, LevelTable, LevelSettings*, ReadOnly, Member, std::int32_t*, std::uint32_t*,
                           double*, bool*, std::string*, SettingList*, Value*>;
using Places = std::map<std::string_view, Place>;

// Declared early because the calls go round: it assigns each member, and assigning a record or a
// level row comes back here for the members inside.
void applyMembers(const Value& vars, const Place& target);

// Joins several lambdas into one visitor. An exact parameter type wins over a generic `const
// auto&`, which therefore catches what the others leave.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

const Places& configurationKeys() {
    // Built once from the key list. The pointers lead to static variables, so they stay valid,
    // while constants and computed values are listed as read-only and refuse assignment.
    static const Places keys = {
#define SETTING(type, name, value) {#name, &GameSettings::name},
#define CONSTANT(type, name, value) {#name, ReadOnly{}},
#include "game_lib/settings/GameSettingsKeys.def"
        {"Levels", LevelTable{}},
        {"GreatShotBonusType", ReadOnly{}},
        {"ZQIDLoginURL", ReadOnly{}},
        {"OnlineCheckURL", ReadOnly{}},
    };
    return keys;
}

Places rowFields(LevelSettings& row) {
    // Built anew for each lookup, since the pointers lead into this one row. The map of levels
    // does not move its rows when others are added, so they hold as long as the row exists.
    return {{"levelid", &row.levelid},
            {"layouts", &row.layouts},
            {"challenge", &row.challenge},
            {"challengeParam", &row.challengeParam},
            {"unlockStars", &row.unlockStars},
            {"starCriteria", &row.starCriteria},
            {"drawPileCount", &row.drawPileCount},
            {"powerupProbs", &row.powerupProbs},
            {"powerupDrop", &row.powerupDrop},
            {"powerupDropModifier", &row.powerupDropModifier},
            {"tutorial", &row.tutorial},
            {"tournamentPrize", &row.tournamentPrize},
            {"bonusCards", ReadOnly{}}};
}

std::optional<int> asIndex(const std::string& name) {
    const int index = toInt(toNumber(name));
    // Only the plain spelling of a whole number from 0 counts: "7" gives 7, while "07", "7.5" and
    // "-1" give nothing.
    return index >= 0 && std::to_string(index) == name ? std::optional(index) : std::nullopt;
}

std::optional<Place> lookUp(const Places& places, std::string_view name) {
    const auto found = places.find(name);
    return found == places.end() ? std::nullopt : std::optional(found->second);
}

std::optional<Place> findRow(const std::string& name) {
    const auto levelId = asIndex(name);
    LevelSettings* row = levelId ? GameSettings::findLevel(*levelId) : nullptr;
    return row ? std::optional<Place>(row) : std::nullopt;
}

std::optional<Place> findMember(const Value& owner, const std::string& name) {
    if (owner.isNil())
        throw Error("there is no value to look into");
    // The index must already exist: in a list of three, "2" finds the last element and "3" finds
    // nothing, so a path cannot lengthen a list.
    if (const auto index = asIndex(name); index && owner.isList() && *index < std::ssize(owner))
        return Member{owner, name, static_cast<size_t>(*index)};
    if (owner.has(name))
        return Member{owner, name};
    return std::nullopt;
}

std::optional<Place> findChild(const Place& parent, const std::string& name) {
    // Only places with something inside can be stepped into; numbers, flags, texts and read-only
    // keys end up in the last handler and have no children.
    return std::visit(Overloaded{
                          [&](Configuration) { return lookUp(configurationKeys(), name); },
                          [&](LevelTable) { return findRow(name); },
                          [&](LevelSettings* row) { return lookUp(rowFields(*row), name); },
                          [&](const Member& member) { return findMember(member.get(), name); },
                          [&](SettingList* list) { return findMember(list->value, name); },
                          [&](Value* record) { return findMember(*record, name); },
                          [](const auto&) { return std::optional<Place>(); },
                      },
                      parent);
}

bool toFlag(const Value& value) {
    // Among texts, only exactly "true" is true: "TRUE" and "1" both count as false.
    return value.isString() ? value.toString() == "true" : value.toBool();
}

Value splitIntoList(const std::string& text) {
    Value list = Value::list();
    for (const std::string& piece : split(text, ",")) {
        const double number = toNumber(piece);
        // Pieces that read as numbers become numbers and the rest stay text: "3,abc,5" gives 3,
        // "abc" and 5.
        list.push(std::isnan(number) ? Value(piece) : Value(number));
    }
    return list;
}

// A record takes only a record, whether merged into it or, while it holds none, in its place.
void requireRecord(const Value& value) {
    if (!value.isRecord())
        throw Error("the value is no record");
}

// What takes the place of a held value. Records are merged into it instead, so for them it stays the same.
Value converted(Value held, const Value& value) {
    // The kind of value already held decides the conversion, so a flag stays a flag and a text
    // stays a text whatever the document sends.
    if (held.isBool())
        return toFlag(value);
    if (held.isString())
        return value.toString();
    // A number or a missing value puts no condition on its successor.
    if (!held.isList() && !held.isRecord())
        return value;
    if (held.isList() && value.isString())
        return splitIntoList(value.toString());
    // A list replaces a list as a whole, whereas the merge further down changes single elements.
    if (held.isList() && value.isList())
        return value;
    if (held.isRecord())
        requireRecord(value);
    // Merges by member, or by index when a list is held: {"1": 9} applied to [4, 5, 6] gives [4,
    // 9, 6]. The parameter shares its contents with the stored value, so the merge reaches that
    // too.
    applyMembers(value, &held);
    return held;
}

void assignList(SettingList& list, const Value& value) {
    // An unset list has no kind to convert to, and converted would let anything through. Once set,
    // it also takes comma-separated text or changes by index.
    if (!list.isSet() && !value.isList())
        throw Error("the value is no list");
    list.value = converted(list.value, value);
}

void assignLevelTable(const Value& value) {
    if (value.isString() || value.isList())
        throw Error("the level table cannot be replaced");
    // Members are level ids, so {"12": {...}} changes fields of row 12 and leaves the other rows
    // alone.
    applyMembers(value, LevelTable{});
}

void assign(const Place& place, const Value& value) {
    std::visit(Overloaded{
                   [&](std::int32_t* key) { *key = value.toInt(); },
                   [&](std::uint32_t* key) { *key = value.toUint(); },
                   [&](double* key) { *key = value.toNumber(); },
                   [&](bool* key) { *key = toFlag(value); },
                   [&](std::string* key) { *key = value.toString(); },
                   [&](SettingList* key) { assignList(*key, value); },
                   [&](Value* key) {
                       // An empty record key gives converted nothing to go by, so the check has to
                       // be made here.
                       if (key->isNil())
                           requireRecord(value);
                       *key = key->isNil() ? value : converted(*key, value);
                   },
                   [&](const Member& member) { member.set(converted(member.get(), value)); },
                   [&](LevelSettings* row) {
                       // A row is changed field by field and keeps the fields that the value does
                       // not name.
                       requireRecord(value);
                       applyMembers(value, row);
                   },
                   [&](LevelTable) { assignLevelTable(value); },
                   [](const auto&) { throw Error("the key cannot be changed"); },
               },
               place);
}

void applyMember(const std::string& name, const Value& value, const Place& target) {
    // Backslashes are dropped before the split, so an escaped dot still separates steps:
    // "Levels.12.tutorial" has three.
    const std::vector<std::string> path = split(replaceAll(trim(name), "\\", ""), ".");
    // A path to a field inside a level creates the missing row first, so "Levels.12.tutorial"
    // works for an unknown level 12. "Levels.12" alone creates nothing.
    if (std::holds_alternative<Configuration>(target) && path.size() > 2 && path[0] == "Levels")
        if (const auto levelId = asIndex(path[1]))
            GameSettings::Levels.try_emplace(*levelId, *levelId);

    std::optional<Place> place = target;
    for (const std::string& step : path) {
        // A missing step throws only if another step follows. If the last name is not found, the
        // place ends up empty and nothing is assigned.
        if (!place)
            throw Error("the path leads nowhere");
        place = findChild(*place, step);
    }
    if (place && !value.isNil() && value != Value(""))
        assign(*place, value);
}

void reportTestGroup(const std::string& name, const Value& group) {
    // The prefix is cut off for the report: "kontagent_colour" is reported as the experiment
    // "colour".
    constexpr size_t PREFIX_LENGTH = std::string_view("kontagent_").size();
    // A false value or "none" means that there is no group to report.
    if (!group.toBool() || group == Value("none"))
        return;
    const std::string experiment = name.size() > PREFIX_LENGTH ? name.substr(PREFIX_LENGTH) : "";
    EventUtils::customEvent("test_group_fire", 1, "1", "lean_plum", "ab_test", "n_a",
                            Value::record({{"experiment", experiment}, {"experiment_group", group}}));
}

void applyMembers(const Value& vars, const Place& target) {
    // A copy, since a document that is applied twice may meet its own records among the targets.
    const auto members = Value::Entries(vars.entries());
    for (const auto& [name, value] : members) {
        // Each member has its own try at each depth, so a bad field inside a record is skipped
        // while its neighbours are still applied.
        try {
            // These names report a test group and are not looked up as settings.
            if (name.starts_with("kontagent"))
                reportTestGroup(name, value);
            else
                applyMember(name, value, target);
        } catch (const std::exception&) {
            Console::info("exception setting " + name);
        }
    }
}

} // namespace

void GameSettings::applyVars(const Value& vars) {
    applyMembers(vars, Configuration{});
}

} // namespace game_lib
