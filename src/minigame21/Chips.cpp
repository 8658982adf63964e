#include "minigame21/Chips.h"

#include "shell/DrawnOnce.h"
#include "shell/Tween.h"
#include "zqf/Util.h"

namespace minigame21 {

namespace {

constexpr int STACK_HEIGHT = 5;
constexpr double CHIP_WIDTH = 44;
constexpr Point FIRST_STACK{700, 340};
// The stacks beyond the felt's left edge would lie over the hub's tabs, and are not drawn.
constexpr double FELT_LEFT = 13;
constexpr Point BETTING_SPOT{400, 225};
constexpr double BETTING_SPREAD = 50;
constexpr Point COLLECTION_POINT{540, 320};
// Above the middle of the hub.
constexpr Point DEALER{385, -100};
constexpr double FLIGHT_INTERVAL = 0.1;

} // namespace

void Chips::reMoneyMc(int balance) {
    money_arr(balance);
}

Point Chips::homeOf(size_t chip) const {
    const int i = static_cast<int>(chip);
    const int stack = i / STACK_HEIGHT;
    return {FIRST_STACK.x - stack * CHIP_WIDTH, FIRST_STACK.y + i % STACK_HEIGHT};
}

void Chips::topUp(int balance) {
    moneyNum = std::max(balance, 0) / COINS_PER_CHIP;
    while (moneyArr.size() < static_cast<size_t>(moneyNum)) {
        const Ref<Clip>& chip = moneyArr.emplace_back(shell::DrawnOnce::create("money"));
        const Point home = homeOf(moneyArr.size() - 1);
        chip->setPosition(home.x, home.y);
        chip->setVisible(home.x >= FELT_LEFT);
        addChildAt(chip, 0);
    }
}

// Laid out in one pass from the last chip to the first, so that earlier chips lie above later ones.
void Chips::money_arr(int balance) {
    topUp(balance);
    removeChildren();
    for (size_t chip = moneyArr.size(); chip-- > 0;) {
        const Point home = homeOf(chip);
        moneyArr[chip]->setPosition(home.x, home.y);
        moneyArr[chip]->setVisible(home.x >= FELT_LEFT);
        addChild(moneyArr[chip]);
    }
}

// The chip list is topped up first: just after a win the balance has grown before the chips that show it are made.
void Chips::stakeOne(int balance) {
    topUp(balance);
    const Ref<Clip>& chip = moneyArr.at(static_cast<size_t>(moneyMoveNum++));
    chip->setVisible(true);
    shell::Tween::to(chip,
                     {{"x", BETTING_SPOT.x + zqf::Util::randRange(-BETTING_SPREAD, BETTING_SPREAD)},
                      {"y", BETTING_SPOT.y + zqf::Util::randRange(-BETTING_SPREAD, BETTING_SPREAD)}},
                     {});
    for (int moved = 0; moved < moneyMoveNum; ++moved)
        addChild(moneyArr[static_cast<size_t>(moved)]);
}

int Chips::reMoveMoney(bool lost) {
    const Point goal = lost ? DEALER : COLLECTION_POINT;
    const int flown = std::min(moneyMoveNum, static_cast<int>(moneyArr.size()));
    for (int chip = 0; chip < flown; ++chip)
        shell::Tween::to(moneyArr[static_cast<size_t>(chip)], {{"x", goal.x}, {"y", goal.y}},
                         {.delay = FLIGHT_INTERVAL * chip});
    return flown;
}

void Chips::is_moneyMove(int balance) {
    const auto flownOff = [](const Ref<Clip>& chip) { return chip->y() < 0; };
    bool relay = false;
    for (const Ref<Clip>& chip : moneyArr)
        if (flownOff(chip)) {
            chip->removeFromParent();
            relay = true;
        }
    std::erase_if(moneyArr, flownOff);
    relay |= std::ranges::any_of(moneyArr, [](const Ref<Clip>& chip) { return chip->x() == COLLECTION_POINT.x; });
    if (relay)
        money_arr(balance);
}

void Chips::readAfresh(int balance) {
    for (const Ref<Clip>& chip : moneyArr)
        shell::Tween::cancel(chip);
    const size_t kept = std::min(moneyArr.size(), static_cast<size_t>(std::max(balance, 0) / COINS_PER_CHIP));
    moneyArr.erase(moneyArr.begin() + static_cast<std::ptrdiff_t>(kept), moneyArr.end());
    moneyMoveNum = 0;
    money_arr(balance);
}

} // namespace minigame21
