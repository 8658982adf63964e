/*
 * Tests the animations that decorate the map, from the manager that loads a group for a world,
 * through the spawner that brings animations on, down to a single animation with its completion
 * callback. The tests make the layers themselves and keep hold of them, so that they can count
 * what was added and see that unloading or stopping takes it all away. Time passes only through
 * scene.wait.
 */
#include "game_lib/map/animations/MapAnimation.h"
#include "game_lib/map/animations/MapAnimationManager.h"
#include "game_lib/map/animations/MapAnimationSpawner.h"
#include "rig/Scene.h"

#include <gtest/gtest.h>
#include <set>

namespace game_lib {
namespace {

// The array starts with null references, so each layer is created here before a group uses it.
MapAnimationGroup::Layers newLayers() {
    MapAnimationGroup::Layers layers;
    for (Ref<QuelElementContainer>& layer : layers)
        layer = make<QuelElementContainer>();
    return layers;
}

int childrenOf(const MapAnimationGroup::Layers& layers) {
    int count = 0;
    for (const Ref<QuelElementContainer>& layer : layers)
        count += layer->numChildren();
    return count;
}

TEST(MapAnimations, TheManagerHoldsOneGroupAndLeavesTheLayersEmptyWhenItLetsGo) {
    rig::Scene scene;
    const MapAnimationGroup::Layers layers = newLayers();
    const auto manager = make<MapAnimationManager>(layers);

    manager->loadMap("stage2", 2);
    EXPECT_TRUE(manager->isLoadedForWorld("stage2", 2));
    EXPECT_FALSE(manager->isLoadedForWorld("stage2", 12));
    // The layers below the stationary top one are shifted together for this stage, while the
    // stationary one stays at the origin.
    for (int index = 0; index < MapAnimationGroup::LAYER_STATIONARY_TOP; ++index)
        EXPECT_EQ(layers[index]->position(), (Point{-511.95, -682.75})) << "layer " << index;
    EXPECT_EQ(layers[MapAnimationGroup::LAYER_STATIONARY_TOP]->position(), Point{});
    // Loading twice is reported as an error, but the map already loaded stays in place.
    scene.expectError("Don't load before unloading previous map!");
    manager->loadMap("stage2", 2);
    EXPECT_TRUE(manager->isLoadedForWorld("stage2", 2));
    manager->unloadMap();
    EXPECT_FALSE(manager->isLoaded());
    EXPECT_FALSE(manager->isLoadedForWorld("stage2", 2));

    // A map type without a stage of its own shows the labelled test animation, which plays and rests by turns.
    manager->loadMap("other", 100001);
    EXPECT_EQ(layers[MapAnimationGroup::LAYER_TOP]->numChildren(), 1);
    EXPECT_EQ(childrenOf(layers), 1);
    EXPECT_EQ(layers[MapAnimationGroup::LAYER_UNDERWATER]->position(), Point{});
    manager->onShow();
    // A second show without a hide in between must not add anything that unloading would miss.
    manager->onShow();
    scene.wait(8);
    manager->unloadMap();
    EXPECT_EQ(childrenOf(layers), 0);
    // Time runs on after unloading, so that a timer left behind would get its turn here.
    scene.wait(4);

    // Unloads without ever showing, so the cleanup must not depend on onShow.
    manager->loadMap("other", 100001);
    manager->unloadMap();
    EXPECT_EQ(childrenOf(layers), 0);
}

// One row for the spawner: its settings, how long it runs, and how many animations are then on the
// map.
struct Pace {
    const char* what;
    int wait;
    int chance;
    int numbers;
    bool debug;
    double seconds;
    int onMap;
};

// Spawned animations never complete here, so each number comes on once.
TEST(MapAnimations, ASpawnerChecksAtItsPaceAndBringsOnOnlyFreeNumbers) {
    // A chance of 20 always succeeds and 0 never does. With a wait of 3, checks fall at 3, 6 and 9
    // seconds, so 9.1 seconds cover three of them, yet the single number is on the map once. Debug
    // ignores both settings: it checks after 2 seconds and brings on all three numbers.
    const Pace paces[] = {
        {"before the first check", 3, 20, 1, false, 2.9, 0},
        {"at the first check", 3, 20, 1, false, 3.1, 1},
        {"a number in play is not brought on again", 3, 20, 1, false, 9.1, 1},
        {"no chance", 1, 0, 3, false, 10, 0},
        {"debug, before its first check", 9, 0, 3, true, 1.9, 0},
        {"debug brings on every number", 9, 0, 3, true, 2.1, 3},
    };
    rig::Scene scene;
    for (const Pace& pace : paces) {
        const MapAnimationGroup::Layers layers = newLayers();
        const auto group = MapAnimationGroup::GetAnimationGroupForMapType("stage1");
        for (int index = 0; index < MapAnimationGroup::NUM_LAYERS; ++index)
            group->setLayer(index, layers[index]);
        const auto spawner = make<MapAnimationSpawner>(
            group, [](int, MapAnimationGroup&) { return make<MapAnimation>(); }, pace.numbers);
        // Equal bounds take the randomness out of the wait, so the times in the table are exact.
        spawner->minWait = spawner->maxWait = pace.wait;
        spawner->spawnChance = pace.chance;
        spawner->debug = pace.debug;
        group->addSpawner(spawner);
        group->start();
        spawner->start();
        scene.wait(pace.seconds);
        EXPECT_EQ(layers[MapAnimationGroup::LAYER_MID]->numChildren(), pace.onMap) << pace.what;
        // Stopping the group must also remove animations that have not completed.
        group->stop();
        EXPECT_EQ(childrenOf(layers), 0) << pace.what;
    }
}

TEST(MapAnimations, TheDiceAndTheCompletionKeepTheirWord) {
    rig::Scene scene;
    std::set<int> rolled;
    // With 2000 rolls, missing one of the 20 faces is practically impossible, so the test does not
    // fail by chance.
    for (int roll = 0; roll < 2000; ++roll)
        rolled.insert(MapAnimation::RollDieMinMax(1, 20));
    EXPECT_EQ(rolled.size(), 20u);
    EXPECT_EQ(*rolled.begin(), 1);
    EXPECT_EQ(*rolled.rbegin(), 20);
    EXPECT_EQ(MapAnimation::RollDie(0), 0);
    EXPECT_EQ(MapAnimation::RollDieMinMax(3, 3), 3);

    const auto animation = make<MapAnimation>();
    // Completing without a callback must do nothing.
    animation->complete();
    int calls = 0;
    animation->setOnComplete(closure([&] {
        ++calls;
        // Sets a new callback while the first one is running. It is dropped with the first, so the
        // second completion adds nothing; had it been kept, calls would be 11.
        animation->setOnComplete(closure([&calls] { calls += 10; }));
    }));
    animation->complete();
    animation->complete();
    EXPECT_EQ(calls, 1) << "a callback set from within the completion goes with it";

    const auto test = make<TestMapAnimation>("test");
    EXPECT_EQ(test->numChildren(), 1);
    test->cleanup();
    // A repeated cleanup has to be harmless.
    test->cleanup();
    EXPECT_EQ(test->numChildren(), 0);
}

} // namespace
} // namespace game_lib
