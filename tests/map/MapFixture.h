// A returning player on the map, with no dialog in the way.
#pragma once

#include "game_lib/assets/TitleScreen.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/hud/ScoreDisplay.h"
#include "game_lib/levelFlow/NewLevelInNOutDialog.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/map/Map.h"
#include "game_lib/map/MapLevel.h"
#include "game_lib/map/MapWorlds.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/DialogBase.h"
#include "rig/Bot.h"
#include "rig/Game.h"
#include "runtime/audio/AudioDevice.h"
#include "runtime/core/Date.h"
#include "runtime/core/Json.h"
#include "runtime/display/Stage.h"

namespace game_lib {

struct MapFixture : rig::Game {
    explicit MapFixture(int levelsWon, const rig::Options& options = {}, int stars = 2) : rig::Game(options) {
        savePlayer(levelsWon, 0, stars);
        bootIntoGame();
        if (!waitUntil([] { return NewMapManager::mapShowing() && GameRoot::TailoredEntryComplete; }))
            throw Error("the map did not show");
        dismissLevelDialog();
        map = NewMapManager::instance();
    }

    void dismissLevelDialog() {
        wait(1.5);
        if (find("closeButton2")) {
            tap("closeButton2");
            wait(1.5);
        }
        NewMapManager::closeLevelSummary();
        DialogBase::closeAll();
        wait(1.5);
    }

    // Opens the level's dialog from the map and wins the level with every star: its board, or none when the dialog
    // never opens or the level is not won.
    Ref<GameBoard> winWithEveryStar(int levelId) {
        NewMapManager::showLevelSummary(MapWorlds::getLevelByID(levelId));
        if (!waitUntil([] { return bool(NewLevelInNOutDialog::instance()); }))
            return nullptr;
        wait(2);
        const Ref<GameBoard> board = playFromLevelDialog();
        board->Score->addPoints(board->Level->starCriteria().back(), false);
        return rig::Bot(*this).playLevel() == rig::Bot::Outcome::Won ? board : nullptr;
    }

    // Makes the event of the record current, its nine levels plain clearing levels, in tournament 71, which began so
    // many seconds ago and ends in an hour.
    static void runTournament(const char* eventJson, double startedAgo) {
        const double now = Date::now().time / 1000;
        const Value event = parseJson(eventJson);
        Value rows = Value::record();
        for (int index = 0; index < TournamentEvent::NUM_LEVELS; ++index)
            rows.set(
                std::to_string(TournamentEvent::FIRST_LEVEL_ID + index),
                parseJson(R"({"layouts": [906], "challenge": "clearTab", "star_criteria": [4500, 28000, 45500]})"));
        event.set("level_data", rows);
        event.set("tournaments",
                  Value::list({Value::record({{"id", 71}, {"start", now - startedAgo}, {"end", now + 3600}})}));
        TournamentEvent::init(Value::list({event}));
        TournamentEvent::getCurrentEvent()->initializeEvent();
    }

    Ref<MapLevel> pin(int levelId) const { return map->currentMap()->getMapLevel(levelId); }
    Point flagOf(int levelId) const { return pin(levelId)->localToGlobal({30, -50}); }

    // Drags from bare map by so many pixels, and keeps the finger down.
    void pull(double distance) {
        const Point from{4, distance > 0 ? 120.0 : 620.0};
        stage().pointerDown(from.x, from.y);
        for (int part = 1; part <= 5; ++part) {
            stage().pointerMove(from.x, from.y + distance * part / 5);
            step();
        }
    }
    void letGo() { stage().pointerUp(stage().pointer().x, stage().pointer().y); }

    Ref<NewMapManager> map;
};

} // namespace game_lib
