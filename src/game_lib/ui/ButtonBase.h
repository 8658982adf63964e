// A tappable picture with an optional label. A press sounds and pulses, and calls back 0.2 s later in real time.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

struct ButtonOptions {
    Ref<QuelTextRendered> label{};
    bool disableOnClick = false;
    bool hover = true;
    Point backgroundOffset{};
    Point labelOffset{};
    // Acts on release, and only if the button has not moved since the press: for buttons in scrolling lists.
    bool clickOnRelease = false;
};

// Its position is the middle of its background's top edge.
class ButtonBase : public QuelElementContainer {
public:
    explicit ButtonBase(const Ref<QuelImage>& background, Listener onClick = {}, const ButtonOptions& options = {});

    // It may leave out the event, whose `currentTarget` is the hit element.
    Listener onClick;
    // A press leaves the button grey and inert until `enable`.
    bool disableOnClick;

    QuelImage* background() const { return _bg; }
    QuelTextRendered* label() const;
    // The element whose pointer events count as presses: the button itself at first.
    virtual void setHit(QuelElement* element);
    void expandHitArea(double factor = 2);

    double width() const;
    double height() const;
    // These stretch the background alone.
    void setWidth(double width);
    void setHeight(double height);
    void scale(double scaleX, double scaleY);

    virtual void enable(bool jump = true);
    virtual void disable();
    // Ends the input for good. The owner removes the button and frees the textures that it passed in.
    virtual void cleanup();

protected:
    virtual void centerText();
    virtual void onClickButton(MouseEvent& event);
    virtual void onClickButtonUp(MouseEvent& event);

    Ref<QuelImage> _bg;
    Ref<QuelTextRendered> _label;

private:
    Point screenPosition() const;
    void tintChildren(uint32_t color);

    Weak<QuelElement> _hit;
    bool _clickOnRelease;
    std::optional<Point> _MouseDown;
};

} // namespace game_lib
