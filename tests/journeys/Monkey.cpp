/*
 * Drives a running game with weighted random acts and counts how many have passed without a change
 * in play. An act picks one action, which usually looks for something that listens for taps, finds
 * a point where a tap would reach it, and notes what it does before doing it. The monkey's own
 * choices come from one seeded generator, so the order and number of draws decide its course: an
 * extra draw anywhere changes what follows for a given seed.
 */
#include "journeys/Monkey.h"

#include "game_lib/board/DrawDeck.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/ui/DialogBase.h"
#include "quelmar/QuelStage.h"
#include "runtime/host/Clock.h"

using namespace game_lib;

namespace {

constexpr size_t ACTS_SHOWN = 20;
constexpr int AIMING_ATTEMPTS = 8;
constexpr int PATIENCE_ACTS = 60;
constexpr double HOUR = 3600;

bool listensForTaps(const EventDispatcher& object) {
    return object.hasEventListener("click") || object.hasEventListener("mouseDown") ||
           object.hasEventListener("mouseUp");
}

// The node that a tap on `hit` is meant for.
template <class Node>
Node* listenerOf(Node* hit) {
    // Climbs from the hit node to the nearest one that listens, itself included, and ends with
    // null if none does.
    while (hit && !listensForTaps(*hit))
        hit = hit->parent();
    return hit;
}

bool isInBars(const QuelElement* element) {
    return element && (dynamic_cast<const NotificationStrip*>(element) || element->name == "footer" ||
                       isInBars(element->parent()));
}

std::pair<const GameBoard*, size_t> stateOfPlay() {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // The pair changes when the pile of played cards grows, a board replaces another or the board
    // goes away. The raw pointer is for comparison and is not followed.
    return {board, board ? board->PlayedPile.size() : 0};
}

} // namespace

void Monkey::act() {
    static constexpr std::pair<void (Monkey::*)(), int> WEIGHTS[] = {
        {&Monkey::tapTarget, 50}, {&Monkey::tapTwoTargets, 6}, {&Monkey::tapAnywhere, 8},
        {&Monkey::drag, 5},       {&Monkey::pressBack, 7},     {&Monkey::minimise, 3},
        {&Monkey::changeDate, 2}, {&Monkey::playWell, 16},     {&Monkey::drawCards, 3},
    };
    // The open levels may have been scrolled out of sight.
    if (idleActs % PATIENCE_ACTS == PATIENCE_ACTS - 1 && NewMapManager::mapShowing() && !DialogBase::isActive())
        NewMapManager::instance()->centerMapToHighestLevel(false);
    const auto before = stateOfPlay();
    double choice = between(0, 100);
    // The weights add up to 100 and the choice stays below 100, so one action is sure to run. A
    // choice of 57 goes to 7, then 1, then -7, and so taps anywhere.
    for (const auto& [action, weight] : WEIGHTS) {
        choice -= weight;
        if (choice < 0) {
            (this->*action)();
            break;
        }
    }
    game.wait(oneOf({0, 0, 0.05, 0.15, 0.3, 0.6, 1.2}));
    idleActs = stateOfPlay() == before ? idleActs + 1 : 0;
}

std::string Monkey::history() const {
    return fmt::format("{}\n", fmt::join(std::span(acts).last(std::min(acts.size(), ACTS_SHOWN)), "\n"));
}

void Monkey::tapTarget() {
    if (const auto at = findTarget())
        game.tap(*at);
}

// Both are chosen first, so the second tap lands on a screen that the first has begun to change.
void Monkey::tapTwoTargets() {
    const auto first = findTarget();
    // Half of the time both taps go to the same point, which makes a double tap.
    const auto second = between(0, 1) < 0.5 ? first : findTarget();
    if (first && second) {
        note("tap both");
        game.tap(*first);
        game.tap(*second);
    }
}

void Monkey::tapAnywhere() {
    const Point at = anywhere();
    note(fmt::format("tap at {:.0f}, {:.0f}", at.x, at.y));
    game.tap(at);
}

void Monkey::drag() {
    const Point from = findTarget().value_or(anywhere());
    const Point to = anywhere();
    note(fmt::format("drag to {:.0f}, {:.0f}", to.x, to.y));
    game.drag(from, to, between(0.05, 0.4));
}

void Monkey::pressBack() {
    note("back");
    game.back();
}

void Monkey::minimise() {
    const double seconds = oneOf({1, 60, HOUR, 30 * HOUR});
    note(fmt::format("minimise for {} s", seconds));
    game.minimise();
    game.step();
    game.skipTime(seconds);
    game.restore();
}

void Monkey::changeDate() {
    const double hours = oneOf({-48, -1, 1, 3, 25, 24 * 40});
    note(fmt::format("move the date by {} h", hours));
    // The wall clock counts in milliseconds, so one hour adds 1 * 3600 * 1000 = 3600000.
    Clock::setWallTime(Clock::wallTime() + hours * HOUR * 1000);
}

