// The one way to record an analytics event, and the builders of the data that events carry.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class GameBoard;
class InAppProduct;
class LevelDescriptor;

class EventUtils {
public:
    using Text = const std::string&;

    // An event whose data is longer than this as JSON is dropped.
    static constexpr int CharacterLimit = 1600;

    // Events: EventUtils.cpp
    static void customEvent(Text name, const Value& value, Text level, Text category = {}, Text subcategory = {},
                            Text label = {}, const Value& data = {});
    // These two go out once a run.
    static void sendSessionStartEvent();
    static void sendMailListEvent(Text subcategory, Text label, const Value& data = {}, bool force = false);
    static void logPurchaseComplete(const Ref<InAppProduct>& product, Text placement = {}, const Value& receipt = {},
                                    Text transactionId = "unknown");
    // The library takes no report of attempts.
    static void logPurchaseFailed(const Ref<InAppProduct>&) {}
    static void logLevelStart(Text levelId);
    static void logLevelFinished(Text levelId);
    static void sendItemRemovedEvent(int itemId, const Value& data = {});
    static void logUACustomEvent(Text name);
    static void checkAndLogUACustomEventForLevelCompleted(int levelId);

    // Data and names: EventUtilsData.cpp
    static Value buildStandard();
    static Value buildGamePlayRollUp(const Ref<GameBoard>& board, const Value& extraData = {});
    static Value addTournamentData(const Ref<GameBoard>& board, const Value& record = {});
    static Value buildPowerupInventory(const Value& record = {});
    // Gives the number of entries.
    static int addMailRollup(const Value& record);
    static std::string powerupNameToEventName(Text name);
    static std::string nameFromPrizeForEvent(const Ref<msg::Prize>& prize);
    // The level of the open level dialog, or else the one in play.
    static Ref<LevelDescriptor> getCurrentLevelDescriptor();
    static std::string getCurrentLevelID();

private:
    static inline bool HasSentSessionStart = false;
    static inline bool HasSentMailListStart = false;
};

} // namespace game_lib
