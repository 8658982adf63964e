/*
 * Decides which parts of the strip are on show and slides them in and out. The front of
 * _activeHUDStates is the state in charge; requests are gathered into one deferred update, which
 * runs a hide pass and then a show pass over the parts. Completions carry the chain from the hide
 * pass to the show pass and at last to the state's processOnHUDReady. When the clock is cleared in
 * mid slide, the part is put at its end and a fresh update is asked for.
 */
#include "game_lib/hud/NotificationStrip.h"

#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/tournament/Tournament.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelImage.h"
#include "runtime/core/Timer.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

constexpr double SLIDE_SECONDS = 0.2;
constexpr double PERKS_BUFFS_MAP_OFFSET = -250;
constexpr double PERKS_BUFFS_LEVEL_OFFSET = -335;

} // namespace

Ref<HUDState> NotificationStrip::getCurrentHUDState() const {
    return _activeHUDStates.empty() ? nullptr : _activeHUDStates.front();
}

// Puts a state in charge by moving it to the front; if it is already in the list it is taken out
// first, so that it does not stand there twice. Only the front state is listened to, hence the old
// one loses its listener before the order changes.
void NotificationStrip::setCurrentHUDState(const Ref<HUDState>& state) {
    if (const Ref<HUDState> top = getCurrentHUDState())
        top->removeEventListener(Event::CHANGE, method(this, &NotificationStrip::onHUDStateChange));
    std::erase(_activeHUDStates, state);
    _activeHUDStates.insert(_activeHUDStates.begin(), state);
    state->addEventListener(Event::CHANGE, method(this, &NotificationStrip::onHUDStateChange));
    updateHUDfromState();
}

// A state further down simply leaves, as it has no listener and does not shape the strip. When the
// front one goes, the next is passed through setCurrentHUDState, which gives it the listener and
// asks for an update.
void NotificationStrip::releaseHUDState(const Ref<HUDState>& state) {
    const bool wasOnTop = state && state == getCurrentHUDState();
    std::erase(_activeHUDStates, state);
    if (!wasOnTop)
        return;
    state->removeEventListener(Event::CHANGE, method(this, &NotificationStrip::onHUDStateChange));
    if (const Ref<HUDState> top = getCurrentHUDState())
        setCurrentHUDState(top);
}

void NotificationStrip::onHUDStateChange(Event& event) {
    const auto sender = Ref<EventDispatcher>(event.target).as<HUDState>();
    const Ref<HUDState> top = getCurrentHUDState();
    if (sender == top)
        updateHUDfromState();
    else
        Console::warning(fmt::format("Received HUD update event from a HUDState for {} which is not Active: {}",
                                     sender->Owner, top ? top->Owner : "null"));
}

void NotificationStrip::updateHUDfromState() {
    if (!_hudUpdater)
        _hudUpdater = Timer::once(0, method(this, &NotificationStrip::deferredUpdate));
}

void NotificationStrip::deferredUpdate() {
    // Cleared first, so that a change during the passes below can book another update.
    _hudUpdater = nullptr;
    if (_activeHUDStates.empty()) {
        Console::warning("WARNING no HUD state controller!");
        _activeHUDStates.push_back(HUDState::createHiddenState(nullptr));
    }
    const Ref<HUDState> state = getCurrentHUDState();
    // The closure keeps this state, so the show pass works for the same one as the hide pass, even
    // if another has come to the front meanwhile.
    runPass(Pass::Hide, *state, closure(this, [this, state] { showWantedParts(state); }));
}

void NotificationStrip::showWantedParts(const Ref<HUDState>& state) {
    _isShowing = state->showingAnything();
    if (_isShowing) {
        update();
        interactive = state->interactive();
        if (state->interactive() && state->plusIcons())
            showPlusIcons();
        else
            hidePlusIcons();
    }
    runPass(Pass::Show, *state, method(state, &HUDState::processOnHUDReady));
}

// The first part that differs from the state carries `next`. When the hide pass meets a part that is still to come,
// hiding it completes at once, so that the parts then slide both ways together.
void NotificationStrip::runPass(Pass pass, const HUDState& state, Completion<> next) {
    const bool show = pass == Pass::Show;
    // In the hide pass any difference counts, in the show pass only a part that is wanted and
    // absent. If stars must go and tokens come, hideStars holds `next` until the stars have left,
    // and the tokens follow. If tokens must go and stars come, hideStars finishes at once, the
    // stars start and the tokens leave beside them.
    const auto moves = [show](const Part& part, bool wanted) { return wanted != part.showing && (wanted || !show); };
    const auto take = [&next] { return std::exchange(next, {}); };
    if (moves(starsPart, state.stars()))
        show ? showStars(take()) : hideStars(take());
    if (moves(livesPart, state.lives()))
        show ? showLives(take()) : hideLives(take());
    if (moves(ticketsPart, state.tickets()))
        show ? showTickets(take()) : hideTickets(take());
    if (moves(buffsPart, state.buffs()))
        show ? showPerksBuffs(take()) : hidePerksBuffs(take());
    if (moves(tokensPart, state.tokens()))
        show ? showTokens(take()) : hideTokens(take());
    // `next` is still in hand here only when no part had to move; the chain then goes on at once.
    next.finish();
}

bool NotificationStrip::isTopHUDShowing() const {
    return starsPart.showing || livesPart.showing || ticketsPart.showing || buffsPart.showing || tokensPart.showing;
}

