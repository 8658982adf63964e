// The player's preferences, and the record of what the player has already been taught.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class Settings {
public:
    // Bit numbers for setSeen() and hasSeen().
    static constexpr int TUTORIAL_INTRO = 0;
    static constexpr int TUTORIAL_ZOVAVEZI = 2;
    static constexpr int TUTORIAL_XRAY = 3;
    static constexpr int TUTORIAL_DEFUSER = 4;
    static constexpr int TUTORIAL_SHUFFLE = 5;
    static constexpr int TUTORIAL_ANTISPECIAL_CARD = 6;
    static constexpr int TUTORIAL_FLIPSIDE = 7;
    static constexpr int TUTORIAL_MEGA = 8;
    static constexpr int TUTORIAL_JOKER = 9;
    static constexpr int TUTORIAL_BULLSEYE = 10;
    static constexpr int TUTORIAL_MAIL = 11;
    static constexpr int TUTORIAL_WORLD_PICKER = 12;
    static constexpr int TUTORIAL_SAND = 16;
    static constexpr int TUTORIAL_WATER = 17;
    static constexpr int TUTORIAL_ROUGH = 18;
    static constexpr int TUTORIAL_CRABGRASS = 19;
    static constexpr int TUTORIAL_FREE_POWERUP_OVERFLOW = 20;
    static constexpr int TUTORIAL_FLAWLESS = 21;
    static constexpr int TUTORIAL_FIRE = 22;
    static constexpr int TUTORIAL_5CARDS = 23;
    static constexpr int TUTORIAL_GREATSHOT = 24;
    static constexpr int TUTORIAL_STORE = 25;
    static constexpr int TUTORIAL_FREE_POWERUP = 26;
    static constexpr int TUTORIAL_ZOVAVEZI_STORE = 27;
    static constexpr int TUTORIAL_COLLECTABLES = 28;
    static constexpr int TUTORIAL_HARD_CURRENCY = 29;
    static constexpr int TUTORIAL_BUFFS = 30;
    static constexpr int TUTORIAL_TAMBLO_TAGS = 31;

    // Bit numbers for setSeenInfo() and hasSeenInfo().
    static constexpr int INFO_POPUP_COLLECTIONS = 0;
    static constexpr int INFO_POPUP_TROPHIES = 1;
    static constexpr int INFO_POPUP_EVENTS = 2;
    static constexpr int INFO_POPUP_PERKSBUFFS = 3;
    static constexpr int INFO_EVENT_QUALIFY = 4;

    // Read these freely; the setters below change and store them.
    static inline double MusicVolume = 0;
    static inline double EffectsVolume = 0;
    static inline bool Mute = false;
    static inline bool LocalNotificationEnabled = true;
    static inline bool DailyChallengeLocalNotificationEnabled = true;
    static inline bool TournamentLocalNotificationEnabled = true;
    static inline int TutorialBits = 0;
    static inline int InfoBits = 0;

    static void init();
    // Reads the card back and the seen bits again, after a change of user.
    static void updateSettings();
    // Takes the JSON text of card back and seen bits: the stored one, or the server's.
    static void initServerSettings(const std::string& text);
    static void updateServerSettings();

    static void setMusicVolume(double volume);
    static void setEffectsVolume(double volume);
    static void setMute(bool flag);
    static void setLocalNotificationEnabled(bool flag);
    static void setDailyChallengeLocalNotificationEnabled(bool flag);
    static void setTournamentLocalNotificationEnabled(bool flag);

    static int CardBack();
    // Stores the choice; the caller has the card images rebuild the picture.
    static void setCardBack(int index);

    static void setSeen(int bit);
    static bool hasSeen(int bit);
    static void setSeenInfo(int bit);
    static bool hasSeenInfo(int bit);
    static bool hasSeenPowerupTutorial(const msg::PremiumItem& item);
    static int getTutorialSeenBitForPowerup(const msg::PremiumItem& item);

    // The ids of the collections already announced.
    static std::vector<int> getFindablesSeen();
    static void setFindablesSeen(const std::vector<int>& collectionIds);

private:
    static inline std::optional<int> cardBack;
};

} // namespace game_lib
