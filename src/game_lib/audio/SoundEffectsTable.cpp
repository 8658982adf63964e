/*
 * Fills the tables through which sounds are looked up by key. A constant table pairs each key with
 * the recipe its sound is made from; init turns the rows into Sound objects, then adds a numbered
 * ladder of combo sounds and three groups of bonus sounds. isKnownKey reads the constant table
 * rather than the loaded sounds, so its answer does not depend on init having run. A key without a
 * row must be among the unlisted ones, or be greatshot, to be accepted there.
 */
#include "game_lib/audio/SoundEffects.h"

#include "runtime/audio/Sound.h"

namespace game_lib {

namespace {

// One row of the table. Key and asset often differ, and two keys may share an asset: rocket and
// whoosh both name the recipe whoosh.
struct Entry {
    const char* key;
    const char* asset; // a recipe in content/sounds, or none for a key that is silent
};

// isKnownKey matches these keys with their exact case, and the spelling is uneven: godori1 stands
// next to Godori2. A new key must be spelled here just as the callers spell it.
constexpr Entry TABLE[] = {
    // Board and cards
    {"deal", "deal"},
    {"playcard1", "playcard1"},
    {"playcard2", "playcard2"},
    {"playcard3", "playcard3"},
    {"invalid", "invalid"},
    {"cardflip", "powerup_click_reverse"},
    {"cardTurn5Cards", "card_turn_5_cards"},
    {"count", "count"},
    {"cheer", "cheer"},
    {"explosion", "explosive_shot"},
    {"cleared", nullptr},
    {"blowAwayCards", "abandon_level_windgust"},
    {"critterCardReveal", "critterCardReveal"},
    {"bounce", "guang_bounce1"},
    {"bounce2", "guang_bounce2"},
    {"helperwhoosh", "Skyball_Whoosh"},
    {"godori1", "Godori1"},
    {"Godori2", "godori2"},
    {"playBombPeng", "bomb_peng_card"},
    {"useZovavezi", "use_zovavezi"},
    {"levelchallengecomplete", "levelchallengecomplete"},
    {"levelProgressComplete", "level_complete"},
    {"fillUpCards", "fill_up_cards"},
    // Fire and flawless modes
    {"flawless", "flawless_mode"},
    {"flawlessoff", "flawless_off"},
    {"superflawless", "super_flawless"},
    {"flawlessvoice", nullptr},
    {"superflawlessvoice", nullptr},
    {"firemode", "powerup_on_fire"},
    {"firemodevoice", nullptr},
    {"fire", "fire_loop"},
    // Level clock
    {"timeup", "time_up"},
    {"tenseconds", "ten_seconds"},
    {"timedcountdown", "timed_countdown"},
    {"timedcountdownlast", "timed_countdown_last"},
    // Super combo
    {"greatShotFlourish_1to2", "SuperCombo_Flourish_1to2Cards_A"},
    {"greatShotFlourish_3greater", "SuperCombo_Flourish_3plusCards_A"},
    {"greatShotComboEnd", "superComboEnd_A"},
    // Powerups
    {"powerupBullseye", "use_special_card_bullet"},
    {"powerupShuffleSmall", "use_special_card_shuffle_1_5_cards"},
    {"powerupShuffleMedium", "use_special_card_shuffle_6_20_cards"},
    {"powerupShuffleLarge", "use_special_card_shuffle_21_more_cards"},
    {"powerupFlipside", "use_special_card_flipside"},
    {"powerupFlipsideCardFlip", "use_special_card_flipside_cards_flip"},
    {"powerupJokerActivated", "use_special_card_joker_activated"},
    {"powerupJokerLand", "use_special_card_joker_lands"},
    {"powerupJokerUse", "use_special_card_joker_use"},
    {"powerupAntispecial_cardRough", "use_special_card_anti_special_card_Grass_A"},
    {"powerupAntispecial_cardSand", "use_special_card_anti_special_card_Sand_A"},
    {"powerupAntispecial_cardWater", "use_special_card_anti_special_card_Water_A"},
    {"powerupDefuser", "use_special_card_defuser_C"},
    {"freePowerupReceived", "get_special_card"},
    {"freePowerupLost", "get_special_card_bounce_off"},
    {"freePowerupDiscard", "use_special_card_flyaway"},
    {"addFiveCardsPopUp", "add_five_cards_pop_up"},
    {"useFiveCards", "add_five_cards_use"},
    {"wildrun", "wild_run_start"},
    {"wildrunend", "wild_run_explosion"},
    {"zereduRampageMusic", "zereduRampageMusic"},
    {"tambloerStart", "tambloerStart"},
    {"tambloerLoop", "tambloerLoop"},
    {"tambloerEnd", "tambloerEnd"},
    {"tambloerIdle", "tambloer_idle_loop"},
    // Level dialog, scoring and objectives
    {"playNowGrumbletoe", "play_now_go"},
    {"abandonLevelGrumbletoeA", "abandon_level_go_A"},
    {"abandonLevelGrumbletoeNoLives", "abandon_level_go_B"},
    {"abandonLevelSting", "abandon_level_stinger_C"},
    {"levelScoreCardBonus", "score_bonus"},
    {"levelScoreStar1", "score_star_land_1"},
    {"levelScoreStar2", "score_star_land_2"},
    {"levelScoreStar3", "score_star_land_3"},
    {"levelScoreCountLoop", "score_tabulation_loop"},
    {"levelScoreCountFinish", "score_tabulation_stop"},
    {"scoreUIGetStar1", "get_star_gameplay_1st"},
    {"scoreUIGetStar2", "get_star_gameplay_2nd"},
    {"scoreUIGetStar3", "get_star_gameplay_3rd"},
    {"star1", "starOne"},
    {"star2", "starTwo"},
    {"star3", "starThree"},
    {"boing", "score_boing"},
    {"challengeMet", "complete_achievement"},
    {"scoreScreenChallengeMet", "score_achievement_stamp"},
    {"challengeCompleteDropdown", "challengeCompleteDropdown"},
    {"levelChallengeUIOpen", "shade_down"},
    {"levelChallengeUIClose", "shade_up"},
    // Interface, map, top bar and store
    {"button", "button"},
    {"backbutton", "backbutton"},
    {"rocket", "whoosh"},
    {"whoosh", "whoosh"},
    {"mapappear", "mapappear"},
    {"notificationStripSlide", "get_heart_menu_slide_in"},
    {"getHeart", "get_heart"},
    {"heartSpend", "heartSpend"},
    {"cardbackSelect", "choose_card_design"},
    {"addcoins", "coinsadd_loop"},
    {"addpoints", "addpoints_loop"},
    {"buycoins", "buy_coins"},
    {"shopselect", "shopselect"},
    {"dailyReward", "levelup_dialog"},
    {"cantConnect", "cant_connect"},
    {"error", "error"},
    {"caveland", "cave_land"},
    {"introanimsfx2", "Intro_Part2"},
    // Screenshot share and the twenty-one minigame
    {"capture_snd", "capture_snd"},
    {"Sound_buttonclick", "Sound_buttonclick"},
    {"minigame21_Suffle", "minigame21_Suffle"},
};

// Keys that the game may play although the table does not hold them.
constexpr std::string_view UNLISTED_KEYS[] = {
    SoundEffects::PlusTime,
    SoundEffects::WheelStop,
    SoundEffects::WheelSpin,
    SoundEffects::UndergroundTransition,
    SoundEffects::AbovegroundTransition,
    SoundEffects::PowerupClick,
    SoundEffects::PowerupClickReverse,
    SoundEffects::Star,
    "wheel_reel",
    "wheel_win",
    "wheel_lose",
};

// A step's number is 7 plus its index, so index 0 gives combo7 and index 2 would give combo9.
constexpr int FIRST_LADDER_NUMBER = 7;

// Builds a group in the order of the given names, each completed with the shared prefix: L_d
// becomes new_Supercombo_L_d. An empty list gives an empty group.
std::vector<Ref<Sound>> fillGroup(std::initializer_list<const char*> names) {
    std::vector<Ref<Sound>> group;
    for (const char* name : names)
        group.push_back(Sound::named(fmt::format("new_Supercombo_{}", name)));
    return group;
}

} // namespace

// Writes by key and by index and assigns the bonus groups as a whole, so a second call replaces
// entries instead of piling up more.
void SoundEffects::init() {
    // A row without an asset stores a null sound under its key, and the check keeps the null
    // pointer away from Sound::named.
    for (const auto& [key, asset] : TABLE)
        Sounds[key] = asset ? Sound::named(asset) : nullptr;
    // The size of Greatshots sets the number of steps, so a longer ladder needs one more numbered
    // recipe for each step added.
    for (std::size_t step = 0; step < Greatshots.size(); ++step)
        Greatshots[step] = Sound::named(fmt::format("combo{}", FIRST_LADDER_NUMBER + step));
    // The first step also gets a key of its own, so the loop above has to load it first. As
    // greatshot has no row in the table, isKnownKey tests for it separately.
    Sounds["greatshot"] = Greatshots[0];
    // A group is told apart by its position alone: index 0 holds three sounds, 1 and 2 hold five
    // each. Reordering the groups changes what an index selects.
    GreatshotBonusSounds = {
        fillGroup({"L_d", "M_a", "M_b"}),
        fillGroup({"S_a", "S_b", "S_c", "S_d", "S_e"}),
        fillGroup({"L_a", "M_c", "M_d", "M_e", "M_f"}),
    };
    _transform = make<SoundTransform>();
    // Comes after the table loop, which is what gives the key button its sound.
    play("button", 0);
}

// Tells whether a key is an accepted one, not whether it makes a sound: cleared passes although
// its asset is null, and wheel_win although it has no row.
bool SoundEffects::isKnownKey(std::string_view key) {
    // Comparing with a string_view goes by text; two bare char pointers would be compared by
    // address.
    return std::ranges::count(UNLISTED_KEYS, key) > 0 || key == "greatshot" ||
           std::ranges::any_of(TABLE, [key](const Entry& entry) { return entry.key == key; });
}

} // namespace game_lib
