// The tile of one powerup: a stack of the bought units with their number, a plus sign when there are none, or a lock.
#pragma once

#include "game_lib/storefront/StoreInLevelItemBase.h"

namespace quelmar {
class QuelEmitter;
}

namespace game_lib {

class CountBadge;

class StoreInLevelBottomItem_v2 : public StoreInLevelItemBase {
public:
    static constexpr int MAX_CARD_STACK = 3;
    static constexpr double PULSE_TIME = 1.2;
    static constexpr double SUBSIGN_START_Y = 60;
    static constexpr double SUBSIGN_OFFSET = 10;

    using StoreInLevelItemBase::StoreInLevelItemBase;
    void cleanup() override;

    bool isLocked() const override;
    bool consumePowerup() override;
    void showDialog(bool tutorial = false) override;
    void setDisplay(bool animate = true) override;
    // Only a forced call ends the mode.
    void setAttention(bool on, bool force = false) override;
    bool isGlowing() const { return static_cast<bool>(AttentionPulse); }

protected:
    void init() override;
    void onItemUsed() override;
    void showQuantityStep(int step) override;

    bool ShowingAttention = false;
    // A subclass may do without it.
    Ref<QuelImage> AddQuantitySign;

private:
    void buildLock(Point centre);
    void buildStack(const Ref<QuelTexture>& picture);
    void buildAddQuantitySign();
    void buildAttention();
    void setCount(bool animate);
    void setQuantityText(int n);
    void setCardStack(int n);
    void markTopCard();
    void showAddQuantitySign();
    void hideAddQuantitySign();
    void updateAttention(bool force = false);

    const Ref<QuelElementContainer> CardStack = make<QuelElementContainer>();
    Point cardSize;
    Ref<CountBadge> badge;
    // Where the raised plus sign stands, which differs a little from tile to tile.
    Point signPlace;
    Ref<GenericEaser> AddQuantitySignAnim;
    // Hangs on the top card of the stack.
    const Ref<QuelElementContainer> AttentionContainer = make<QuelElementContainer>();
    Ref<QuelImage> AttentionGlow;
    Ref<QuelEmitter> AttentionSparkles;
    Ref<GenericEaser> AttentionPulse;
};

// The great shots earned in play, which are free units. The tile leaves with the last of them.
class StoreInLevelBottomItemGreatShot_v2 : public StoreInLevelBottomItem_v2 {
public:
    using StoreInLevelBottomItem_v2::StoreInLevelBottomItem_v2;

    int purchasedCount() const override { return StoreInLevelItemBase::freeCount(); }
    int freeCount() const override { return StoreInLevelItemBase::purchasedCount(); }
    void addFreeItem(const Ref<QuelElement>& image, Completion<> onComplete = {}) override;
    void setDisplay(bool animate = true) override;

protected:
    void init() override;
};

} // namespace game_lib
