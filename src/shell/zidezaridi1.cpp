/*
 * Turns a pointer stroke into a paid spin of the wheel. Pressing starts a line, moving extends it,
 * and releasing or leaving the wheel charges the stake and derives a speed from the line. turn()
 * then runs on each frame until friction has used up the speed, and settle() pays and accepts
 * strokes again. The stake and the act flag belong to the hub, so the strokes and the spin need
 * this clip to be its direct child.
 */
#include "shell/zidezaridi1.h"

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/player/PlayerItems.h"
#include "runtime/display/InputEvents.h"
#include "runtime/display/Shape.h"
#include "shell/zidezaridi.h"

namespace shell {

namespace {

constexpr int PADDLES = 10;
// By paddle number; the first is for no paddle.
constexpr int MULTIPLIERS[PADDLES + 1] = {0, 3, 0, 2, 0, 3, 0, 2, 0, 2, 0};
constexpr double STROKE_WIDTH = 8;
constexpr double STROKE_ALPHA = 0.3;
constexpr double SPEED_PER_POINT = 0.1;
constexpr double SLOWEST_SWIPE = 6;
constexpr double SPEED_OF_SLOW_SWIPE = 16;
constexpr double FRICTION = 0.1;

} // namespace

zidezaridi1::zidezaridi1() : HubTab("zidezaridi1") {
    mouseChildren = false;
    listeners("add");
}

// Null unless the parent is the hub; the callers use the result unchecked.
Ref<zidezaridi> zidezaridi1::hub() const {
    return dynamic_cast<zidezaridi*>(parent());
}

void zidezaridi1::listeners(std::string_view action) {
    const std::pair<const char*, Listener> handlers[] = {
        {MouseEvent::MOUSE_DOWN, method(this, &zidezaridi1::beginStroke)},
        {MouseEvent::MOUSE_MOVE, method(this, &zidezaridi1::followPointer)},
        {MouseEvent::MOUSE_UP, method(this, &zidezaridi1::endStroke)},
        {MouseEvent::MOUSE_OUT, method(this, &zidezaridi1::endStroke)}};
    buttonMode = action == "add";
    // Removal works with freshly made handlers, so it relies on method() giving equal listeners
    // for the same object and method.
    for (const auto& [type, handler] : handlers)
        buttonMode ? addEventListener(type, handler) : removeEventListener(type, handler);
}

// Runs the remaining frames in a loop. It ends because each turn takes off FRICTION and settle()
// sets the speed to 0; without a spin it does nothing.
void zidezaridi1::leave() {
    while (speed > 0)
        turn();
}

void zidezaridi1::beginStroke() {
    // With no line made, the later move and release events do nothing either.
    if (hub()->bet_money < zidezaridi::BET_STEP)
        return;
    // Coins may have been spent while the hub was closed with a bet standing.
    if (hub()->bet_money > PlayerItems::getTokens()) {
        SoundEffects::play("invalid");
        hub()->bet_money = 0;
        return hub()->showReadouts(0);
    }
    removeChild(line);
    line = make<Shape>();
    line->graphics.lineStyle(STROKE_WIDTH, 0x000000, STROKE_ALPHA);
    line->graphics.moveTo(mouseX(), mouseY());
    addChild(line);
}

void zidezaridi1::followPointer() {
    if (line)
        line->graphics.lineTo(mouseX(), mouseY());
}

void zidezaridi1::endStroke() {
    // Both release and leaving the wheel arrive here, and the cleared line keeps the second from
    // charging again.
    if (!line)
        return;
    listeners("remove");
    speed = SPEED_PER_POINT * line->height();
    if (speed < SLOWEST_SWIPE)
        speed = SPEED_OF_SLOW_SWIPE;
    removeChild(std::exchange(line, nullptr));

    hub()->act = false;
    bet_p = 0;
    SoundEffects::play("wheel_reel");
    // set_money takes a change in coins, not a new total.
    PlayerItems::set_money(-hub()->bet_money);
    hub()->showReadouts(0);
    addEventListener(Event::ENTER_FRAME, method(this, &zidezaridi1::turn));
}

void zidezaridi1::turn() {
    Clip* wheel = get("wheel");
    wheel->setRotation(wheel->rotation() + speed);
    // Between paddles the last one touched stays, and if two touch at once the higher number
    // counts.
    for (int paddle = 1; paddle <= PADDLES; ++paddle)
        if (wheel->get(fmt::format("p{}", paddle))->hitTestObject(*get("indicator.hArea")))
            lastPaddle = paddle;
    speed -= FRICTION;
    if (speed <= 0)
        settle();
}

void zidezaridi1::settle() {
    removeEventListener(Event::ENTER_FRAME, method(this, &zidezaridi1::turn));
    speed = 0;
    bet_p = MULTIPLIERS[lastPaddle];
    // A bet of 200 on paddle 1 pays 200 * 3 = 600; an even paddle pays 0. The bet is cleared
    // either way.
    const int payout = std::exchange(hub()->bet_money, 0) * bet_p;
    SoundEffects::play(payout > 0 ? "wheel_win" : "wheel_lose");
    if (payout > 0)
        PlayerItems::set_money(payout);
    hub()->act = true;
    hub()->showReadouts(payout);
    listeners("add");
}

} // namespace shell
