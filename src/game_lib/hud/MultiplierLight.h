// A lamp that glows while a score multiplier is in force.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class MultiplierLight : public QuelElementContainer {
public:
    explicit MultiplierLight(const std::string& texturePrefix);

    void activate(bool on);
    bool isOn() const { return _isOn; }

private:
    void glowOnce();

    bool _isOn = false;
    Ref<QuelImage> glow;
    Ref<GenericEaser> _fadeAnim;
    Ref<GenericEaser> glowAnim;
};

} // namespace game_lib
