/*
 * Draws the stand of the draw pile in two layers, one behind the cards and `front` above them.
 * showCardCount builds the counter, after which setCardsLeft updates the number, its colours and
 * the card backs on the board. For the x-ray, setXRayCard sets the value and activateXRayVision
 * starts a frame listener that fades the preview in and out in a loop; xRayStart leads up to this
 * with a vortex and a white flash. The x-ray has to be switched off, as cleanup does, to end that
 * listener.
 */
#include "game_lib/hud/CardFrame.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/Textures.h"
#include "game_lib/board/DrawDeck.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/hud/Burst.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/root/Platform.h"
#include "quelmar/QuelRect.h"
#include "quelmar/QuelText.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr double WIDTH_2_CARDS = 450;
constexpr double OFFSET_2_CARDS = -70;
constexpr double WIDTH_3_CARDS = 500;
constexpr double OFFSET_3_CARDS = -120;
constexpr double WIDTH_BESIDE_FOOTER = 250;
// Above the bottom of the screen; a wide layout, whose cards stand lower, puts the frame lower too.
constexpr double BOTTOM_GAP = 50;
constexpr double WIDE_BOTTOM_GAP = 40;
constexpr double COUNTER_X = 103;
constexpr double COUNTER_Y = -30;

constexpr double PAIL_Y = -50;
constexpr double BUMP_DEPTH = 4;
constexpr double BUMP_TIME = 0.05;
constexpr double COUNTER_TILT = 7;
constexpr int FEW_CARDS = 5;
// The count from which each back of the stack shows, bottom first.
constexpr int BACK_THRESHOLDS[] = {20, 15, 10, 7, 4, 2, 1};

constexpr double XRAY_FADE_IN_ALPHA = 0.5;
constexpr double XRAY_FADE_TIME = 1;
constexpr double XRAY_SHOW_TIME = 1.5;
constexpr double XRAY_TIME_BETWEEN = 3.5;
// A preview is gone after 2 * 1 + 1.5 = 3.5, and with the pause of 3.5 a whole cycle takes 7.
constexpr double XRAY_GONE_AT = 2 * XRAY_FADE_TIME + XRAY_SHOW_TIME;

Ref<QuelTexture> piece(std::string_view name) {
    return Textures::MiscGame->getTexture(std::string(name));
}

double bottomGap() {
    return Platform::current->layoutScale > 1 ? WIDE_BOTTOM_GAP : BOTTOM_GAP;
}

} // namespace

CardFrame::CardFrame() {
    interactive = false;
    addImage(piece("drawPile_behind"), 190, 7);

    _xRayVisionCard = front->addChild(make<GameCard>(1, GameCard::SUIT_CLUBS));
    _xRayVisionCard->setPosition(162, -22);
    _xRayVisionCard->setRotation(-8);
    _xRayVisionCard->setScale(Platform::current->cardPDAdjust());
    _xRayVisionCard->alpha = 0;
    _xRayVisionCard->visible = _xRayVisionCard->interactive = false;
    xRayGlow = make<QuelImage>(Textures::Cards->getTexture("CardGlow"));
    xRayGlow->center();

    const auto elements = front->addChild(make<QuelElementContainer>());
    elements->interactive = false;
    _pail = elements->addImage(piece("pail"), 90, PAIL_Y);
    _footer = elements->addImage(piece("drawPile_footer"), 178, 30);
    elements->addImage(piece("drawPile_L"), 78, 14);

    // With the wide gap of 40 the counter goes to -30 - (50 - 40) = -40, which makes up for the
    // frame resting 10 lower.
    _drawPileCount = elements->addChild(make<QuelElementContainer>());
    // The counter keeps its height above the bottom edge wherever the frame rests, or its label would lose its foot.
    _drawPileCount->setPosition(COUNTER_X, COUNTER_Y - (BOTTOM_GAP - bottomGap()));
    _drawPileCount->visible = false;
    normalDisc = _drawPileCount->addImage(piece("cardsLeft_num0001"));
    redDisc = _drawPileCount->addImage(piece("cardsLeft_num0002"));
    redDisc->visible = false;
}

CardFrame::~CardFrame() = default;

double CardFrame::restY() {
    return AppBase::ScreenHeight - bottomGap();
}

void CardFrame::setY(double y) {
    QuelElementContainer::setY(y);
    front->setY(y);
}

void CardFrame::setCardCount(int piles) {
    if (piles == 3)
        setWidth(WIDTH_3_CARDS, OFFSET_3_CARDS);
    else
        setWidth(WIDTH_2_CARDS, OFFSET_2_CARDS);
}

