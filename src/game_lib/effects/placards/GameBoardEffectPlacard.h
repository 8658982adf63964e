// A title that waits its turn in the top bar's queue, drops in from above the board, and leaves upwards.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "zqf/easing/GenericEaser.h"

#include <memory>

namespace game_lib {

class GameBoardEffectPlacard : public QuelElementContainer {
public:
    static constexpr double SHOW_TIME = 0.5;
    static constexpr double HIDE_TIME = 0.3;
    static constexpr double PlacardOnScreenTime = 1.5;

    explicit GameBoardEffectPlacard(const Ref<QuelTexture>& texture);

    virtual void queue();
    void deQueue() { QueueID.remove(); }
    virtual void show();
    virtual void hide(bool forceHide = false);
    bool isShowing() const { return _isShowing; }

protected:
    // A place in the queue. The queue reuses ids and drops waiting messages without a word, so an id is trusted only
    // while the queue still holds the token that went in with it.
    struct QueueEntry {
        int id = -1;
        std::weak_ptr<void> token;

        bool exists() const { return id >= 0 && !token.expired(); }
        void remove();
    };

    // May show the placard before it returns.
    QueueEntry addToQueue();
    // A placard that the queue refused is shown and hidden at once, so that what it hands on to the HUD still arrives.
    virtual void checkBypassDisplay();

    Ref<QuelTexture> _texture;
    Ref<QuelImage> _placardImage;
    QueueEntry QueueID;

private:
    void slide(double fromY, double toY, double seconds, const Easing& curve, bool remove);

    bool _isShowing = false;
    Ref<GenericEaser> _anim;
};

} // namespace game_lib
