// Analytics events.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class GameBoard;
class InAppProduct;
class LevelDescriptor;

class EventUtils {
public:
    static void checkAndLogUACustomEventForLevelCompleted(int) {} // PENDING
    static void logLevelFinished(const std::string&) {}           // PENDING
    using Text = const std::string&;

    // Name, value, level, category, subcategory, label and data.
    static void customEvent(Text, double, Text, Text = {}, Text = {}, Text = {}, const Value& = {}) {} // PENDING
    static void sendSessionStartEvent() {}                                                             // PENDING
    static void sendMailListEvent(Text /*subcategory*/, Text /*label*/) {}                             // PENDING
    static Value buildGamePlayRollUp(const Ref<GameBoard>&, const Value& extra = {}) { return extra; } // PENDING
    static Ref<LevelDescriptor> getCurrentLevelDescriptor() { return nullptr; }                        // PENDING
    static std::string getCurrentLevelID() { return "0"; }                                             // PENDING
    static std::string powerupNameToEventName(Text name) { return name; }                              // PENDING
    static Value addTournamentData(const Ref<GameBoard>&, const Value& data) { return data; }          // PENDING
    static void logPurchaseComplete(const InAppProduct*, Text, Text, Text) {}                          // PENDING
    static void logPurchaseFailed(const InAppProduct*) {}                                              // PENDING
    static void logLevelStart(Text) {}                                                                 // PENDING
    static void sendItemRemovedEvent(int, const Value& = {}) {}                                        // PENDING
    static std::string nameFromPrizeForEvent(const Ref<msg::Prize>&) { return ""; }                    // PENDING
};

} // namespace game_lib
