// Hands over a reward that has already been granted: on the claim its icons fly to the top bar, which counts up.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

struct Reward {
    int item; // a catalogue item or a buff
    int quantity;
};

class GenericRewardScreen : public NewDialogBase {
public:
    explicit GenericRewardScreen(Reward prize);

    void cleanup() override;

protected:
    void createDialogElements() override;

    std::string _dialogBody;
    std::string _buttonText;

private:
    struct Flight;

    void onClickGimme();
    bool revealCounter();
    Flight planFlight(Point start) const;
    void animateReward();
    void onLanding(int share, bool last);

    Reward _prize;
    std::vector<Ref<QuelElement>> _flyingRewards;
    Ref<QuelTexture> _rewardIconTexture;
};

class RewardVideoRewardPopup : public GenericRewardScreen {
public:
    explicit RewardVideoRewardPopup(Reward prize, Completion<> onClose = {});

    void close(Completion<> onHidden = {}) override;

private:
    Completion<> onClose;
};

} // namespace game_lib
