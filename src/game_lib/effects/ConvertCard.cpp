/*
 * Runs a card's conversion as a chain of timed steps, each setting off the next: bounce, burst,
 * reveal, then a wipe that ends in finish. The card takes its new value in reveal, and a copy of
 * the old face laid over it is then masked away. Running conversions sit in one static list, which
 * the static functions use to find, stop or drop them. Because a conversion can end at any step,
 * release has to cope with whatever is pending at that moment.
 */
#include "game_lib/effects/ConvertCard.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/effects/Burst.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

namespace {

constexpr double BOUNCE_SCALE = 1.25;
constexpr double BOUNCE_TIME = 0.4;
constexpr double BURST_SCALE = 0.7;
constexpr double BURST_TIME = 0.4;
constexpr double REVEAL_DELAY = 0.2;
constexpr uint32_t OLD_FACE_TINT = 0xCCCCCC;
constexpr double WIPED_MASK_SCALE = 0.01;
constexpr double SPARKLE_LAG = 3;

} // namespace

Ref<ConvertCard> ConvertCard::convertCard(GameCard* card, int toValue, int toSuit, bool flip, double convertTime,
                                          double delay, Completion<> onComplete) {
    const auto conversion = make<ConvertCard>(card, toValue, toSuit, flip, convertTime, std::move(onComplete));
    CardConversions.push_back(conversion);
    TimeMan::callAfter(method(conversion, &ConvertCard::bounce), delay);
    return conversion;
}

void ConvertCard::stopConvert(GameCard* card, bool complete) {
    if (const Ref<ConvertCard> conversion = conversionOf(card))
        conversion->stop(complete);
}

void ConvertCard::stopAll(bool complete) {
    // The loop ends only because stopping a conversion takes it off the list. A conversion started
    // by a completion joins the list and is stopped as well.
    while (!CardConversions.empty())
        CardConversions.back()->stop(complete);
}

void ConvertCard::reset() {
    // The list is emptied before the first release, and release never touches OnComplete, so
    // nobody is called back.
    for (const Ref<ConvertCard>& conversion : std::exchange(CardConversions, {}))
        conversion->release();
}

Ref<ConvertCard> ConvertCard::conversionOf(const GameCard* card) {
    for (const Ref<ConvertCard>& conversion : CardConversions)
        if (conversion->Card == card)
            return conversion;
    return nullptr;
}

ConvertCard::ConvertCard(GameCard* card, int toValue, int toSuit, bool flip, double convertTime,
                         Completion<> onComplete)
    : Card(card), ToValue(toValue), ToSuit(toSuit), Flip(flip), ConvertTime(convertTime),
      OnComplete(std::move(onComplete)) {}

void ConvertCard::bounce() {
    // Kept so that a stop in mid-bounce can put the card back to its own size.
    scaleAtRest = {Card->scaleX(), Card->scaleY()};
    BounceAnim = GenericEaser::scaleBounce(Card, BOUNCE_SCALE, BOUNCE_TIME, method(this, &ConvertCard::burst));
}

void ConvertCard::burst() {
    // From here on an empty BounceAnim tells stop that the card is back at rest and its scale
    // needs no repair.
    BounceAnim.reset();
    SoundEffect = SoundEffects::play("critterCardReveal");
    if (const Ref<GameBoard> board = GameRoot::currentBoard())
        emitBurst(board->CardEffects, Particles::BombConfig, Card->position(), BURST_TIME, Particles::BombTexture)
            ->setScale(BURST_SCALE);
    TimeMan::callAfter(method(this, &ConvertCard::reveal), REVEAL_DELAY);
}

void ConvertCard::reveal() {
    // The texture has to be fetched before the card is turned or given its new value, since it is
    // the old face that gets wiped. Without one there is nothing to wipe, and the conversion
    // finishes at once.
    const Ref<QuelTexture> face = Card->cardImage()->texture();
    if (Flip)
        Card->Facedown = false;
    Card->setValue(ToValue, ToSuit);
    if (face)
        wipeAway(face);
    else
        finish();
}

void ConvertCard::wipeAway(const Ref<QuelTexture>& face) {
    const Point corner{-face->Width() / 2, -face->Height() / 2};
    const Ref<QuelTexture>& square = Textures::SquareMask;
    // The mask is stretched to cover the face exactly: a face 120 wide over a square 40 wide gives
    // a horizontal scale of 3.
    const auto mask =
        Card->addImage(square, corner.x, corner.y, face->Width() / square->Width(), face->Height() / square->Height());
    mask->visible = false;
    oldFace = Card->addImage(face, corner.x, corner.y);
    oldFace->setTintMult(OLD_FACE_TINT);
    oldFace->setMask(mask);
    SparkleParticles = Card->addChild(make<QuelEmitter>(Particles::DefuseSparkleConfig));
    SparkleParticles->setY(SPARKLE_LAG - corner.y);
    SparkleParticles->start();

    // The sparkles share the mask's duration and easing, so they keep to its rising lower edge.
    // For a face 160 high, corner.y is -80 and they travel from 83 to -77, 3 units below that
    // edge.
    ParticleAnim = GenericEaser::ease(SparkleParticles, ConvertTime, GenericEaser::POWERIN)
                       ->addProp("y", SPARKLE_LAG - corner.y, SPARKLE_LAG + corner.y);
    MaskAnim = GenericEaser::scaleTo(mask, mask->scaleX(), WIPED_MASK_SCALE, ConvertTime, GenericEaser::POWERIN,
                                     method(this, &ConvertCard::finish), true);
}

void ConvertCard::stop(bool complete) {
    SoundEffects::stop(SoundEffect);
    // Once the wipe runs, the card already has its new value, so `complete` no longer matters and
    // the ending is left to the tween, whose callback is finish.
    if (MaskAnim)
        return MaskAnim->stop();
    if (BounceAnim)
        Card->setScale(scaleAtRest.x, scaleAtRest.y);
    if (complete)
        Card->setValue(ToValue, ToSuit);
    finish();
}

// The completion may start or stop conversions, so this one leaves the list first.
void ConvertCard::finish() {
    Util::arrayRemove(CardConversions, this);
    release();
    OnComplete.finish();
}

void ConvertCard::release() {
    TimeMan::cancelCall(method(this, &ConvertCard::bounce));
    TimeMan::cancelCall(method(this, &ConvertCard::reveal));
    // Ending a tween here must not run its callback, or finish would be entered again from within
    // itself.
    for (const Ref<GenericEaser>& tween : {BounceAnim, MaskAnim, ParticleAnim})
        if (tween)
            tween->terminate();
    if (SparkleParticles)
        SparkleParticles->stop();
    Card->removeChild(oldFace);
}

} // namespace game_lib
