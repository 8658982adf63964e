// A premium item as a loose card, with its origin at its centre. It can be turned face up once, and can glow.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "vux/messages/Forward.h"

namespace zqf {
class GenericEaser;
}
namespace quelmar {
class QuelEmitter;
}

namespace game_lib {

class PowerupCard : public QuelElementContainer {
public:
    static constexpr double PULSE_TIME = 1.2;

    // The unscaled face, under the player's card back when it is face down.
    static Ref<QuelElementContainer> buildImage(int itemId, bool faceDown);
    static void flipImage(QuelElementContainer& image);

    explicit PowerupCard(const Ref<msg::PremiumItem>& item, bool tutorial = false, bool faceDown = false);
    void cleanup();

    // Turn the card before it glows.
    void flipFaceUp() { flipImage(*ImageContainer); }
    void startGlow();
    void stopGlow();

    const Ref<msg::PremiumItem>& item() const { return Item; }
    int itemID() const;
    bool tutorial() const { return Tutorial; }
    double cardWidth() const { return CardWidth; }
    double cardHeight() const { return CardHeight; }

private:
    Ref<msg::PremiumItem> Item;
    bool Tutorial;
    Ref<QuelElementContainer> ImageContainer;
    Ref<QuelEmitter> FreeItemParticles;
    Ref<GenericEaser> FreeItemPulse;
    double CardWidth = 0;
    double CardHeight = 0;
};

} // namespace game_lib
