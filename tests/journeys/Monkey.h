// Plays at random: taps what listens, drags, presses Back, minimises and changes the clock, between spells of real
// play.
#pragma once

#include "rig/Bot.h"
#include "rig/Game.h"

#include <random>

class Monkey {
public:
    Monkey(rig::Game& game, std::uint64_t seed) : game(game), bot(game), random(seed) {}

    // Does one thing, and waits for a while that is often too short for the game to come to rest.
    void act();
    // A game in which this keeps growing has a screen that cannot be left.
    int actsSinceLastMove() const { return idleActs; }
    // The latest acts, a line each.
    std::string history() const;

private:
    using Point = runtime::Point;

    void tapTarget();
    void tapTwoTargets();
    void tapAnywhere();
    void drag();
    void pressBack();
    void minimise();
    void changeDate();
    void playWell();
    void drawCards();

    std::optional<Point> findTarget();
    std::optional<Point> aimAt(quelmar::QuelElement& element);
    std::optional<Point> aimAt(runtime::DisplayObject& object);
    Point anywhere();
    double between(double low, double high);
    double oneOf(std::initializer_list<double> values);
    void note(const std::string& act);

    rig::Game& game;
    rig::Bot bot;
    std::mt19937_64 random;
    std::vector<std::string> acts;
    int idleActs = 0;
};
