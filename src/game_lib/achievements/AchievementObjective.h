// What an achievement counts: one of the built-in objectives, or one that the server's settings name.
#pragma once

#include "game_lib/Prelude.h"
#include "vux/messages/Forward.h"

namespace game_lib {

struct AchievementObjective {
    enum BuiltIn {
        STAR = 1,
        POINT,
        CARD,
        POWERUP,
        JOKER,
        DEFUSER,
        SHUFFLE,
        BULLSEYE,
        ANTISPECIAL_CARD,
        FLIPSIDE,
        TAMBLOALIZER,
        ZOVAVEZI,
        SPADE,
        CLUB,
        HEART,
        DIAMOND,
        SPECIAL_CARD,
        ROUGH,
        SAND,
        WATER,
        CRABGRASS,
        COMBO,
        FLAWLESS,
        FIRE,
        FEVER,
        TOURNAMENT,
        DAILY,
        LEVEL,
        WORLD,
        FRIEND,
        SENDLIFE,
        GETLIFE,
        BRAG,
        LIKE,
        AUTH,
        TROPHIES,
        FLAWLESSCARDS,
        FIRECARDS,
        FEVERCARDS,
        CARDBACKS,
        STICKERS,
        STICKERSETS,
        CREDITS,
    };

    // Registers the objectives whose ids are new.
    static void updateObjectives(const std::vector<Ref<msg::AchievementObjectiveMsg>>& list);
    // Null for an unknown one. Objectives last for the whole run.
    static const AchievementObjective* fromValue(int value);
    static const AchievementObjective* fromName(std::string_view name);

    int value;
    std::string name;
};

} // namespace game_lib
