// A sticker that has been won: it pops out, waits for a tap, and flies into the strip of its set.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "vux/messages/Collections.h"

namespace zqf {
class GenericEaser;
}

namespace game_lib {

class BezierTranslate;
class NewGlowAnimation;

class CollectionGoober : public QuelElementContainer {
public:
    // The humps shape its two paths.
    CollectionGoober(const Ref<msg::CollectionItem>& item, Point spawn, Point target, Point hump1, Point hump2);

    bool isQueued = false;
    // Its count has been taken down on a strip, to be raised again by the landing.
    bool notified = false;

    // None after `cleanup`.
    const Ref<msg::CollectionItem>& item() const { return item_; }
    int itemId() const { return item_ ? item_->id() : 0; }
    int collectionId() const { return item_ ? item_->collectionId() : -1; }
    bool textureLoaded() const { return bool(icon); }

    void show(double delay = 0, double scale = 1);
    // At once, and without taking taps.
    void setVisible(double scale);
    void setDimmed(bool dimmed);
    void animateIconToDropDown(Point landing, Completion<> callback);
    void cleanup();

private:
    double restScale() const;
    void popOut();
    void onClick();
    void stopTweens();

    Ref<msg::CollectionItem> item_;
    Point target, hump1, hump2;
    double scaleModifier = 1;
    Ref<NewGlowAnimation> icon;
    Ref<BezierTranslate> move;
    Ref<GenericEaser> scaling;
};

} // namespace game_lib
