// The banner that drops in at the top of the screen when an achievement passes a tier. Banners take turns.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace quelmar {
class QuelMovieLayered;
}

namespace game_lib {

class PlayerAchievement;

class AchievementNotification : public QuelElementContainer {
public:
    static constexpr size_t MaxQueueLength = 5;

    // The picture shows the achievement as it is now.
    explicit AchievementNotification(const PlayerAchievement& achievement);

    void show();
    void hide();

private:
    void requestSlot();
    void startAchievementNotification();
    void onClockCleared();
    void releasePicture();
    static void forgetSlot() { _queueID = NO_SLOT; }

    static constexpr int NO_SLOT = -1;
    static inline std::vector<Ref<AchievementNotification>> _queue;
    static inline Ref<AchievementNotification> _currentNotification;
    static inline int _queueID = NO_SLOT;
    static inline int clearsAtRequest = 0;

    Ref<QuelImage> _image;
    Ref<QuelMovieLayered> _movie;
};

} // namespace game_lib
