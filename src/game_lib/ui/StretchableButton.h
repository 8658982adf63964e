// The labelled button of the dialogs, drawn from `link_short_btn` at the size of its slot.
#pragma once

#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/new_dialogs/NewDialogElementInfo.h"
#include "runtime/display/InputEvents.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

// As in `{.jump = true, .livesCost = 1}`.
struct StretchableButtonOptions {
    // Hops every few seconds to draw the eye.
    bool jump = false;
    bool keepScrollArt = false;
    // A cost above 0 shows in a socket at the left end.
    int livesCost = 0;
    int ticketsCost = 0;
    bool clickOnRelease = false;
    // The label is a price, with a coin before it.
    bool tokenText = false;
    bool abandonSocket = false;

    bool hasSocket() const { return livesCost > 0 || ticketsCost > 0 || abandonSocket; }
};

// Its position is its middle. Label and costs are fixed: for others, build a new button in the same slot.
class StretchableButton : public ButtonBase {
public:
    StretchableButton(const NewDialogElementInfo& slot, std::string_view label, Listener onClick = {},
                      const StretchableButtonOptions& options = {});

    static std::string getRandomButtonString();

    // A free tag for the creator.
    int bno = 0;
    double startX = 0;
    double startY = 0;

    // The label as it is shown.
    const std::string& text() const { return text_; }
    // Shows the socket as filled, and as waiting again.
    void showIcon() { setSocketFilled(true); }
    void hideIcon() { setSocketFilled(false); }
    // Where an effect lands, in the button's own space: the socket's middle, else the button's.
    Point getTarget() const { return _target; }
    void setStartLocation();
    void jumpButton();

    // By default this also starts the hops.
    void enable(bool jump = true) override;
    void disable() override;
    void cleanup() override;

protected:
    void onClickButtonUp(MouseEvent& event) override;

private:
    struct Art;

    StretchableButton(const Art& art, Listener onClick, const StretchableButtonOptions& options);

    void setSocketFilled(bool filled);
    void scheduleJump();
    void onJumpDone();
    void stopJump();

    std::string text_;
    Point _target;
    Ref<QuelImage> _socketIconUnfilled;
    Ref<QuelImage> _socketIconFilled;
    std::vector<Ref<QuelTexture>> _texturesToDispose;
    bool animatingJiggle = false;
    double restY = 0;
    std::vector<Ref<GenericEaser>> jumpAnimationEasers;
    // A click that came during a hop, held until the landing.
    std::optional<MouseEvent> pendingEvent;
};

} // namespace game_lib
