/*
 * Lays out the star meter with the tournament countdown attached to it, slides both in and out,
 * and settles when the countdown may be seen. The three lights are off the stage and serve as the
 * record of which modes are on. Each mode change passes through switchLight, which hides the
 * countdown while a light is on and brings it back when the last one goes out, and then reaches
 * the star meter. Once shown, the countdown schedules its own next tick every second until no time
 * remains.
 */
#include "game_lib/hud/HUDContainer.h"

#include "game_lib/assets/Textures.h"
#include "game_lib/hud/MultiplierLight.h"
#include "game_lib/locale/L.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/tournament/Tournament.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/tournament/TournamentMonitor.h"
#include "quelmar/QuelText.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelTextureAtlas.h"
#include "zqf/AppBase.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>
#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double LIGHT_SCALE = 1.2;
constexpr double SCORE_Y = -4;
constexpr double SCORE_MIN_X = 730;
constexpr double COUNTDOWN_CENTER_X = 64.5;
constexpr double SLIDE_DISTANCE = 130;
constexpr double SHOW_TIME = 0.7;
constexpr double HIDE_TIME = 0.5;

} // namespace

HUDContainer::HUDContainer(const Ref<LevelDescriptor>& level)
    : starMeter(make<HudStarMeter>(level)), lights(make<QuelElementContainer>()),
      TournamentTimerText(make<QuelText>(Textures::CardsLeftFont.get())) {
    // The scale is shared by all instances and set on each construction. upperHUDScale answers 1
    // until the first HUD exists.
    _upperHUDScale = GameRoot::isWideScreen() ? UPPER_HUD_SCALE_PHONE_DEVICES : UPPER_HUD_SCALE_PAD_DEVICES;
    trace(fmt::format("Upper HUD will show at {}%", _upperHUDScale * 100));

    lights->setScale(LIGHT_SCALE);
    FeverLight = lights->addChild(make<MultiplierLight>("light_fever"));
    FireLight = lights->addChild(make<MultiplierLight>("light_fire"));
    FlawlessLight = lights->addChild(make<MultiplierLight>("light_flawless"));

    addChild(starMeter)->setScale(_upperHUDScale);
    // The meter is set against the right edge but never further left than SCORE_MIN_X. With 1024
    // visible and a width of 300 at scale 0.9, x is 754; with 960 visible it would be 690, so 730
    // is used.
    starMeter->setPosition(std::max(SCORE_MIN_X, AppBase::VisibleWidth - starMeter->getWidth() * _upperHUDScale),
                           SCORE_Y);

    // A text is needed before the width is measured. The position is worked out once from this one
    // and is in the star meter's coordinates, so the countdown scales and moves with the meter.
    TournamentTimerText->setText("00:00");
    TournamentTimerText->visible = false;
    TournamentTimerText->setPosition(COUNTDOWN_CENTER_X - TournamentTimerText->getWidth() / 2,
                                     Textures::MiscGame->getTexture("score_progress")->Height());
    starMeter->addChild(TournamentTimerText);
}

HUDContainer::~HUDContainer() = default;

void HUDContainer::enableStars(bool /*starsEnabled*/, bool isTournament) {
    IsTournament = isTournament;
    // Turning the tournament on only records it. The countdown itself begins in onShown or by a
    // call to showTournamentTimer.
    if (!isTournament)
        hideTournamentTimer();
}

void HUDContainer::setFiremode(bool on) {
    switchLight(*FireLight, on);
    starMeter->enableFire(on);
}

void HUDContainer::setFlawless(bool on) {
    switchLight(*FlawlessLight, on);
    starMeter->enableFlawless(on);
}

void HUDContainer::setFevermode(bool on) {
    switchLight(*FeverLight, on);
    starMeter->enableFever(on);
}

bool HUDContainer::isAnyLightOn() const {
    return FireLight->isOn() || FlawlessLight->isOn() || FeverLight->isOn();
}

void HUDContainer::switchLight(MultiplierLight& light, bool on) {
    // The light must change first, because isAnyLightOn reads it. With fire and fever both on,
    // ending fire keeps the countdown hidden, and ending fever then brings it back if it was
    // active.
    light.activate(on);
    if (isAnyLightOn())
        suspendTournamentTimer();
    else if (TournamentTimerActive)
        showTournamentTimer();
}

void HUDContainer::show() {
    GenericEaser::ease(this, SHOW_TIME, GenericEaser::DEACCEL, method(this, &HUDContainer::onShown))
        ->addProp("y", y(), 0);
}

void HUDContainer::onShown() {
    starMeter->visible = true;
    if (IsTournament && TournamentMonitor::shouldShowTournamentCountdownTimer())
        showTournamentTimer();
}

void HUDContainer::hide(bool remove) {
    // While the star meter is animating, the request is tried again a second later, with the same
    // remove flag.
    if (starMeter->getAnimating())
        TimeMan::callAfter(closure(this, [this, remove] { hide(remove); }), 1);
    else
        GenericEaser::ease(this, HIDE_TIME, {}, {}, remove)->addProp("y", y(), y() - SLIDE_DISTANCE);
}

void HUDContainer::showTournamentTimer() {
    // A visible countdown is already ticking, so leaving here keeps a second run of ticks from
    // starting.
    if (isAnyLightOn() || !IsTournament || TournamentTimerText->visible)
        return;
    TournamentTimerText->visible = TournamentTimerActive = true;
    // Called directly so that the text is right at once. It also schedules the ticks that follow.
    onTournamentTimer();
    pulseTournamentTimer();
    TimeMan::callAfter(method(this, &HUDContainer::pulseTournamentTimer), 1, 2);
}

void HUDContainer::hideTournamentTimer() {
    suspendTournamentTimer();
    // This is what sets hiding apart from suspending: with the flag cleared, a light going out no
    // longer brings the countdown back.
    TournamentTimerActive = false;
}

void HUDContainer::suspendTournamentTimer() {
    TournamentTimerText->visible = false;
    // The waiting tick is cancelled because showing the countdown again starts a new one.
    TimeMan::cancelCall(method(this, &HUDContainer::onTournamentTimer));
}

void HUDContainer::pulseTournamentTimer() {
    // A pulse can begin while another is running, so the scale is first put back to full size.
    TournamentTimerText->setScale(1);
    GenericEaser::scaleBounce(TournamentTimerText);
}

void HUDContainer::onTournamentTimer() {
    const Ref<TournamentEvent> event = TournamentEvent::getCurrentEvent();
    const Ref<Tournament> tournament = event ? event->getCurrentTournament() : nullptr;
    // Without an event or tournament, or past its end, the time counts as 0: the text shows zero
    // and no further tick is scheduled.
    const int seconds = tournament ? std::max(0, tournament->getSecondsRemaining()) : 0;
    TournamentTimerText->setText(Util::formatTimeRemaining(seconds, L("DAYS")));
    // In the last minute the text pulses at 60, 50, 40, 30 and 20 seconds, then on each tick from
    // 10 down to 0.
    if (seconds <= 10 || (seconds <= 60 && seconds % 10 == 0))
        pulseTournamentTimer();
    if (seconds > 0)
        TimeMan::callAfter(method(this, &HUDContainer::onTournamentTimer), 1);
}

} // namespace game_lib