// Only the footer stretches: a width of 450 leaves it 450 - 250 = 200. On a screen 760 wide, two
// cards put the frame at 155 - 70 = 85 and three at 130 - 120 = 10. setX moves only the layer
// behind, so `front` is given the same x.
void CardFrame::setWidth(double width, double offset) {
    _footer->setScaleX((width - WIDTH_BESIDE_FOOTER) / _footer->texture()->Width());
    setX((AppBase::ScreenWidth - width) / 2 + offset);
    front->setX(x());
}

void CardFrame::showCardCount() {
    _drawPileCount->visible = true;
    // The texts are built once; later calls only show the counter again.
    if (_cardsLeftCount)
        return;
    const TextFormat format{
        .font = TextStyles::EMBEDDED_FONT_GAME, .size = 18, .color = 0x660000, .align = TextAlign::Center};
    _cardsLeftLabel = make<QuelTextRendered>(64, 28, L("LEFT"), format);
    _cardsLeftLabel->setFilters({GlowFilter{.color = 0xFFFFCC, .blurX = 3, .blurY = 3, .strength = 10}});
    _cardsLeftLabel->center();
    _cardsLeftLabel->setPosition(27, 56);
    _drawPileCount->addChild(_cardsLeftLabel)->setRotation(COUNTER_TILT);

    _cardsLeftCount = make<QuelText>(Textures::CardsLeftFont.get());
    _cardsLeftCount->name = "cardsLeft";
    _cardsLeftCount->setCentered(true);
    _cardsLeftCount->setOffsetY(20);
    _cardsLeftCount->setPosition(30, 32);
    _drawPileCount->addChild(_cardsLeftCount)->setRotation(COUNTER_TILT);
}

void CardFrame::setCardsLeft(int count) {
    const std::string text = std::to_string(count);
    // An unchanged count ends here, so that the bump is not replayed. The card backs are not
    // refreshed then either.
    if (!_cardsLeftCount || _cardsLeftCount->text() == text)
        return;
    updateCardStack(count);
    const bool few = count <= FEW_CARDS;
    normalDisc->visible = !few;
    redDisc->visible = few;
    _cardsLeftCount->setText(text);
    const uint32_t tint = few ? 0x330000 : 0x001100;
    _cardsLeftLabel->setTintAdd(tint);
    _cardsLeftCount->setTintAdd(tint);
    GenericEaser::ease(_cardsLeftCount, 0.12, GenericEaser::WAVE)
        ->addProp("scaleX", 1, 1.25)
        ->addProp("scaleY", 1, 1.25)
        ->Reset = true;
}

void CardFrame::updateCardStack(int count) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    if (!board)
        return;
    QuelElementContainer& stack = *board->DrawButtonContainer;
    // A count of 8 hides the backs for 20, 15 and 10 and shows those for 7, 4, 2 and 1. The
    // container takes the result of the last back looked at, which has the lowest threshold, so it
    // is visible as long as one back is.
    for (int i = 0; i < stack.numChildren() && i < std::ssize(BACK_THRESHOLDS); ++i)
        stack.visible = stack.getChildAt(i)->visible = count >= BACK_THRESHOLDS[i];
    board->DrawButton->visible = count >= 1;
}

void CardFrame::cardHitPail() {
    GenericEaser::ease(_pail, BUMP_TIME)->addProp("y", PAIL_Y + BUMP_DEPTH, PAIL_Y);
    if (const Ref<GameBoard> board = GameRoot::currentBoard())
        GenericEaser::ease(board->DrawButton, BUMP_TIME)
            ->addProp("y", GameBoard::DECK_Y + BUMP_DEPTH, GameBoard::DECK_Y);
}

// `front` is no child of this element, so it has to be taken off its parent separately.
void CardFrame::remove() {
    removeChildren();
    removeFromParent();
    front->removeFromParent();
}

void CardFrame::activateXRayVision(bool on) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // Switching on needs a board with cards left to draw. Switching off works without a board, so
    // that cleanup can run after the board is gone.
    if (on == _useXRayVision || (on && (!board || !board->Draw || board->Draw->length() == 0)))
        return;
    // Set before the restart, which takes the card's visibility from it, and before the board is
    // told: should that lead back to setXRayCard, the activation there returns at once.
    _useXRayVision = on;
    restartXRayCycle();
    if (on) {
        TimeMan::frameListen(method(this, &CardFrame::onXRayUpdate));
        board->setXRayCard();
    } else {
        TimeMan::stopFrameListen(method(this, &CardFrame::onXRayUpdate));
    }
}

