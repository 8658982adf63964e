// A long, animated powerup that clears cards while the level goes on.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class MegaPowerupBase : public Object {
public:
    explicit MegaPowerupBase(std::string name = "Mega Powerup Base") : _name(std::move(name)) {}

    const std::string& getName() const { return _name; }

    virtual void activate() {}
    // `scale` is a factor on its strength.
    virtual void start(double /*scale*/, Completion<> /*onEnded*/ = {}, bool /*preview*/ = false) {}
    virtual void endPreview() { previewing = false; }
    // Ends it early, with its exit.
    virtual void stop() {}
    // Afterwards nothing of it shows or acts.
    virtual void cleanup() {}

    bool previewing = false;
    Completion<> onComplete;

protected:
    // Has the driver release this mega, and calls back.
    void release();

private:
    std::string _name;
};

// A type of mega that does nothing.
class LuckyShot : public MegaPowerupBase {
public:
    LuckyShot() : MegaPowerupBase("Lucky Shot") {}

    void activate() override;
    void start(double, Completion<> onEnded = {}, bool = false) override { onComplete = std::move(onEnded); }
};

} // namespace game_lib
