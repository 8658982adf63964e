/*
 * Draws a premium item as a card and handles its one turn and its glow. The picture is a stack
 * inside ImageContainer: the face first, the back over it when face down, and the glow and
 * sparkles on top once started. Turning and glowing both work on that stack, so their order
 * matters.
 */
#include "game_lib/storefront/PowerupCard.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/root/Platform.h"
#include "game_lib/storefront/StoreMotion.h"
#include "quelmar/QuelEmitter.h"
#include "vux/messages/Store.h"

namespace game_lib {

using namespace store_motion;

Ref<QuelElementContainer> PowerupCard::buildImage(int itemId, bool faceDown) {
    const auto image = make<QuelElementContainer>();
    const auto face = image->addChild(make<QuelElementContainer>());
    addCentred(*face, Textures::getPremiumItemIconLargeTexture(itemId));
    addCentred(*face, Textures::Cards->getTexture("CardBorder"));
    face->visible = !faceDown;
    if (faceDown)
        addCentred(*image, CardImages::CardBackTexture);
    image->setScale(Platform::current->cardPDAdjust());
    return image;
}

void PowerupCard::flipImage(QuelElementContainer& image) {
    // A lone child means that the face is already up. Otherwise the topmost child is taken for the
    // back, so a glow added before the turn would be removed in its place.
    if (image.numChildren() <= 1)
        return;
    image.removeChildAt(image.numChildren() - 1);
    image.getChildAt(0)->visible = true;
}

PowerupCard::PowerupCard(const Ref<msg::PremiumItem>& item, bool tutorial, bool faceDown)
    : Item(item), Tutorial(tutorial), ImageContainer(addChild(buildImage(item->itemId(), faceDown))) {
    interactive = false;
    auto picture = Textures::getPremiumItemIconLargeTexture(itemID());
    // An item without an icon is measured by its border, so the size is still usable. A picture
    // 200 wide at scale 0.5 gives a CardWidth of 100.
    if (!picture)
        picture = Textures::Cards->getTexture("CardBorder");
    CardWidth = picture->Width() * ImageContainer->scaleX();
    CardHeight = picture->Height() * ImageContainer->scaleY();
}

void PowerupCard::cleanup() {
    stopGlow();
    removeFromParent();
}

int PowerupCard::itemID() const {
    return Item->itemId();
}

void PowerupCard::startGlow() {
    const auto glow = addCentred(*ImageContainer, Textures::Cards->getTexture("CardGlow"));
    glow->interactive = false;
    FreeItemPulse = pulse(glow, PULSE_TIME);
    FreeItemParticles = ImageContainer->addChild(make<QuelEmitter>(Particles::JokerWildConfig));
    FreeItemParticles->setY(-CardHeight / 2);
    FreeItemParticles->start();
}

void PowerupCard::stopGlow() {
    // The exchange empties the field before the stop, so a second call finds no emitter to stop.
    if (const auto sparkles = std::exchange(FreeItemParticles, nullptr))
        sparkles->stop();
    end(FreeItemPulse);
}

} // namespace game_lib
