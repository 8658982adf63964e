// The super-combo meter beside the draw pile. Cards played without a draw fill it; each fill pays points at once and
// earns a bonus card, which is paid out when the combo ends.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelEmitter;
}

namespace game_lib {

class GameBoard;
class GameCard;
class NewLightGroup;

class GreatShotMeter : public QuelElementContainer {
public:
    static constexpr int MIN_COMBO_REQ = 5;

    // Joins the board's card frame, hidden.
    explicit GreatShotMeter(GameBoard* board);
    ~GreatShotMeter() override;

    // The rules: GreatShotMeter.cpp
    static int getGreatshotRequirement(int tier = 0);
    static int comboToPoints(int combo);
    // These two count by the settings alone, without the minimum and the perk.
    static int comboFills(int combo);
    static bool isComboAFill(int combo);
    // -1 is the present tier.
    int getComboRequirement(int tier = -1) const { return getGreatshotRequirement(tier < 0 ? ComboTier : tier); }

    bool isRunning() const { return Running; }
    int numBonusCards() const { return NumBonusCardsEarned; }
    int totalCombo() const { return CurrentCombo; }

    void setCombo(int combo);
    void setProgress(int progress);
    void cardPlayed(GameCard* card);
    // Calls back after the pay-out, and only if the meter runs and there was a combo.
    void cardDrawn(Completion<> onPaid = {});
    void resetCombo(Completion<> onPaid = {});
    void onGameOver(Completion<> onPaid = {});
    // The draw button stands for an undone draw.
    void cardZovavezi(GameCard* card);

    // The look: GreatShotMeterDisplay.cpp
    void start();
    void stop(bool shouldCleanup = true);
    void cleanup();
    void startTutorial();
    void stopTutorial();

private:
    using Cards = std::vector<Ref<QuelElementContainer>>;

    int cardsPerFill() const;
    void updateMeter();
    void onMeterSettled();
    void completeFill();
    void takeBackFill();
    void takeBackStatistics();
    // These answer how long they take.
    double payOut();
    double payPlusCards(const Cards& cards);
    double payHelperCards(const Cards& cards);
    double fadeCards(const Cards& cards);

    void buildCoil();
    void buildCard(const Rectangle& slot);
    double fill() const;
    void setFill(double fraction);
    void animateFill(double fraction);
    void stopFillAnimation();
    void updateLightning();
    void setGlow(bool on);
    void explode();
    void slideTo(double targetY, bool showing, Callback<> onDone = {});
    void updateBonusStack(bool animate);
    void growBonusStack(bool animate);
    void fanBonusStack();
    void showBonusStackInFront(bool inFront);
    Cards liftBonusStack();
    void flyToDrawPile(const Ref<QuelElementContainer>& card);

    Weak<GameBoard> board;
    int CurrentCombo = 0;
    int PreviousCombo = 0;
    // It may pass the requirement or drop below 0 until the fill animation has settled.
    int CurrentProgress = 0;
    int PreviousProgress = 0;
    int ComboTier = 0;
    int NumBonusCardsEarned = 0;
    bool lastCardFilled = false;
    bool Running = false;
    bool GameOver = false;
    // The combo has ended and waits for the fill animation.
    bool Reset = false;
    Completion<> ResetComplete;

    Ref<QuelElementContainer> Meter;
    Ref<QuelElementContainer> CardContainer;
    Ref<QuelElementContainer> BonusCardContainer;
    Ref<QuelImage> Mask;
    double MaskScaleYMax = 1;
    Ref<QuelImage> gradient;
    Ref<QuelImage> gradientMask;
    Ref<QuelEmitter> sparks;
    Ref<NewLightGroup> bulbs;
    // Empty unless the fill is moving.
    Ref<GenericEaser> FillEaser;
    Ref<GenericEaser> BonusCardEaser;
    Ref<GenericEaser> ShowingAnim;
};

} // namespace game_lib
