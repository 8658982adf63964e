// The stores, the clocks and a root to announce on, without the start-up chain.
#pragma once

#include "game_lib/map/WorldPack.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/settings/LocalStorage.h"
#include "rig/Device.h"
#include "runtime/core/Json.h"
#include "runtime/storage/Files.h"
#include "runtime/storage/LocalStore.h"
#include "vux/messages/Common.h"
#include "zqf/TimeMan.h"
#include "zqf/TimeSync.h"

#include <gmock/gmock.h>

namespace game_lib {

// Base of the settings and player tests. It starts the root, the timer, the storage and the
// player's items, and adds short helpers that build worlds, levels and settings.
class PlayerFixture : public testing::Test {
protected:
    // In milliseconds, the unit of the server clock.
    static constexpr double MINUTE = 60000;

    PlayerFixture() {
        // Listeners that the root set up for itself are taken off, so only those a test adds hear
        // its announcements.
        make<GameRoot>()->removeAllEventListeners();
        TimeMan::init(60);
        LocalStorage::init();
        PlayerItems::init();
    }

    static double now() { return GameRoot::ServerTime->currentTime(); }

    // As after a kill: only what was written is left.
    static void restart() {
        // The forced failure keeps closing the database from writing what is still pending. It is
        // lifted before the stores are read again.
        LocalStore::forcedFlushStatus = FlushStatus::Failed;
        LocalStore::closeDatabase();
        LocalStore::forcedFlushStatus.reset();
        LocalStorage::init();
        PlayerItems::init();
    }

    // Worlds have 15 levels each: world 1 starts at level 1, world 3 at 31.
    static Value worldRecord(int id) {
        return Value::record({{"id", id}, {"name", "World"}, {"firstLevelID", 15 * id - 14}, {"numLevels", 15}});
    }

    static void buildWorlds(std::initializer_list<int> ids) {
        const Value document = Value::list();
        for (const int id : ids)
            document.push(worldRecord(id));
        WorldPack::buildAllWorldsFromJSON(document);
    }

    static std::vector<Ref<msg::LevelStats>> wonLevels(int count) {
        std::vector<Ref<msg::LevelStats>> levels;
        for (int id = 1; id <= count; ++id) {
            levels.push_back(make<msg::LevelStats>());
            levels.back()->setLevelId(id);
            levels.back()->setScore(1000 * id);
            levels.back()->setStars(2);
        }
        return levels;
    }

    static void applyJson(std::string_view json) { GameSettings::readFromJSON(parseJson(json)); }

    // Members are built before the constructor's body runs, so the device is ready when the root
    // and the stores start.
    rig::Device device;
};

} // namespace game_lib
