// The player's picture in its holder. It marks the player's pin on the map, and the current world in the picker.
#pragma once

#include "game_lib/map/AvatarHolder.h"

namespace game_lib {

class PlayerAvatar : public AvatarHolder {
public:
    static constexpr int PIC_SIZE = 50;

    // Its pivot is the middle of the frame, or else the top left corner.
    explicit PlayerAvatar(bool centred);

    void updatePic();
    // The tap area only keeps presses from what lies beneath.
    void setClickTargetOffset(int x, int y) { _clickTarget->setPosition(x, y); }
    // The avatar squashes to nothing, and springs up again. Both call back on a later frame.
    void startMove(Completion<> onDone = {});
    void endMove(Completion<> onDone = {});

private:
    void playMotion(std::string_view motionName, Completion<> onEnd);

    std::string _picURL;
    Ref<QuelElement> _clickTarget;
};

} // namespace game_lib
