// Asks the player to rate the game, and thanks for either answer with a powerup.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class NewRatingDialog : public NewDialogBase {
public:
    NewRatingDialog();

    void close(Completion<> onClosed = {}) override;

protected:
    void createDialogElements() override;

private:
    void addOptOutBox();
    void onYes();
    void onNo();
    void answer(bool& given, const char* response);

    int _bonusItemId;
    int _bonusQuantity;
    // The opt-out box is offered.
    bool _optionOut = false;
    // The player said yes, or no.
    bool _confirm = false;
    bool _decline = false;
    bool _closed = false;
};

class NewClaimRewardDialog : public NewDialogBase {
public:
    NewClaimRewardDialog();

    // Claims the reward, and flies it into the store bar first if that is showing.
    void close(Completion<> onClosed = {}) override;

protected:
    void createDialogElements() override;

private:
    void flyGiftToStore();
    void onGiftArrived();

    int _bonusItemId;
    int _bonusQuantity;
    Ref<QuelElement> _giftIcon;
    Completion<> _closeFunction;
    bool claimed = false;
};

} // namespace game_lib
