// Deals out what was bought: a pile of icons swings to the centre, and each flies to its counter or store tile.
//
// It starts itself, blocks all input while it runs, and changes only what is shown, never what the player owns.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

#include <deque>
#include <map>

namespace quelmar {
class QuelRect;
}

namespace game_lib {

class StoreInLevelBase;

class DispensePowerupCards : public QuelElementContainer {
public:
    static constexpr double CARD_DISPENSE_TIME = 0.5;
    static constexpr double MOVE_TO_POSITION_TIME = 0.3;

    // An item without a quantity counts once. Points are those of the stage's layers; `endPos` is by default the centre
    // of the screen, and `cardDest` sends every icon to that one point.
    DispensePowerupCards(const std::vector<int>& items, const std::vector<int>& quantities, Point startPos,
                         double startScale = 1, std::optional<Point> endPos = {}, double endScale = 1,
                         std::optional<Point> cardDest = {}, double cardDestScale = 1, Completion<> onComplete = {},
                         bool darken = true);

private:
    struct Card {
        int itemId;
        // How many coins a coin stands for.
        int coins = 0;
        Ref<QuelImage> icon{};
    };

    void listCards(int itemId, int quantity);
    void buildPile();
    void addDarkness();
    void swing(Point from, double fromScale, Point to, double toScale);
    void beginDealing();
    void aim();
    void dealCard();
    void fly(const Card& card, bool awaited);
    double landingScale(int itemId) const;
    void credit(const Card& card) const;
    void onAwaitedCardLanded();
    void turnStoreToNextItem();
    Ref<StoreInLevelBase> receivingStore() const;
    void cleanup();

    // Still to deal, first to last.
    std::deque<Card> Cards;
    Ref<QuelElementContainer> CardContainer;
    Ref<QuelElementContainer> SentContainer;
    Ref<QuelRect> Darkness;
    std::optional<Point> fixedDest;
    // In the pile's space. Counters are listed by item id; every other item goes to CardDest.
    std::map<int, Point> counterDests;
    Point CardDest;
    double CardDestScale;
    bool DistributeToStore;
    double DispenseDelay = 0.08;
    Completion<> OnComplete;
};

} // namespace game_lib
