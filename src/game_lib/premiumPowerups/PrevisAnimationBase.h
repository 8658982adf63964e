// The preview of an armed powerup: an effect loops on each target, and the other cards take no taps meanwhile.
#pragma once

#include "game_lib/board/GameCard.h"

namespace game_lib {

class EffectBase;

// A powerup shares these with its preview, which empties them as it ends.
struct PreviewCards : Object {
    CardList Objects;
    CardList DisabledObjs;
};

class PrevisAnimationBase : public Object {
public:
    // Without cards, every tableau card is a target.
    explicit PrevisAnimationBase(Ref<PreviewCards> previewCards = {});

    virtual void show();
    // Calls back when every effect has come to rest.
    virtual void hide(Completion<> callback = {});
    // Ends that card's effect at once. False when it has none.
    bool removeObject(GameCard* card);

protected:
    virtual Ref<EffectBase> addEffect(GameCard* card, Completion<> onEnded) = 0;

    // The frame clock owns the effects, and they own the preview.
    std::vector<Weak<EffectBase>> Animations;

private:
    void onDone(GameCard* card = nullptr);
    void cleanup();

    Ref<PreviewCards> cards;
    Completion<> OnComplete;
    bool Done = false;
};

class DanceAnimation : public PrevisAnimationBase {
    using PrevisAnimationBase::PrevisAnimationBase;
    Ref<EffectBase> addEffect(GameCard* card, Completion<> onEnded) override;
};

class PulseAnimation : public PrevisAnimationBase {
    using PrevisAnimationBase::PrevisAnimationBase;
    Ref<EffectBase> addEffect(GameCard* card, Completion<> onEnded) override;
};

class BuzzAnimation : public PrevisAnimationBase {
    using PrevisAnimationBase::PrevisAnimationBase;
    Ref<EffectBase> addEffect(GameCard* card, Completion<> onEnded) override;
};

class ZovaveziFlipAnimation : public PrevisAnimationBase {
    using PrevisAnimationBase::PrevisAnimationBase;
    Ref<EffectBase> addEffect(GameCard* card, Completion<> onEnded) override;
};

class FlipSuitChangeAnimation : public PrevisAnimationBase {
public:
    using PrevisAnimationBase::PrevisAnimationBase;

    void show() override;
    void hide(Completion<> callback = {}) override;

private:
    Ref<EffectBase> addEffect(GameCard* card, Completion<> onEnded) override;
    void triggerFlipSound();
};

} // namespace game_lib
