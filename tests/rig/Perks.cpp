#include "rig/Perks.h"

#include "game_lib/perksbuffs/BuffDefHandler.h"
#include "vux/messages/Perks.h"

namespace rig {

using namespace game_lib;

Ref<msg::ActivePerk> activePerk(int id, int likeBuff, double seconds) {
    const auto model = BuffDefHandler::getBuff(likeBuff);
    const auto record = make<msg::ActivePerk>();
    record->setPerk(make<msg::PerkBuff>());
    record->perk()->setId(id);
    record->perk()->setType(model->type());
    record->perk()->setValue(model->value());
    record->perk()->setRestriction(model->restriction());
    record->perk()->setStackable(model->stackable());
    record->setTimeRemaining(seconds * 1000);
    return record;
}

} // namespace rig
