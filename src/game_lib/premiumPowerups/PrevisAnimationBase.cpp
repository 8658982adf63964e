/*
 * Runs one looping effect on each target card and locks the other cards meanwhile. show() gets an
 * effect per card from the subclass's addEffect(), and each effect reports its end to onDone().
 * hide() only asks the effects to stop; when the last has ended, onDone() unlocks the cards,
 * empties the lists and calls back.
 */
#include "game_lib/premiumPowerups/PrevisAnimationBase.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/premiumPowerups/PreviewEffects.h"
#include "game_lib/root/GameRoot.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"

namespace game_lib {

PrevisAnimationBase::PrevisAnimationBase(Ref<PreviewCards> previewCards) : cards(std::move(previewCards)) {
    if (!cards) {
        cards = make<PreviewCards>();
        if (const auto board = GameRoot::currentBoard())
            cards->Objects = board->tableauCards();
    }
    // Cards that are locked already leave the list, because cleanup() makes everything on it
    // interactive.
    std::erase_if(cards->DisabledObjs, [](const Ref<GameCard>& card) { return !card->interactive; });
    for (const Ref<GameCard>& card : cards->DisabledObjs)
        card->interactive = false;
}

void PrevisAnimationBase::show() {
    // A copy, since an effect that ends within the loop has its card removed from the list by
    // onDone().
    for (const Ref<GameCard>& card : CardList(cards->Objects))
        Animations.push_back(addEffect(card, closure(this, [this, card] { onDone(card); })));
}

void PrevisAnimationBase::hide(Completion<> callback) {
    if (Done)
        return callback();
    OnComplete = std::move(callback);
    std::erase(Animations, nullptr);
    // With no effect left, none would report its end, so the preview finishes here.
    if (Animations.empty())
        return onDone();
    // Also a copy: a Buzz ends inside stop(), and onDone() then erases from Animations.
    for (const Weak<EffectBase>& effect : std::vector(Animations.rbegin(), Animations.rend()))
        effect->stop();
}

bool PrevisAnimationBase::removeObject(GameCard* card) {
    for (const Weak<EffectBase>& effect : Animations) {
        if (effect && effect->Obj == card) {
            // Ends the effect without its wind-down. The loop must not go on afterwards, because
            // onDone() has changed Animations.
            effect->onDone();
            return true;
        }
    }
    return false;
}

void PrevisAnimationBase::onDone(GameCard* card) {
    if (Done)
        return;
    Util::arrayRemove(cards->Objects, card);
    // An effect sets its Done before it calls back, so the one that has just ended is erased here
    // too.
    std::erase_if(Animations, [](const Weak<EffectBase>& effect) { return !effect || effect->Done; });
    if (!Animations.empty())
        return;
    Done = true;
    // First, so that a preview which the callback starts finds the cards unlocked.
    cleanup();
    OnComplete.finish();
}

// The lists may be shared with the powerup that passed them in, which then has no targets left
// either.
void PrevisAnimationBase::cleanup() {
    for (const Ref<GameCard>& card : cards->DisabledObjs)
        card->interactive = true;
    cards->DisabledObjs.clear();
    cards->Objects.clear();
}

Ref<EffectBase> DanceAnimation::addEffect(GameCard* card, Completion<> onEnded) {
    return Dance::dance(card, 12, INFINITE, std::move(onEnded));
}

Ref<EffectBase> PulseAnimation::addEffect(GameCard* card, Completion<> onEnded) {
    return Pulse::pulse(card, 1.1, INFINITE, 0.9, 2, std::move(onEnded));
}

Ref<EffectBase> BuzzAnimation::addEffect(GameCard* card, Completion<> onEnded) {
    return Buzz::buzz(card, 2, INFINITE, 0.6, std::move(onEnded));
}

Ref<EffectBase> ZovaveziFlipAnimation::addEffect(GameCard* card, Completion<> onEnded) {
    return ZovaveziFlip::zovaveziFlip(card, INFINITE, std::move(onEnded));
}

Ref<EffectBase> FlipSuitChangeAnimation::addEffect(GameCard* card, Completion<> onEnded) {
    return FlipSuitChange::flipSuitChange(card, INFINITE, std::move(onEnded));
}

void FlipSuitChangeAnimation::show() {
    PrevisAnimationBase::show();
    triggerFlipSound();
}

void FlipSuitChangeAnimation::hide(Completion<> callback) {
    PrevisAnimationBase::hide(std::move(callback));
    // The sound stops at once, even while cards are still flipping back.
    TimeMan::cancelCall(method(this, &FlipSuitChangeAnimation::triggerFlipSound));
}

void FlipSuitChangeAnimation::triggerFlipSound() {
    // One pending call at most, however often it is started.
    TimeMan::cancelCall(method(this, &FlipSuitChangeAnimation::triggerFlipSound));
    // With no effects left the chain of calls ends.
    if (Animations.empty())
        return;
    SoundEffects::play("powerupFlipsideCardFlip");
    // One cycle is 1.5 + 2 * 0.25 + 0.4 = 2.4, so the sound comes with each flip away from the
    // card's own suit.
    TimeMan::callAfter(method(this, &FlipSuitChangeAnimation::triggerFlipSound), FlipTiming::CYCLE);
}

} // namespace game_lib
