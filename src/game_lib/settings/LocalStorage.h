// Everything that the game saves on the device. Change a member of Data or GameData, and then call update().
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class LocalStorage {
public:
    // The current user's record: the guest's, or that of the last signed-in social id.
    static inline Value Data = Value::record();
    // The device-wide record.
    static inline Value GameData = Value::record();

    static void init();
    // Selects the user record, after a sign-in or, with `forgetLast`, after a sign-out.
    static void updateUser(bool forgetLast = false);
    // The guest's id while its move into an account record is pending.
    static std::optional<std::string> getOldRaveID();

    // Writes both records. A failure is logged, and shown to the player once.
    static void update();
    // Whether the last update() wrote both records; one still being written counts as written.
    static bool isSaved() { return saved; }
    static void clear();

    // Called before and after the server's game data is applied, to keep local progress that is ahead of it.
    static void backupUserData();
    static void updateProgress();
    static void fixGameData();
    static void fixMissingOfflineGames(int fromLevel, int toLevel);

    static void setPlayerInfo(Bytes bytes);

    // The cached settings document, and the A/B-test record that is stored with it.
    static Value gameSettings();
    static void setGameSettings(const Value& document);
    static Value abvars();
    static void setAbvars(const Value& vars);

    static bool CanTriggerNewBundle();
    static void setCanTriggerNewBundle(bool flag);
    static bool getRateOptOut();
    static void setRateOptOut(bool flag);
    static int getCurrentRateClient();
    // A new build starts the rating prompt afresh.
    static void setCurrentRateClient(int build);
    static int getNumRateDialogsClosed();
    static void setNumRateDialogsClosed(int count);
    static void increaseNumRateDialogsClosed();
    static int getCurrentAnimClient();
    static void setCurrentAnimClient(int build);
    // Each of these two uses up one chance.
    static int getPushEnrollCounter();
    static bool canShowPushPrompt();
    // At launch, where the settings ask for it, one chance goes while pushes are neither enabled nor registered.
    static void takeLaunchPushChance();
    static int ConsecutiveFails();
    static void countSession();

private:
    static void finishGuestMove();

    static inline bool saved = true;
};

} // namespace game_lib
