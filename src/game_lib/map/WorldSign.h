// The sign that rises out of the map's footer. It names the shown world, and a tap on it opens the world picker.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "quelmar/QuelTextRendered.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

class Map;

class WorldSign : public QuelElementContainer {
public:
    static constexpr double AUTO_HIDE_TIME = 5;
    // In percent of the scroll range.
    static constexpr double SHOW_HIDE_THRESHHOLD = 95;
    // Times the map's scale, how far above the footer it stands when up.
    static constexpr double RISE = 60;

    explicit WorldSign(double mapScale);

    void update(const Map& map);
    void onScrollUpdate(double percentage);
    // Both are ignored during a slide.
    void flyIn(bool silent = false);
    void flyOut();
    void hide();
    bool isUp() const { return !_hidden; }
    // Takes no more taps or slides, and frees the board's picture.
    void cleanup();

private:
    void place(const std::string& mapType);
    void slideTo(double y, const Easing& curve, const Callback<>& onDone);
    void onUp();
    void onDown();
    void onClick();

    Ref<QuelTextRendered> _worldNum;
    Ref<QuelTextRendered> _starsNeeded;
    Ref<QuelImage> _signImage;
    Ref<QuelImage> _starImage;
    double _mapScale;
    Point _signScale{1, 1};
    Ref<GenericEaser> slide;
    bool _hidden = true;
    bool _flyOutQueued = false;
    bool _silent = false;
};

} // namespace game_lib