void NotificationStrip::slideIn(Part& part, Completion<> onDone, bool animate) {
    if (part.showing)
        return onDone.finish();
    visible = part.holder->visible = part.showing = true;
    slide(part, GenericEaser::DEACCEL, std::move(onDone), animate);
}

void NotificationStrip::slideOut(Part& part, Completion<> onDone, bool animate) {
    if (!part.showing)
        return onDone.finish();
    part.showing = false;
    slide(part, &part == &ticketsPart ? GenericEaser::DEACCEL : GenericEaser::ACCEL, std::move(onDone), animate);
}

void NotificationStrip::slide(Part& part, Easing curve, Completion<> onDone, bool animate) {
    if (part.slide)
        part.slide->terminate();
    part.onArrival = std::move(onDone);
    updateBookends();
    if (!animate)
        return finishSlide(part);
    watchForClockClear();
    // Starts from where the holder is now, so a part turned round half way does not jump.
    part.slide = GenericEaser::ease(part.holder, SLIDE_SECONDS, std::move(curve),
                                    closure(this, [this, &part] { finishSlide(part); }))
                     ->addProp("y", part.holder->y(), part.showing ? 0 : part.closedY);
}

void NotificationStrip::finishSlide(Part& part) {
    part.slide = nullptr;
    // Sets the final place outright, which also serves the calls that come without a finished
    // tween: no animation, or a cleared clock.
    part.holder->setY(part.showing ? 0 : part.closedY);
    if (&part == &ticketsPart)
        part.holder->visible = part.showing;
    else if (!part.showing && !_isShowing)
        visible = isTopHUDShowing();
    updateBookends();
    // Comes last, because the callback may start the next pass, which must find this part settled.
    part.onArrival.finish();
}

// The end of a level drops every tween, timed call and this registration, but the strip lives on.
void NotificationStrip::watchForClockClear() {
    TimeMan::addEventListener(TimeMan::CLEAR, method(this, &NotificationStrip::onClockCleared));
}

void NotificationStrip::onClockCleared() {
    for (Part* part : parts()) {
        if (!part->slide)
            continue;
        part->slide->terminate();
        // Dropped before finishSlide could run it, as the update asked for below begins the passes
        // afresh.
        part->onArrival = {};
        finishSlide(*part);
        if (getCurrentHUDState())
            updateHUDfromState();
    }
    if (_easer2)
        _easer2->stop();
    restartTicks();
}

void NotificationStrip::showStars(Completion<> onDone) {
    slideIn(starsPart, std::move(onDone));
}

void NotificationStrip::hideStars(Completion<> onDone) {
    slideOut(starsPart, std::move(onDone));
}

void NotificationStrip::showLives(Completion<> onDone) {
    slideIn(livesPart, std::move(onDone));
}

void NotificationStrip::hideLives(Completion<> onDone) {
    slideOut(livesPart, std::move(onDone));
}

void NotificationStrip::showTickets(Completion<> onDone) {
    const Ref<TournamentEvent> event = TournamentEvent::getCurrentEvent();
    // Without a tournament nothing slides, but the completion must still run, or the show pass
    // would not reach its end.
    if (ticketsPart.showing || !event || !event->getCurrentTournament())
        return onDone.finish();
    drawTicketArt(TournamentEvent::getTicketArtFrame());
    slideIn(ticketsPart, std::move(onDone));
}

void NotificationStrip::drawTicketArt(int frame) {
    if (std::exchange(_ticketArtIndex, frame) == frame)
        return;
    const Ref<Clip> art = clips::createStopped("link_HUD_ticket");
    art->get("inst_ticket")->gotoAndStop(frame);
    _ticketsArt->setTexture(clips::rasterise(art));
}

void NotificationStrip::hideTickets(Completion<> onDone) {
    slideOut(ticketsPart, std::move(onDone));
}

void NotificationStrip::showPerksBuffs(Completion<> onDone, bool animate) {
    // Refreshed and placed even when the part is already showing, since slideIn returns early in
    // that case.
    updatePerkBuffUI(true);
    placePerksBuffs();
    slideIn(buffsPart, std::move(onDone), animate);
}

void NotificationStrip::placePerksBuffs() {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    const bool inLevel = board && !board->GameOver && board->HUDStage && board->NewHUD;
    // In a level the holder hangs on the board's HUD stage and takes NewHUD's x; elsewhere it is
    // the strip's own child at 0. With a VisibleWidth of 1000, _perksBuffsHUD stands at 665 in a
    // level and at 750 on the map.
    QuelElementContainer* home = inLevel ? board->HUDStage.get() : this;
    if (buffsPart.holder->parent() != home)
        home->addChild(buffsPart.holder);
    buffsPart.holder->setX(inLevel ? board->NewHUD->x() : 0);
    _perksBuffsHUD->setX(AppBase::VisibleWidth + (inLevel ? PERKS_BUFFS_LEVEL_OFFSET : PERKS_BUFFS_MAP_OFFSET));
}

void NotificationStrip::hidePerksBuffs(Completion<> onDone, bool animate) {
    slideOut(buffsPart, std::move(onDone), animate);
}

void NotificationStrip::showTokens(Completion<> onDone) {
    updateTokens(true);
    slideIn(tokensPart, std::move(onDone));
}

void NotificationStrip::hideTokens(Completion<> onDone) {
    slideOut(tokensPart, std::move(onDone));
}

} // namespace game_lib
