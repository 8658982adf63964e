/*
 * Builds perk and buff records like those a server sends, taking what they do from the game's own
 * table or the current player.
 */
#include "rig/Perks.h"

#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "game_lib/player/PlayerItems.h"
#include "vux/messages/Perks.h"
#include "vux/messages/Player.h"

namespace rig {

using namespace game_lib;

Ref<msg::ActivePerk> activePerk(int id, int likeBuff, double seconds) {
    // The table must hold likeBuff, since its entry is read without a check.
    const auto model = BuffDefHandler::getBuff(likeBuff);
    const auto record = make<msg::ActivePerk>();
    record->setPerk(make<msg::PerkBuff>());
    record->perk()->setId(id);
    record->perk()->setType(model->type());
    record->perk()->setValue(model->value());
    record->perk()->setRestriction(model->restriction());
    record->perk()->setStackable(model->stackable());
    // The record counts in milliseconds, so 2.5 seconds become 2500.
    record->setTimeRemaining(seconds * 1000);
    return record;
}

void startBuff(int id, double seconds) {
    const auto buff = make<msg::ActiveBuff>();
    buff->setId(id);
    buff->setTimeRemaining(seconds * 1000);
    const auto info = make<msg::PlayerInfo>();
    // The update brings a whole player record, so the present coins and lives are copied in to
    // stay unchanged.
    info->setCoins(PlayerItems::getTokens());
    info->setLives(PlayerItems::getLives());
    info->setActiveBuffs({buff});
    PlayerItems::updateFromPlayerInfo(info);
}

} // namespace rig
