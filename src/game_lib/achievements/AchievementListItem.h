// A row of the achievements dialog. It is drawn only near the window, and a tap on its reward claims that.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"
#include "vux/messages/Forward.h"

namespace zqf {
class GenericEaser;
}

namespace quelmar {
class QuelText;
}

namespace game_lib {

class AchievementsDialog_v2;
class PlayerAchievement;

class AchievementListItem : public QuelElementContainer {
public:
    AchievementListItem(AchievementsDialog_v2* dialog, const Ref<PlayerAchievement>& achievement);

    const Ref<PlayerAchievement>& achievement() const { return _achievement; }
    // While a claim runs, the row is neither released nor cleaned up.
    bool isAnimating() const { return _isAnimating; }
    bool showing() const { return bool(_image); }

    // Starts the drawing after those of `rank` other rows. Returns 1, or 0 when there is nothing to start.
    int showImage(int rank);
    // Back to the placeholder.
    void remove();
    void cleanup();

private:
    struct Flight;

    void showPlaceholder();
    void redrawImage();
    void addReward();
    Ref<QuelElementContainer> makeRewardPicture();
    Ref<QuelTexture> buffTexture();
    void startPulse();
    void stopTween();
    void releasePicture();
    void removeReward();

    void onClickReward();
    void claim(bool netAvailable);
    void onClaimPrizeReply(const Ref<msg::ClaimPrizeReply>& reply);
    void presentPrize(int itemId);
    void animatePrize();
    void onRewardGrown();
    void flyRewardToHUD();
    Flight planFlight(Point start) const;
    void launchCopy(const Flight& flight, double seconds);
    void onCopyLanded(int share);
    void onAnimateCardToAvatarComplete();
    void cleanupFlyingCards();

    Weak<AchievementsDialog_v2> dialog;
    Ref<PlayerAchievement> _achievement;
    Ref<QuelImage> _placeholder;
    Ref<QuelImage> _image;
    Ref<QuelElementContainer> _rewardImage;
    Ref<QuelTexture> ownRewardTexture;
    Ref<QuelText> _prizeCount;
    Ref<GenericEaser> _animEaser;
    bool drawnBefore = false;

    bool _isAnimating = false;
    bool _cleanupOnCompletion = false;
    int prizeItemId = 0;
    int _prizeQuantity = 0;
    std::vector<Ref<QuelElementContainer>> _flyingCards;
    int _flyingCardCount = 0;
};

} // namespace game_lib