void Monkey::playWell() {
    if (!GameRoot::isGameInProgress())
        return tapTarget();
    note("play");
    bot.secondsPerPlay = bot.secondsPerDraw = between(0.1, 0.4);
    for (int moves = toInt(between(1, 25)); moves > 0 && !DialogBase::isActive(); --moves)
        bot.move();
}

void Monkey::drawCards() {
    if (!GameRoot::isGameInProgress())
        return tapTarget();
    note("draw");
    for (int draws = toInt(between(1, 15)); draws > 0; --draws) {
        game.tap(game.design(GameBoard::DRAW_X, GameBoard::DECK_Y));
        game.wait(0.1);
    }
}

// Every class of target is as likely as any other, so that one button is not lost among fifty cards.
std::optional<Point> Monkey::findTarget() {
    std::map<std::string, double> classRanks;
    std::multimap<double, Ref<Object>> candidates;
    for (const Ref<EventDispatcher>& object : game.findAll<EventDispatcher>()) {
        if (!listensForTaps(*object) || object == &game.stage())
            continue;
        // The top bar and the footer are always at hand, and would keep the monkey from the levels for ever.
        if (idleActs > PATIENCE_ACTS && isInBars(object.as<QuelElement>()))
            continue;
        // The class keeps the rank drawn for its first object, and each object adds less than 1.
        // Fifty cards of a class ranked 412 thus lie between 412 and 413, together one entry among
        // the classes and in random order among themselves.
        const double rank = classRanks.try_emplace(object->className(), between(0, 1000)).first->second;
        candidates.emplace(rank + between(0, 1), object);
    }
    for (const auto& [rank, object] : candidates) {
        const auto element = object.as<QuelElement>();
        const auto shape = object.as<DisplayObject>();
        // What is not a QuelElement is taken to be a DisplayObject. A candidate with no point
        // found to tap gives way to the next in rank.
        if (const auto at = element ? aimAt(*element) : aimAt(*shape)) {
            note(fmt::format("aim at {} {} ({:.0f}, {:.0f})", object->className(),
                             element ? element->name : shape->name(), at->x, at->y));
            return at;
        }
    }
    return std::nullopt;
}

// An element has no bounds to ask for, but lies round its origin or below and to the right of it.
std::optional<Point> Monkey::aimAt(QuelElement& element) {
    const Ref<QuelStage> gpu = element.stage();
    for (int attempt = 0; gpu && attempt < AIMING_ATTEMPTS; ++attempt) {
        // The search widens with each attempt: the first tries -10 to 20 on both axes, the eighth
        // -80 to 160.
        const double spread = 20.0 * (attempt + 1);
        const Point local{between(-spread / 2, spread), between(-spread / 2, spread)};
        const Point at = element.localToGlobal(local);
        if (!Rectangle(0, 0, game.stage().stageWidth(), game.stage().stageHeight()).contains(at.x, at.y) ||
            !element.hitTest(local.x, local.y))
            continue;
        const Point inLayers = gpu->globalToLocal(at);
        // The element must be the nearest listener at that point, and the display list must have
        // nothing there but the stage itself; otherwise something else would take the tap.
        if (listenerOf(gpu->QuelElementContainer::hitTest(inLayers.x, inLayers.y)) == &element &&
            game.stage().targetAt(at) == &game.stage())
            return at;
    }
    return std::nullopt;
}

std::optional<Point> Monkey::aimAt(DisplayObject& object) {
    const Rectangle area = object.getBounds(&game.stage());
    for (int attempt = 0; attempt < AIMING_ATTEMPTS; ++attempt) {
        const Point at{between(area.x, area.right()), between(area.y, area.bottom())};
        if (listenerOf<DisplayObject>(game.stage().targetAt(at)) == &object)
            return at;
    }
    return std::nullopt;
}

Point Monkey::anywhere() {
    return {between(0, game.stage().stageWidth()), between(0, game.stage().stageHeight())};
}

// The standard distributions differ between libraries, and a seed must mean the same everywhere.
double Monkey::between(double low, double high) {
    // The shift leaves 53 random bits, which a double holds exactly, and the scaling brings them
    // to at least 0 and below 1. A scaled draw of 0.5 makes between(20, 40) give 30.
    return low + (high - low) * std::ldexp(static_cast<double>(random() >> 11), -53);
}

double Monkey::oneOf(std::initializer_list<double> values) {
    return values.begin()[random() % values.size()];
}

void Monkey::note(const std::string& act) {
    // The dialog is looked up at the moment of noting, so a note has to come before the act that
    // may close it.
    const Ref<DialogBase> dialog = DialogBase::currentDialog();
    acts.push_back(dialog ? fmt::format("{} in {}", act, dialog->className()) : act);
    trace("Monkey: " + acts.back());
}
