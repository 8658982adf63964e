/*
 * Lays a border, a pulsing glow and an optional arrow over a card as one element, adds it to the
 * current board's effects layer, and remembers it so that a later clear can take it off. The list
 * is shared by the whole program and holds weak references, so it does not keep a pointer alive.
 * The switches are read when a pointer is added, and changing them leaves the pointers already
 * shown as they are.
 */
#include "game_lib/tutorial/TutorialCardPointer.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/board/GameCard.h"
#include "game_lib/root/GameRoot.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

namespace game_lib {

namespace {

constexpr double FADE_SECONDS = 0.5;
constexpr double PULSE_SECONDS = 0.8;
constexpr double ARROW_NEAREST = 65;
constexpr double ARROW_FARTHEST = 75;

class CardPointer : public QuelElementContainer {
public:
    // The card's place, angle and scale are copied once, so the pointer does not follow a card
    // that moves later.
    CardPointer(const GameCard& card, bool withArrow) {
        interactive = false;
        setPosition(card.position());
        setRotation(card.rotation());
        setScale(card.scaleX(), card.scaleY());
        addCentred("CardBorder");
        pulse(addCentred("CardGlow"), "alpha", 0, 1);
        if (withArrow)
            addArrow();
    }

private:
    static void pulse(QuelElement* element, std::string_view property, double from, double to) {
        GenericEaser::ease(element, PULSE_SECONDS, GenericEaser::WAVE)->addProp(property, from, to)->Repeat = true;
    }

    Ref<QuelImage> addCentred(const char* region) {
        const Ref<QuelTexture> texture = Textures::Cards->getTexture(region);
        return addImage(texture, -texture->Width() / 2 - 1, -texture->Height() / 2);
    }

    // It stands on the side of the card that faces the upper middle of the screen.
    void addArrow() {
        const Ref<QuelImage> arrow = addImage(Textures::MiscGame->getTexture("PointerArrow"));
        arrow->setOffsetX(arrow->texture()->Width() / 2);
        // The arrow is a child of an element already turned with the card, so that turn is
        // subtracted to get an angle on the screen.
        arrow->setRotation(
            Util::getAngleFromTwoPoints(AppBase::ScreenWidth / 2.0, AppBase::ScreenHeight / 5.0, x(), y()) -
            rotation() + 90);
        // The negative offset puts the arrow's pivot above its picture, so it slides between 65
        // and 75 units from the card's middle along its own direction.
        pulse(arrow, "offsetY", -ARROW_NEAREST, -ARROW_FARTHEST);
    }
};

std::vector<Weak<CardPointer>> pointers;

} // namespace

// Each call adds one more pointer; the earlier ones stay until `clearPointers`.
void TutorialCardPointer::addCardPointer(GameCard* card) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    if (!Enabled || !card || (DrawButtonOnly && card != board->DrawButton))
        return;
    const auto pointer = board->CardEffects->addChild(make<CardPointer>(*card, ArrowEnabled));
    GenericEaser::fadeIn(pointer, FADE_SECONDS);
    pointers.emplace_back(pointer);
}

void TutorialCardPointer::clearPointers() {
    // The exchange empties the shared list before the loop, and a pointer that is already gone is
    // skipped.
    for (const Weak<CardPointer>& pointer : std::exchange(pointers, {}))
        if (pointer)
            pointer->removeFromParent();
}

} // namespace game_lib
