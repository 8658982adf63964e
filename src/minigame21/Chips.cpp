#include "minigame21/Chips.h"

#include "runtime/display/ClipLibrary.h"
#include "shell/Tween.h"
#include "zqf/Util.h"

namespace minigame21 {

namespace {

constexpr int STACK_HEIGHT = 5;
// More stacks would run over the player's cards and off the table.
constexpr int MAX_CHIPS = 5 * STACK_HEIGHT;
constexpr Point FIRST_STACK{700, 340};
constexpr Point BETTING_SPOT{400, 225};
constexpr double BETTING_SPREAD = 50;
constexpr Point COLLECTION_POINT{540, 320};
constexpr Point DEALER{385, -100};
constexpr double FLIGHT_INTERVAL = 0.1;

} // namespace

// The chips at home are kept, and new ones made only when the balance has grown.
void Chips::layOut(int coins) {
    const size_t count = static_cast<size_t>(std::clamp(coins / COINS_PER_CHIP, 0, MAX_CHIPS));
    while (moneyArr.size() > count) {
        moneyArr.back()->removeFromParent();
        moneyArr.pop_back();
    }
    while (moneyArr.size() < count)
        moneyArr.push_back(ClipLibrary::create("money"));
    for (size_t i = 0; i < moneyArr.size(); ++i) {
        const Ref<Clip>& chip = moneyArr[i];
        const int stack = static_cast<int>(i) / STACK_HEIGHT;
        chip->setPosition(FIRST_STACK.x - stack * chip->width(), FIRST_STACK.y + static_cast<int>(i) % STACK_HEIGHT);
        addChildAt(chip, 0);
    }
}

void Chips::stakeOne() {
    const Ref<Clip> chip = staked.emplace_back(moneyArr.at(0));
    moneyArr.erase(moneyArr.begin());
    addChild(chip);
    shell::Tween::to(chip,
                     {{"x", BETTING_SPOT.x + Util::randRange(-BETTING_SPREAD, BETTING_SPREAD)},
                      {"y", BETTING_SPOT.y + Util::randRange(-BETTING_SPREAD, BETTING_SPREAD)}},
                     {});
}

void Chips::clearStake(bool lost, const Callback<>& onArrival) {
    const Point goal = lost ? DEALER : COLLECTION_POINT;
    double delay = 0;
    for (const Ref<Clip>& chip : std::exchange(staked, {})) {
        const auto arrive = [flown = chip.get(), onArrival] {
            flown->removeFromParent();
            onArrival();
        };
        shell::Tween::to(chip, {{"x", goal.x}, {"y", goal.y}}, {.delay = delay, .onComplete = closure(chip, arrive)});
        delay += FLIGHT_INTERVAL;
    }
}

} // namespace minigame21
