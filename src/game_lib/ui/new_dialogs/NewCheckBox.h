// A toggle with a tick and an optional caption. It starts ticked.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace quelmar {
class QuelRect;
class QuelTextRendered;
} // namespace quelmar

namespace game_lib {

class NewCheckBox : public QuelElementContainer {
public:
    // The template holds "inst_checkBackground", "inst_checkMark" and the field "inst_checkCaption".
    explicit NewCheckBox(std::string_view templateName, std::string_view caption = {});

    // Gets the new state after a tap.
    void setCallbackFunction(Callback<bool> callback) { _callbackFunction = std::move(callback); }
    void setCaption(std::string_view text);
    void setShowCaption(bool show);
    // An aid for laying out templates.
    void setShowTapBounds(bool show);
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }
    // A box that was turned off reads as on until its tick has faded.
    bool isChecked() const { return _checkMark->visible; }
    void setChecked(bool on);
    void cleanup();

private:
    void addTapArea();
    void setEnabled(bool enabled);
    void onTap();

    Ref<QuelImage> _background;
    Ref<QuelImage> _checkMark;
    Ref<QuelTextRendered> _caption;
    Ref<QuelRect> _checkTapArea;
    Callback<bool> _callbackFunction;
    double _checkStartScale = 1;
    bool _checkIsAnimating = false;
};

} // namespace game_lib
