/*
 * Holds the shared animations for powerups that give one card a new face. A tap releases the card
 * from the preview and straightens it, then the subclass's change decides how to combine the
 * bounce and the wipe. The wipe expects the card to show its new face already, as it lays the old
 * one on top.
 */
#include "game_lib/premiumPowerups/FaceChangePowerup.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "quelmar/QuelEmitter.h"
#include "quelmar/QuelImage.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr uint32_t OLD_FACE_TINT = 0xCCCCCC;
constexpr double WIPED_MASK_SCALE = 0.01;
constexpr double SPARKLE_LAG = 3;

} // namespace

void FaceChangePowerup::usePowerup(GameCard* card) {
    if (!card)
        return end();
    releaseTarget(card);
    card->setRotation(card->getOriginalRotation());
    change(card);
}

// Two swells of 0.15 seconds each, the second smaller; next runs after the second.
void FaceChangePowerup::bounce(const Ref<GameCard>& card, Completion<> next) {
    const auto swell = [card](double scale, const Callback<>& done) {
        GenericEaser::scaleTo(card, scale, scale, bounceTime / 2, GenericEaser::WAVE, done)->Reset = true;
    };
    swell(1.5, closure([swell, next] { swell(1.2, next); }));
}

void FaceChangePowerup::wipe(const Ref<GameCard>& card, const Ref<QuelTexture>& oldFace, double seconds,
                             Completion<> next) {
    // Top left corner relative to the card's middle: a face of 100 by 140 gives -50, -70.
    const Point corner{-oldFace->Width() / 2, -oldFace->Height() / 2};
    const Ref<QuelTexture>& square = Textures::SquareMask;
    // The square is stretched to cover exactly the old face, so at first the whole face shows
    // through the mask.
    const auto mask = card->addImage(square, corner.x, corner.y, oldFace->Width() / square->Width(),
                                     oldFace->Height() / square->Height());
    mask->visible = false;
    const auto outgoing = card->addImage(oldFace, corner.x, corner.y);
    outgoing->setTintMult(OLD_FACE_TINT);
    outgoing->setMask(mask);
    const auto sparkles = card->addChild(make<QuelEmitter>(Particles::DefuseSparkleConfig));
    sparkles->start();

    // The sparkles travel over the same time and easing as the shrinking mask, which keeps them at
    // its moving edge.
    GenericEaser::ease(sparkles, seconds, GenericEaser::POWERIN, method(sparkles, &QuelEmitter::stop))
        ->addProp("y", SPARKLE_LAG - corner.y, SPARKLE_LAG + corner.y);
    const auto onWiped = closure([outgoing, next] {
        outgoing->removeFromParent();
        next();
    });
    GenericEaser::scaleTo(mask, mask->scaleX(), WIPED_MASK_SCALE, seconds, GenericEaser::POWERIN, onWiped, true);
}

} // namespace game_lib
