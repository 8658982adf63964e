/*
 * Shows a mode's title with a subtitle and a light, then flies the light to the star meter. `show`
 * restores the parts and books `sendLight`, which `hide` may run sooner. `_multiplierSent` tells
 * `hide` whether the light has already gone. When the flight ends, `onLightArrived` has the
 * board's effects update the HUD's light.
 */
#include "game_lib/effects/placards/GameBoardEffectModePlacard.h"

#include "game_lib/assets/PlacardImages.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/BezierTranslate.h"
#include "game_lib/effects/GameBoardEffects.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HudStarMeter.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/TopBarMessageQueue.h"
#include "zqf/TimeMan.h"

namespace game_lib {

namespace {

constexpr double SUBTITLE_Y = 70;
constexpr double SUBTITLE_FADE_TIME = 0.3;
constexpr double LIGHT_SCALE = 1.2;
constexpr double LIGHT_SWELL = 1.3;
constexpr double FLIGHT_TIME = 0.5;
// All three lights land on the fever multiplier's slot.
constexpr int LANDING_SLOT = 2;

// The subtitle is recognised by the texture object itself, and one that is neither fever nor fire
// gets the flawless light.
const char* lightFor(const Ref<QuelTexture>& subtext) {
    if (subtext == PlacardImages::FeverSubtext)
        return "light_fever0002";
    return subtext == PlacardImages::FireSubtext ? "light_fire0002" : "light_flawless0002";
}

} // namespace

GameBoardEffectModePlacard::GameBoardEffectModePlacard(const Ref<QuelTexture>& title, const Ref<QuelTexture>& subtext)
    : GameBoardEffectPlacard(title) {
    _cardsWorth = addChild(PlacardImages::buildPlacard(subtext));
    _light = addImage(Textures::MiscGame->getTexture(lightFor(subtext)));
    // Moves the subtitle left by half the light's unscaled width, so a light 40 wide shifts it by
    // 20.
    _cardsWorth->setPosition(_cardsWorth->x() - _light->texture()->Width() / 2, SUBTITLE_Y);
}

bool GameBoardEffectModePlacard::isSupersededByFever() const {
    // The fever title never gives way to its own mode. For other titles a current board must
    // exist.
    return _texture != PlacardImages::FeverMode && GameRoot::currentBoard()->feverMode();
}

// When its turn came at once, `show` did not know the entry yet.
void GameBoardEffectModePlacard::queue() {
    GameBoardEffectPlacard::queue();
    // A superseded placard leaves from within `show`, before `QueueID` is assigned, so its
    // `deQueue` found nothing to remove. The entry would otherwise go on holding the turn.
    if (!isShowing() && TopBarMessageQueue::isQueueObjectShowing(QueueID.id))
        deQueue();
}

void GameBoardEffectModePlacard::show() {
    if (isSupersededByFever())
        return deQueue();
    _multiplierSent = false;
    // An earlier `sendLight` faded the subtitle out and moved the light to the layer, so both are
    // put back before the title drops in.
    _cardsWorth->alpha = 1;
    placeLight();
    TimeMan::callAfter(method(this, &GameBoardEffectModePlacard::sendLight), PlacardOnScreenTime);
    GameBoardEffectPlacard::show();
}

void GameBoardEffectModePlacard::hide(bool forceHide) {
    if (!_multiplierSent && !forceHide)
        sendLight();
    GameBoardEffectPlacard::hide();
}

void GameBoardEffectModePlacard::placeLight() {
    const QuelTexture& subtitle = *_cardsWorth->texture();
    // Half the light's size as drawn. A light 100 high takes 60 at scale 1.2, so over a subtitle
    // 50 high at y 70 its y is 70 - 5 - 60 = 5.
    const Point halfLight = Point{_light->texture()->Width(), _light->texture()->Height()} * (LIGHT_SCALE / 2);
    _light->setScale(LIGHT_SCALE);
    _light->setPosition(_cardsWorth->x() + subtitle.Width() / 2,
                        _cardsWorth->y() - 0.1 * subtitle.Height() - halfLight.y);
    _light->visible = true;
    addChild(_light);
}

void GameBoardEffectModePlacard::sendLight() {
    // When `hide` sends the light early the booked call is still waiting, and would send it a
    // second time.
    TimeMan::cancelCall(method(this, &GameBoardEffectModePlacard::sendLight));
    GenericEaser::ease(_cardsWorth, SUBTITLE_FADE_TIME, GenericEaser::LINEAR)->addProp("alpha", _cardsWorth->alpha, 0);
    // Set before the check below, so a light with no board or layer to fly over counts as sent
    // too.
    _multiplierSent = true;
    const Ref<GameBoard> board = GameRoot::currentBoard();
    const Ref<QuelElementContainer> layer = parent();
    if (!board || !layer)
        return;

    // Both ends are worked out in the layer's space, the start while the light's position is still
    // relative to the placard.
    const Point start = position() + _light->position();
    const Point end = layer->globalToLocal(board->NewHUD->starMeter->getBonusPosition(LANDING_SLOT));
    // On the layer the light no longer moves with the placard, which may be sliding away.
    layer->addChild(_light);
    make<BezierTranslate>(_light, start, start + Point{-150, 150}, end + Point{100, 150}, end, FLIGHT_TIME,
                          GenericEaser::ACCELDEACCEL, method(this, &GameBoardEffectModePlacard::onLightArrived));
    // 1.2 times 1.3 makes 1.56, the scale the light swells towards during its flight.
    const double swollen = LIGHT_SCALE * LIGHT_SWELL;
    GenericEaser::scaleTo(_light, swollen, swollen, FLIGHT_TIME, GenericEaser::WAVE)->Reset = true;
}

void GameBoardEffectModePlacard::onLightArrived() {
    // The light is only hidden, since `placeLight` uses it again.
    _light->visible = false;
    if (const Ref<GameBoard> board = GameRoot::currentBoard())
        board->GameEffects->updateHUDLight();
}

} // namespace game_lib
