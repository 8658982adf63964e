/*
 * Keeps the one current mega powerup and passes calls on to it. Setting a type creates the object,
 * and starting it is a separate step, which preview does at once and a purchase leaves to others.
 * Most calls do nothing while no powerup is set.
 */
#include "game_lib/premiumPowerups/MegaPowerup.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/premiumPowerups/WildRun.h"
#include "game_lib/premiumPowerups/ZereduRampage.h"
#include "quelmar/QuelTextureAtlas.h"

namespace game_lib {

void MegaPowerup::setType(const Type& type) {
    _type = type;
    if (type == TYPE_NONE)
        _powerup = nullptr;
    else if (type == TYPE_WILD_RUN)
        _powerup = make<WildRun>();
    else if (type == TYPE_ZEREDU_RAMPAGE)
        _powerup = make<ZereduRampage>();
    else if (type == TYPE_LUCKY_SHOT)
        _powerup = make<LuckyShot>();
    // Counted when the type is set, so a preview counts too.
    if (usesMegaMeter(type))
        ++_numMegasActivated;
}

void MegaPowerup::start(double scale, Completion<> onComplete, bool preview) {
    if (_powerup)
        _powerup->start(scale, std::move(onComplete), preview);
}

void MegaPowerup::preview(const Type& type, double scale) {
    // The old powerup is cleaned up before setType replaces it.
    if (_powerup)
        cleanupCurrent();
    setType(type);
    start(scale, {}, true);
}

void MegaPowerup::endPreview(bool commit, Completion<> onComplete) {
    if (!_powerup)
        return;
    // Set before the powerup is told to finish, so that it is in place whenever that happens. An
    // empty callback leaves the present one.
    if (onComplete)
        _powerup->onComplete = std::move(onComplete);
    if (commit)
        _powerup->endPreview();
    else
        _powerup->stop();
}

void MegaPowerup::activate() {
    if (_powerup)
        _powerup->activate();
}

void MegaPowerup::stopCurrent() {
    if (_powerup)
        _powerup->stop();
}

// Drops the powerup at once, whereas stopCurrent only tells it to stop and keeps it.
void MegaPowerup::cleanupCurrent() {
    if (_powerup)
        _powerup->cleanup();
    _powerup = nullptr;
    _currentlyActive = nullptr;
    _type.reset();
}

std::string MegaPowerup::purchaseRandomPowerup() {
    _currentPurchase = _powerUpRotation[_currentRotationIndex];
    // Takes the entries in turn and wraps round: with three, the index goes 0, 1, 2, 0. The
    // rotation must not be empty.
    _currentRotationIndex = (_currentRotationIndex + 1) % _powerUpRotation.size();
    setType(_currentPurchase);
    return *_currentPurchase;
}

// Null for a type that has no card of its own.
Ref<QuelTexture> MegaPowerup::getCardTexture(const Type& type) {
    if (usesMegaMeter(type))
        return Textures::Cards->getTexture("card_fire");
    return type == TYPE_LUCKY_SHOT ? Textures::Cards->getTexture("card_luckyShot") : nullptr;
}

} // namespace game_lib
