// The merge game's two dispatchers, of calls for every frame and of calls at an interval. Each keeps its callbacks'
// targets alive, and listens to the display's frames only while it has any.
#pragma once

#include "game_lib/Prelude.h"
#include "runtime/display/Sprite.h"

namespace minimerge {

class FrameDispatcher : public Object {
public:
    void remove(const Callback<>& listener);
    void pause();
    void resume();
    bool isRunning() const { return frameSource->hasEventListener(Event::ENTER_FRAME); }

protected:
    struct TimeModel {
        Completion<> callBack;
        int delay = 0;
        int repeatCount = 0;
        std::int64_t offset = 0; // milliseconds gathered and not yet spent on calls
        std::int64_t currentTime = 0;
        int currentCount = 0;
        bool isRemoved = false;
    };

    // A callback that is already there stays as it is.
    void enrol(TimeModel record);
    virtual void serve(TimeModel& record) = 0;

private:
    void onFrame();

    Ref<Sprite> frameSource = make<Sprite>();
    std::vector<std::shared_ptr<TimeModel>> records;
};

class EnterFrameManager : public FrameDispatcher {
public:
    static EnterFrameManager& instance();

    void add(const Callback<>& listener) { enrol({listener}); }

private:
    void serve(TimeModel& record) override { record.callBack(); }
};

class TimerManager : public FrameDispatcher {
public:
    static TimerManager& instance();

    // A late frame makes several calls. A repeat count of 0 or less means no limit.
    void add(const Callback<>& callback, int delayMs, int repeatCount = -1);

private:
    void serve(TimeModel& record) override;
};

} // namespace minimerge
