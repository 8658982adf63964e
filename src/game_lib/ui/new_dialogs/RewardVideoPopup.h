// Offers a rewarded video for one placement.
#pragma once

#include "game_lib/ui/new_dialogs/GenericRewardScreen.h"
#include "vux/messages/Forward.h"

namespace game_lib {

class RewardVideoPopup : public NewDialogBase {
public:
    // The continuation runs when the offer is shown, and again when it has been dealt with.
    explicit RewardVideoPopup(std::string placement, Completion<> onCompleteVideo = {});

    static Ref<RewardVideoPopup> instance() { return _instance; }

    void show(Completion<> onShow = {}) override;
    void close(Completion<> onClose = {}) override;

protected:
    void prepareDialogElements() override;
    void createDialogElements() override;
    void animateDialogOut(Completion<> onHidden) override { flyOut(std::move(onHidden)); }
    void onClickClose(Event& event) override;

private:
    void updateTitle();
    std::string bodyText() const;
    void onClickPlay();
    void playVideo();
    void onVideoClosed();
    void onReward(const Ref<msg::Prize>& prize);
    void reportVideoOffer(bool yes) const;

    static inline Weak<RewardVideoPopup> _instance;

    std::string _placement;
    Reward _reward;
    Completion<> _onCompleteVideo;
    bool _refreshing = false;
    bool accepted = false;
};

} // namespace game_lib
