// The base of the looping effects that a powerup's preview runs on a card.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElement.h"
#include "zqf/UpdateEvent.h"

namespace game_lib {

class EffectBase : public Object {
public:
    explicit EffectBase(QuelElement* element) : Obj(element) {}

    // Ends the effect at once.
    virtual void onDone() {}
    // Asks the effect to end at its next natural break.
    virtual void stop() {}

    Ref<QuelElement> Obj;
    bool Done = false;

protected:
    virtual void onFrameUpdate(const UpdateEvent&) {}
};

} // namespace game_lib
