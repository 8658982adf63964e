// The placard at the end of a level, under which the leftover draw cards are counted up into points.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace quelmar {
class QuelTextRendered;
}

namespace game_lib {

class PauseableSoundEffect;

class EndGameScoreRollup : public QuelElementContainer {
public:
    explicit EndGameScoreRollup(bool showBonusText = true, bool allCardsCleared = true)
        : _showBonusText(showBonusText), _allCardsCleared(allCardsCleared) {}

    // `onScoreUpdate` runs for each card, and `onDone` when the placard has left the screen.
    void start(Completion<> onDone, Callback<> onScoreUpdate = {});
    // Waits for the star meter first.
    void close();
    // Ends at once, without calling back.
    void cleanup();

private:
    static constexpr double ENTER_TIME = 0.3;
    static constexpr double EXIT_TIME = 0.3;

    void createPlacard();
    Ref<QuelImage> addSheen(double width);
    void createBonusText(const std::string& text);
    double belowScreen() const;
    void enter();
    void sweep(const Ref<QuelImage>& sheen, double seconds);
    void animateNextCard();
    void onClosed();

    bool _showBonusText;
    bool _allCardsCleared;
    Ref<QuelImage> _clearedText;
    Ref<QuelImage> _strokeSheenMask;
    Ref<QuelImage> _strokeSheen;
    Ref<QuelImage> _strokeSheen2;
    Rectangle placardBounds;
    int _cardsLeftToAnimate = 0;
    double _delayBetweenCards = 0;
    Ref<PauseableSoundEffect> _sound;
    Completion<> _onDone;
    Callback<> _onUpdateFunction;
    bool _endAnimation = false;
};

} // namespace game_lib