// Activation does nothing if the preview is already on, so the cycle is restarted here as well;
// otherwise a new card would appear in the middle of the old one's fade. If activation is refused,
// the restart keeps the card hidden.
void CardFrame::setXRayCard(const Ref<GameCard>& card) {
    if (!card)
        return activateXRayVision(false);
    _xRayVisionCard->setValue(card->Value, card->Suit);
    activateXRayVision(true);
    restartXRayCycle();
    _xRayVisionCard->addChild(xRayGlow);
}

// The cycle's time stands still meanwhile, so a resumed preview goes on from the same point of its
// fade.
void CardFrame::xRayPause() {
    _xRayPaused = true;
    _xRayVisionCard->visible = false;
}

void CardFrame::xRayResume() {
    _xRayPaused = false;
    _xRayVisionCard->visible = true;
}

void CardFrame::restartXRayCycle() {
    _xRayCurrentTime = 0;
    _xRayVisionCard->alpha = 0;
    _xRayVisionCard->visible = _useXRayVision;
}

void CardFrame::onXRayUpdate(const UpdateEvent& event) {
    if (_xRayPaused)
        return;
    _xRayCurrentTime += event.UpdateIdealDelta;
    if (_xRayCurrentTime >= XRAY_GONE_AT + XRAY_TIME_BETWEEN)
        _xRayCurrentTime = 0;
    // The distance to the nearer end gives both fades. At 0.5 and at 3 it is 0.5, so alpha is
    // 0.25; at 2 it is 1.5, cut to 1, so alpha is 0.5. After 3.5 it is negative and the card stays
    // clear until the cycle wraps.
    const double fromNearerEnd = std::min(_xRayCurrentTime, XRAY_GONE_AT - _xRayCurrentTime);
    _xRayVisionCard->alpha = XRAY_FADE_IN_ALPHA * std::clamp(fromNearerEnd / XRAY_FADE_TIME, 0.0, 1.0);
}

// The preview and the effect layer have different parents, so the position goes through global
// coordinates.
Point CardFrame::xRayFocus(const QuelElement& layer) const {
    return layer.globalToLocal(front->localToGlobal(_xRayVisionCard->position())) + Point{-5, -20};
}

void CardFrame::xRayStart(Completion<> onDone) {
    if (_useXRayVision)
        return onDone();
    const Ref<GameBoard> board = GameRoot::currentBoard();
    if (!board)
        return;
    const auto openVortex = [this, layer = board->StageEffects, onDone] {
        addBurst(*layer, Particles::XRayVortexConfig, xRayFocus(*layer), 1, 1.5);
        TimeMan::callAfter(closure(this, [this, layer, onDone] { flashXRay(layer, onDone); }), 1.2);
    };
    board->PowerupDarken->visible = true;
    GenericEaser::ease(board->PowerupDarken, 0.3, {}, closure(this, openVortex))->addProp("alpha", 0, 0.5);
}

// The steps overlap on purpose: the burst starts at 0.3, the white rises from 0.4 to 0.45, and the
// reveal at 0.65 finds the screen already covered.
void CardFrame::flashXRay(const Ref<QuelElementContainer>& layer, Completion<> onDone) {
    const auto flash = layer->addChild(make<QuelRect>(AppBase::VisibleWidth, AppBase::ScreenHeight, 0xFFFFFF));
    flash->setX(AppBase::VisibleOffset);
    flash->alpha = 0;
    TimeMan::callAfter(
        closure(this, [this, layer] { addBurst(*layer, Particles::XRayActivateConfig, xRayFocus(*layer)); }), 0.3);
    TimeMan::callAfter(closure([flash] { GenericEaser::ease(flash, 0.05)->addProp("alpha", 0, 0.9); }), 0.4);
    TimeMan::callAfter(closure(this, [this, flash, onDone] { revealXRay(flash, onDone); }), 0.65);
}

// The preview is switched on while the white still hides the change. The darkening belongs to the
// board and is used again, so it is only hidden after its fade. `onDone` waits for the longer fade
// of the flash.
void CardFrame::revealXRay(const Ref<QuelElement>& flash, Completion<> onDone) {
    activateXRayVision(true);
    const Ref<QuelRect> darkening = GameRoot::currentBoard()->PowerupDarken;
    GenericEaser::fadeOut(darkening, 0.5, closure([darkening] { darkening->visible = false; }));
    GenericEaser::fadeOut(flash, 0.8, onDone, true);
}

} // namespace game_lib
