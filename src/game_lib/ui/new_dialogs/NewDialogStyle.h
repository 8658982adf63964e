// Which background a dialog stands on, and which of its standard parts show.
#pragma once

#include "game_lib/effects/NewRayEffectStyle.h"
#include "runtime/display/Clip.h"

namespace game_lib {

struct NewDialogStyle {
    enum FrameStyle {
        LARGE_DIALOG_FRAME,
        MEDIUM_DIALOG_FRAME,
        SMALL_DIALOG_FRAME,
        LARGE_SCROLL_FRAME,
        MEDIUM_SCROLL_FRAME,
        SMALL_SCROLL_FRAME,
        LARGE_LEGACY_DIALOG_FRAME,
        LARGE_LEGACY_SCROLL_FRAME,
        TUTORIAL_DROPDOWN_FRAME,
        STORE_TUTORIAL_FRAME,
    };

    // Small popups without a close button.
    static const NewDialogStyle Popup_1;
    static const NewDialogStyle Popup_No_Lights_1;
    static const NewDialogStyle Legacy_Popup;

    // From the template's record "dialogStyle_" + the frame's label or number, else "dialogStyle".
    static NewDialogStyle createDialogStyleFromClip(std::string_view templateName, const Frame& frame = 1);

    int dialogFrameStyle = MEDIUM_DIALOG_FRAME;
    Frame backgroundFrameNumber = 1;
    std::optional<Frame> backgroundFrameNumberWide{};
    bool showBorderLights = true;
    bool showInfoButton = true;
    bool showCloseButton = false;
    bool darkenBehindDialog = false;
    // Off for a popup.
    bool closeOpenDialogs = true;
    bool showRedTrim = true;
    bool showTitle = true;
    // A sibling shares the blurred backdrop of the dialog beside it.
    bool isSibling = false;
    // Upwards, and to the right, from the middle of the screen.
    int verticalOffset = 0;
    int horizontalOffset = 0;
    std::optional<Frame> scrollbarStyle{};
    std::optional<NewRayEffectStyle> dialogEffectStyle{};
};

} // namespace game_lib
