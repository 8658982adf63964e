#include "game_lib/powerups/Powerups.h"

#include "zqf/Util.h"
#include "zqf/console/Console.h"

namespace game_lib {

void Powerups::decrement() {
    if (--_powerupCount < 0) {
        Console::info("Removed too many powerups from powerup pause");
        _powerupCount = 0;
    }
    if (_powerupCount > 0)
        return;
    // A callback that holds the board again and queues itself waits for that hold, instead of looping here.
    for (size_t due = _unpauseCallback.size(); !_unpauseCallback.empty() && (due > 0 || _powerupCount == 0);) {
        const Completion<> callback = std::move(_unpauseCallback.front());
        _unpauseCallback.pop_front();
        due -= due > 0;
        callback();
    }
}

void Powerups::setCallback(const Callback<>& callback) {
    if (callback && _powerupCount > 0)
        _unpauseCallback.emplace_back(callback);
    else
        callback();
}

void Powerups::removeCallback(const Callback<>& callback) {
    Util::arrayRemove(_unpauseCallback, callback);
}

} // namespace game_lib
