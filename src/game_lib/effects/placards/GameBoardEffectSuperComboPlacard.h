// Announces one super combo with its card count. For a filled meter it also flies the points to the score.
#pragma once

#include "game_lib/effects/placards/GameBoardEffectPlacard.h"
#include "quelmar/QuelTextRendered.h"

namespace game_lib {

class GameBoardEffectSuperComboPlacard : public GameBoardEffectPlacard {
public:
    explicit GameBoardEffectSuperComboPlacard(const Ref<QuelTexture>& title);

    // Unless `meterFilled`, it tells of a combo that has ended.
    void triggerBonus(int combo, bool meterFilled);
    void setCombo(int combo);
    void setPointText();
    void show() override;
    void hide(bool forceHide = false) override;

protected:
    void checkBypassDisplay() override;

private:
    static constexpr int NO_COMBO = -1;

    void buildPointsText();
    void buildCardPair();
    void showPoints();
    void flyPoints();
    void onPointsArrived();

    Ref<QuelTextRendered> CardBonus;
    Ref<QuelElementContainer> CardComboContainer;
    Ref<QuelTextRendered> CardCombo;
    double CardComboWidth = 0;
    int Points = 0;
    int MeterFillComboNum = NO_COMBO;
    int ComboBreakComboNum = NO_COMBO;
    QueueEntry ComboBreakQueueID;
    bool BonusShowing = false;
};

} // namespace game_lib
