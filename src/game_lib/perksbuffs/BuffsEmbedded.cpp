/*
 * Turns a compact table of built-in buffs into message objects, keyed by id. The rows are grouped
 * by kind, so that the type and the minimum level are written once for each group. The constructor
 * walks the groups and fills one definition per row; a group marked BY_ITEM takes its minimum
 * level from the item named in the row. Both tables are set up at program start, so no static
 * initializer in another source file should construct a BuffsEmbedded: the order between files is
 * not fixed.
 */
#include "game_lib/perksbuffs/BuffsEmbedded.h"

#include "game_lib/player/PremiumItems.h"
#include "vux/messages/Perks.h"

namespace game_lib {

namespace {

using Type = msg::PerkBuff::PerkBuffType;

// Where a buff applies.
constexpr int ANY = msg::PerkBuff::RestrictionType::NONE;
// For tournament levels; ActivePerkBuff::restrictionHolds() tests it against the level on the
// board.
constexpr int TOUR = msg::PerkBuff::RestrictionType::TOURNAMENT;
// Tested as "not in a tournament level", so it also holds while no level is in play.
constexpr int MAP = msg::PerkBuff::RestrictionType::PROGRESSION;
// Not the same as 0. Row 10005 has no value set at all and reads as NaN through ActivePerkBuff,
// while row 10142 of the same kind really holds 0.
constexpr std::nullopt_t NO_VALUE = std::nullopt;
// Gives the last column a readable name; rows that leave it out are not instant.
constexpr bool INSTANT = true;
// As a minimum level: the value is an item id, and the level is that item's. These kinds stack.
constexpr int BY_ITEM = -1;

// One buff. The braces fill the fields by position, so their order here must match the table:
// {10117, 900, MAP, 360, INSTANT} is buff 10117 with the value 900, outside tournaments, for 360
// minutes, instant.
struct Row {
    // The key in BuffDefs. It has to be unique across all kinds, as a later row with the same id
    // would replace the earlier one.
    int id;
    // Its meaning depends on the kind: a number of seconds for LIVES_REFRESH, an item id for the
    // BY_ITEM kinds.
    std::optional<double> value;
    int restriction;
    // Handed on as it stands, so durations are in minutes: 720 is half a day and 1440 a whole one.
    int minutes;
    bool instant = false;
};

// The rows that share a type, together with what is the same for all of them.
struct Kind {
    int type;
    // A level, or BY_ITEM, in which case every row must have a value that is a key of
    // ITEM_MIN_LEVELS.
    int minLevel;
    std::vector<Row> rows;
};

// Must cover each item id used in a BY_ITEM group. The constructor looks them up with at(), which
// throws for an id that is not here.
const std::map<int, int> ITEM_MIN_LEVELS{
    {PremiumItems::ITEMID_ZOVAVEZI, 8}, {PremiumItems::ITEMID_SHUFFLE, 6}, {PremiumItems::ITEMID_FLIPSIDE, 22},
    {PremiumItems::ITEMID_MEGA, 18},    {PremiumItems::ITEMID_JOKER, 14},  {PremiumItems::ITEMID_BULLSEYE, 10},
};

// The ids do not run on within a group: LIVES_REFRESH goes from 10004 to 10047. A new id therefore
// has to be checked against the whole table and not just its neighbours. It must also lie above
// BuffDefHandler::BUFF_MIN_ID.
const std::vector<Kind> KINDS{
    {Type::LIVES_REFRESH,
     0,
     {{10001, 300, ANY, 720},
      {10002, 600, ANY, 720},
      {10003, 900, ANY, 720},
      {10004, 1, ANY, 180},
      {10047, 300, ANY, 360},
      {10048, 300, ANY, 180},
      {10049, 600, ANY, 360},
      {10050, 900, ANY, 360},
      {10051, 1, ANY, 60},
      {10117, 900, MAP, 360, INSTANT},
      {10141, 300, MAP, 360, INSTANT}}},
    {Type::NO_LIVES, 0, {{10005, NO_VALUE, MAP, 60}, {10052, NO_VALUE, MAP, 30}, {10142, 0, MAP, 180, INSTANT}}},
    {Type::POINTS_PLAY_CARD,
     0,
     {{10006, 1.5, ANY, 60},
      {10007, 2, ANY, 60},
      {10053, 1.5, ANY, 30},
      {10054, 2, ANY, 30},
      {10143, 2, MAP, 360, INSTANT},
      {10192, 2, MAP, 240}}},
    {Type::POINTS_CLEAR_BOARD,
     0,
     {{10008, 1.5, ANY, 60},
      {10009, 2, ANY, 60},
      {10055, 1.5, ANY, 30},
      {10056, 2, ANY, 30},
      {10135, 2, MAP, 720, INSTANT},
      {10144, 2, MAP, 360, INSTANT},
      {10190, 2, MAP, 120}}},
    {Type::POINTS_LEFTOVER_DRAW,
     3,
     {{10010, 1.5, ANY, 180},
      {10011, 2, ANY, 180},
      {10057, 1.5, ANY, 60},
      {10058, 2, ANY, 30},
      {10138, 2, MAP, 360, INSTANT},
      {10145, 1.5, MAP, 360, INSTANT},
      {10188, 2, MAP, 120}}},
    {Type::STARTING_DRAW_TOTAL,
     3,
     {{10012, 1, MAP, 180},           {10013, 3, MAP, 180},          {10014, 5, MAP, 60},
      {10015, 10, MAP, 30},           {10059, 1, MAP, 60},           {10060, 1, ANY, 30},
      {10061, 1, TOUR, 30},           {10062, 3, MAP, 60},           {10063, 3, ANY, 30},
      {10064, 3, TOUR, 30},           {10065, 5, ANY, 30},           {10066, 5, TOUR, 30},
      {10067, 10, TOUR, 30},          {10118, 1, MAP, 180, INSTANT}, {10131, 10, MAP, 1440, INSTANT},
      {10133, 5, MAP, 720, INSTANT},  {10137, 3, MAP, 360, INSTANT}, {10140, 1, MAP, 360, INSTANT},
      {10146, 1, MAP, 360, INSTANT},  {10147, 3, MAP, 180, INSTANT}, {10148, 5, MAP, 360, INSTANT},
      {10149, 10, MAP, 360, INSTANT}, {10187, 1, MAP, 120},          {10194, 5, MAP, 240},
      {10196, 10, MAP, 360}}},
    {Type::START_LEVEL_POWERUP,
     BY_ITEM,
     {{10016, 1009, ANY, 30},           {10068, 1009, MAP, 30},           {10069, 1009, TOUR, 30},
      {10070, 1010, ANY, 30},           {10071, 1010, MAP, 30},           {10072, 1002, ANY, 180},
      {10073, 1002, ANY, 60},           {10074, 1002, ANY, 30},           {10075, 1005, ANY, 30},
      {10076, 1005, MAP, 60},           {10077, 1007, ANY, 60},           {10078, 1007, ANY, 30},
      {10079, 1008, MAP, 30},           {10119, 1010, MAP, 30, INSTANT},  {10120, 1005, MAP, 60, INSTANT},
      {10121, 1009, MAP, 30, INSTANT},  {10122, 1008, MAP, 30, INSTANT},  {10150, 1009, MAP, 180, INSTANT},
      {10151, 1010, MAP, 180, INSTANT}, {10152, 1002, MAP, 180, INSTANT}, {10153, 1005, MAP, 180, INSTANT},
      {10154, 1007, MAP, 180, INSTANT}, {10165, 1010, TOUR, 30, INSTANT}, {10166, 1005, TOUR, 30, INSTANT},
      {10167, 1007, TOUR, 30, INSTANT}, {10168, 1008, TOUR, 30, INSTANT}}},
    {Type::START_BOARD_POWERUP,
     BY_ITEM,
     {{10017, 1009, MAP, 30},
      {10080, 1010, ANY, 30},
      {10081, 1010, MAP, 60},
      {10082, 1002, ANY, 60},
      {10083, 1005, ANY, 30},
      {10084, 1007, ANY, 30},
      {10123, 1010, MAP, 60, INSTANT},
      {10169, 1009, TOUR, 30, INSTANT},
      {10170, 1010, TOUR, 30, INSTANT},
      {10171, 1005, TOUR, 30, INSTANT},
      {10172, 1007, TOUR, 30, INSTANT}}},
    {Type::INCREASED_CHANCE_POWERUP,
     6,
     {{10018, 1.5, ANY, 180},
      {10019, 2, ANY, 180},
      {10085, 1.5, ANY, 60},
      {10086, 1.5, MAP, 60},
      {10087, 2, ANY, 60},
      {10088, 2, MAP, 60},
      {10124, 1.5, MAP, 60, INSTANT},
      {10125, 2, MAP, 60, INSTANT},
      {10155, 2, MAP, 180, INSTANT},
      {10173, 1.5, TOUR, 30, INSTANT},
      {10174, 2, TOUR, 30, INSTANT}}},
    {Type::SUPER_COMBO_FILL,
     4,
     {{10020, 12, ANY, 360},
      {10021, 10, ANY, 360},
      {10089, 12, ANY, 180},
      {10090, 10, ANY, 180},
      {10175, 12, TOUR, 30, INSTANT},
      {10176, 10, TOUR, 30, INSTANT}}},
    {Type::WILD_RUN, 4, {{10022, 52, MAP, 30}}},
    {Type::SUPER_COMBO_HELPER, 7, {{10023, NO_VALUE, MAP, 60}, {10091, NO_VALUE, ANY, 30}}},
    {Type::SUPER_COMBO_BONUS_CARDS,
     4,
     {{10024, 1, MAP, 60},
      {10092, 1, ANY, 30},
      {10126, 1, MAP, 60, INSTANT},
      {10156, 1, MAP, 180, INSTANT},
      {10177, 1, TOUR, 30, INSTANT}}},
    {Type::SUPER_COMBO_BONUS_POINTS, 4, {{10025, 2, MAP, 60}, {10093, 2, ANY, 30}, {10157, 2, MAP, 180, INSTANT}}},
    {Type::SUPER_COMBO_START,
     4,
     {{10026, 4, ANY, 60},
      {10027, 6, ANY, 60},
      {10028, 8, ANY, 60},
      {10094, 4, ANY, 30},
      {10095, 6, ANY, 30},
      {10096, 8, ANY, 30},
      {10158, 8, MAP, 180, INSTANT},
      {10178, 4, TOUR, 30, INSTANT},
      {10179, 6, TOUR, 30, INSTANT},
      {10180, 8, TOUR, 30, INSTANT}}},
    {Type::SPECIAL_CARDS_CLEARED,
     40,
     {{10029, NO_VALUE, ANY, 30},
      {10097, NO_VALUE, MAP, 30},
      {10130, 0, MAP, 30, INSTANT},
      {10139, 0, MAP, 360, INSTANT},
      {10159, 0, MAP, 180, INSTANT},
      {10181, 0, TOUR, 30, INSTANT},
      {10189, NO_VALUE, MAP, 120}}},
    {Type::EXPLOSIVE_SHOT_RADIUS, 2, {{10030, 2, ANY, 30}, {10098, 2, MAP, 30}}},
    {Type::SKYBALL_RADIUS, 2, {{10031, 2, ANY, 30}, {10099, 2, MAP, 30}}},
    {Type::WORMBURNER_RADIUS, 2, {{10032, 2, ANY, 30}, {10100, 2, MAP, 30}}},
    {Type::LUCKY_BOUNCE_BONUS, 55, {{10033, 1, ANY, 30}, {10101, 1, MAP, 30}}},
    {Type::MEGA_BONUS_CLEAR, 18, {{10034, 3, ANY, 30}, {10102, 3, MAP, 30}}},
    {Type::FLAWLESS_LEVEL_START, 12, {{10035, NO_VALUE, ANY, 30}, {10103, NO_VALUE, MAP, 30}}},
    {Type::FLAWLESS_MODE_TRIGGER,
     12,
     {{10036, 25, ANY, 30},
      {10037, 50, ANY, 30},
      {10038, 75, ANY, 30},
      {10104, 25, MAP, 30},
      {10105, 50, MAP, 30},
      {10106, 75, MAP, 30}}},
    {Type::FIRE_MODE_TRIGGER, 13, {{10039, 2, ANY, 30}, {10107, 2, MAP, 30}, {10160, 2, MAP, 180, INSTANT}}},
    {Type::FIRE_MODE_LENGTH,
     13,
     {{10040, 6, ANY, 30},
      {10041, 9, ANY, 30},
      {10108, 6, MAP, 30},
      {10109, 9, MAP, 30},
      {10161, 9, MAP, 180, INSTANT}}},
    {Type::EXTRA_STICKERS,
     28,
     {{10042, 2, MAP, 180},
      {10110, 2, MAP, 60},
      {10111, 2, ANY, 30},
      {10136, 2, MAP, 720, INSTANT},
      {10182, 2, TOUR, 30, INSTANT},
      {10191, 2, MAP, 240}}},
    {Type::INCREASED_CHANCE_STICKERS,
     28,
     {{10043, 2, MAP, 180}, {10112, 2, MAP, 60}, {10113, 2, ANY, 30}, {10162, 2, MAP, 180, INSTANT}}},
    {Type::FREE_ZOVAVEZIS, 8, {{10044, NO_VALUE, ANY, 30}, {10114, NO_VALUE, ANY, 30}, {10183, 0, TOUR, 30, INSTANT}}},
    {Type::CLEAR_LEVEL_MISSION_ALL,
     4,
     {{10046, NO_VALUE, MAP, 180},
      {10116, NO_VALUE, MAP, 60},
      {10127, 0, MAP, 60, INSTANT},
      {10128, 0, MAP, 180, INSTANT},
      {10132, 0, MAP, 1440, INSTANT},
      {10164, 0, MAP, 360, INSTANT},
      {10185, 0, TOUR, 30, INSTANT},
      {10186, 0, MAP, 180, INSTANT},
      {10195, NO_VALUE, MAP, 360}}},
    {Type::REDUCE_LEVEL_MISSION_NUMERIC,
     6,
     {{10045, 0.5, MAP, 180},
      {10115, 0.5, MAP, 60},
      {10129, 0.5, MAP, 60, INSTANT},
      {10134, 0.5, MAP, 720, INSTANT},
      {10163, 0.5, MAP, 180, INSTANT},
      {10184, 0.5, TOUR, 30, INSTANT},
      {10193, 0.5, MAP, 240}}},
};

} // namespace

BuffsEmbedded::BuffsEmbedded() {
    for (const Kind& kind : KINDS) {
        for (const Row& row : kind.rows) {
            // The map entry and def refer to the same object, so the setters below fill in what
            // the map holds.
            const auto def = BuffDefs[row.id] = make<msg::PerkBuff>();
            def->setId(row.id);
            def->setType(kind.type);
            // Skipped for NO_VALUE, so that hasValue() can tell a missing value from a 0.
            if (row.value)
                def->setValue(*row.value);
            // No range is set along with it, as the table uses none of the restrictions to a world
            // or a level.
            def->setRestriction(row.restriction);
            def->setDuration(row.minutes);
            // Stacking follows from the group alone: the buffs that hand out an item stack, and
            // the others do not.
            def->setStackable(kind.minLevel == BY_ITEM);
            // Row 10016 has the value 1009, so its level is the one listed for item 1009, whereas
            // row 10010 takes the 3 of its group. The value is stored as a double and has to
            // become an int to serve as a key. A BY_ITEM row without a value must not occur, since
            // the optional is read unchecked.
            def->setMinLevel(kind.minLevel == BY_ITEM ? ITEM_MIN_LEVELS.at(toInt(*row.value)) : kind.minLevel);
            def->setInstant(row.instant);
        }
    }
}

} // namespace game_lib
