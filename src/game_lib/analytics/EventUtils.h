// Analytics events.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class GameBoard;
class LevelDescriptor;

class EventUtils {
public:
    using Text = const std::string&;

    // Name, value, level, category, subcategory, label and data.
    static void customEvent(Text, double, Text, Text = {}, Text = {}, Text = {}, const Value& = {}) {} // PENDING
    static void sendSessionStartEvent() {}                                                             // PENDING
    static void sendMailListEvent(Text /*subcategory*/, Text /*label*/) {}                             // PENDING
    static Value buildGamePlayRollUp(const Ref<GameBoard>&, const Value& extra = {}) { return extra; } // PENDING
    static Ref<LevelDescriptor> getCurrentLevelDescriptor() { return nullptr; }                        // PENDING
    static std::string getCurrentLevelID() { return "0"; }                                             // PENDING
    static std::string powerupNameToEventName(Text name) { return name; }                              // PENDING
};

} // namespace game_lib
