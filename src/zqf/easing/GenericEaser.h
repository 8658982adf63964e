// Tweens: they move numeric properties of an element or display object along a curve, one step each frame.
//
//     GenericEaser::translateTo(card, x, y, 0.3, GenericEaser::DEACCEL, method(this, &Board::onLanded));
//     GenericEaser::ease(glow, 0.5, GenericEaser::WAVE)->addProp("alpha", 0, 1)->Repeat = true;
//
// A tween starts at once and needs no owner. It keeps its target and that of its done function alive only while it
// runs, so either may hold it. It stops by itself when its target is not on the stage.
#pragma once

#include "zqf/Prelude.h"
#include "zqf/easing/Curves.h"

namespace zqf {

class GenericEaserStepProp;
class UpdateEvent;

class GenericEaser : public Object {
public:
    static const Easing LINEAR, ACCEL, DEACCEL, ACCELDEACCEL;
    static const Easing POWERIN, POWEROUT, POWERINOUT, SINE;
    static const Easing BACK, BACKIN, BACKOUT, ELASTIC, BOUNCE;
    static const Easing WAVE, CUBEWAVE;

    // With `realPass` the tween goes on while the game is paused.
    GenericEaser(Tweenable* target, double seconds, Easing curve = {}, Callback<> done = {}, bool remove = false,
                 bool realPass = false);

    // A tween without properties, for addProp.
    static Ref<GenericEaser> ease(Tweenable* target, double seconds, Easing curve = {}, Callback<> done = {},
                                  bool remove = false);
    static Ref<GenericEaser> translateTo(Tweenable* target, double x, double y, double seconds, Easing curve = {},
                                         Callback<> done = {}, bool remove = false);
    static Ref<GenericEaser> translate(Tweenable* target, double fromX, double fromY, double toX, double toY,
                                       double seconds, Easing curve = {}, Callback<> done = {}, bool remove = false);
    static Ref<GenericEaser> fadeIn(Tweenable* target, double seconds, double alpha = 1, Callback<> done = {});
    static Ref<GenericEaser> fadeOut(Tweenable* target, double seconds, Callback<> done = {}, bool remove = false);
    static Ref<GenericEaser> scaleTo(Tweenable* target, double scaleX, double scaleY, double seconds, Easing curve = {},
                                     Callback<> done = {}, bool remove = false);
    static Ref<GenericEaser> rotateTo(Tweenable* target, double degrees, double seconds, Easing curve = {},
                                      Callback<> done = {}, bool remove = false);
    static Ref<GenericEaserStepProp> stepProp(Tweenable* target, std::string_view name, std::vector<double> values,
                                              std::vector<double> stepSeconds, Easing curve = {}, Callback<> done = {});
    static Ref<GenericEaserStepProp> scaleBounce(Tweenable* target, double scale = 1.1, double seconds = 0.4,
                                                 Callback<> done = {});
    static Ref<GenericEaserStepProp> wiggle(Tweenable* target, double degrees = 12, double seconds = 0.3,
                                            Callback<> done = {});

    // Writes the start value at once. Throws when the target has no such property.
    virtual Ref<GenericEaser> addProp(std::string_view name, double start, double end);
    // Turns the shorter way round.
    Ref<GenericEaser> addRotation(double from, double to);

    // Jumps to the end and calls the done function, even if the tween has ended before.
    void stop();
    // Leaves the properties where they are.
    void terminate(bool callDone = false);
    void restart();
    void reverse();
    void pause();
    void resume();

    Tweenable* object() const { return target; }
    bool timemanRealtime() const { return realPass; }
    void setTimemanRealtime(bool on);

    double Time;
    // Takes the target from its parent at the end.
    bool Remove;
    // Ends on the start values.
    bool Reset = false;
    bool Repeat = false;
    // Advances by measured time in place of the fixed step.
    bool ActualTime = false;

protected:
    virtual void ended() { callDone(); }
    void callDone() const;
    void setRange(std::string_view name, double start, double end);
    // Runs the property from where it is now.
    void aimAt(std::string_view name, double end);

private:
    struct Property {
        TweenProperty access;
        double start;
        double end;
    };
    class Run;

    static TweenProperty findProperty(Tweenable* target, std::string_view name);
    static double valueOf(Tweenable* target, std::string_view name);
    bool isUnfinished() const { return elapsed < Time || Repeat; }
    void listen();
    void stopListening();
    void step(const UpdateEvent& event);

    Weak<Tweenable> target;
    Easing curve;
    Callback<> onDone;
    std::vector<Property> properties;
    Weak<Run> run;
    double elapsed = 0;
    bool realPass;
};

// Moves properties through a list of values, with a length for each step. Ending a step starts the next.
class GenericEaserStepProp : public GenericEaser {
public:
    GenericEaserStepProp(Tweenable* target, std::string_view name, std::vector<double> values,
                         std::vector<double> stepSeconds, Easing curve = {}, Callback<> onComplete = {},
                         bool removeAfterLastStep = false, bool realPass = false);

    Ref<GenericEaserStepProp> addStepProp(std::string_view name, std::vector<double> values, bool restartNow = true);
    // The steps alternate between the two values.
    Ref<GenericEaser> addProp(std::string_view name, double first, double second) override;

    bool RemoveAfterLastStep;

private:
    struct Track {
        std::string name;
        std::vector<double> values;
    };

    void ended() override { startNextStep(); }
    void startNextStep();

    std::vector<Track> tracks;
    std::vector<double> stepTimes;
    size_t nextStep = 0;
};

} // namespace zqf
