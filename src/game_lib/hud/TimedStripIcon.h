// A footer icon with rays behind it and a countdown.
#pragma once

#include "game_lib/hud/InstancedStripIcon.h"

namespace quelmar {
class QuelTextRendered;
} // namespace quelmar

namespace game_lib {

class TimedStripIcon : public InstancedStripIcon {
public:
    TimedStripIcon(std::string frame, Callback<> onTap);

    // Gives the seconds left. Without it the countdown stays as drawn.
    int (*timeSource)() = nullptr;
    Callback<> onExpired;
    bool localisedTime = false;

    virtual void startTimer();
    virtual void stopTimer();
    void setTimeLeft(int seconds);

protected:
    void hideComponents(Clip& clip) override;
    void generateComponents(Clip& clip) override;

private:
    void update();

    Ref<QuelTextRendered> countdown;
};

// A fuse burns on it while its timer runs.
class TimedPerkStripIcon : public TimedStripIcon {
public:
    using TimedStripIcon::TimedStripIcon;

    void startTimer() override;
    void stopTimer() override;

private:
    void hideComponents(Clip& clip) override;
    void generateComponents(Clip& clip) override;

    Ref<DisplayObject> sparkSlot;
    Ref<QuelElement> fuse;
};

} // namespace game_lib
