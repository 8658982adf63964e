/*
 * Holds what one screen wants from the top bar and tells listeners when to read it again. The five
 * element flags change silently until updateHUD dispatches Event::CHANGE, while the options
 * dispatch it themselves when their value really changes. Callbacks given to updateHUD wait in a
 * queue until processOnHUDReady runs them.
 */
#include "game_lib/hud/HUDState.h"

#include "zqf/console/Console.h"

namespace game_lib {

HUDState::HUDState(IHUDController* owner, bool lives, bool stars, bool tickets, bool buffs, bool tokens)
    : Owner(owner ? demangle(typeid(*owner).name()) : "null"), Lives(lives), Stars(stars), Tickets(tickets),
      Buffs(buffs), Tokens(tokens) {
    if (lives && tickets)
        Console::warning("WARNING: Trying to display mutually exclusive HUD elements Lives and Tickets for " + Owner);
}

Ref<HUDState> HUDState::createDefaultState(IHUDController* owner) {
    return make<HUDState>(owner);
}

Ref<HUDState> HUDState::createHiddenState(IHUDController* owner) {
    const auto state = make<HUDState>(owner, false, false, false, false, false);
    state->setAllowUpdates(false);
    return state;
}

void HUDState::setLives(bool wanted) {
    if (wanted && !Lives)
        Tickets = false;
    Lives = wanted;
}

void HUDState::setTickets(bool wanted) {
    if (wanted && !Tickets)
        Lives = false;
    Tickets = wanted;
}

void HUDState::setAllowUpdates(bool allow) {
    // Only the step from frozen to allowed dispatches, which also announces options that setOption
    // stored silently in the meantime.
    if (!std::exchange(_allowUpdates, allow) && allow)
        dispatchEvent(Event::CHANGE);
}

void HUDState::setOption(bool& option, bool value) {
    if (std::exchange(option, value) != value && _allowUpdates)
        dispatchEvent(Event::CHANGE);
}

void HUDState::updateHUD(const Callback<>& onReady) {
    if (onReady)
        onHUDReady.push_back(onReady);
    dispatchEvent(Event::CHANGE);
}

void HUDState::processOnHUDReady() {
    // Each callback leaves the queue before it runs, so one that calls updateHUD with another
    // callback has that one run by this same loop.
    while (hasOnHUDReady()) {
        const Callback<> callback = std::move(onHUDReady.front());
        onHUDReady.pop_front();
        callback();
    }
}

} // namespace game_lib
