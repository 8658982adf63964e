// The store from which powerups are used during a level.
#pragma once

#include "game_lib/Prelude.h"
#include "quelmar/QuelElementContainer.h"

namespace game_lib {

class GameCard;
class StoreInLevelItemBase;

class StoreInLevelBase : public QuelElementContainer {
public:
    static bool storeUnlocked() { return false; }                                                    // PENDING
    bool isShowing() const { return false; }                                                         // PENDING
    void pauseStoreItemDisplayUpdate(int) {}                                                         // PENDING
    void unpauseStoreItemDisplayUpdate(int, bool) {}                                                 // PENDING
    Point getPolePosition() const { return {}; }                                                     // PENDING
    void showPowerup(int, Completion<> onDone = {}) { onDone(); }                                    // PENDING
    Ref<StoreInLevelItemBase> getStoreItemInPolePosition() const { return nullptr; }                 // PENDING
    Ref<QuelElement> getFreePowerupSlot() const { return nullptr; }                                  // PENDING
    void enableScroll(bool) {}                                                                       // PENDING
    void showFullscreenItemDialog(int) {}                                                            // PENDING
    void showBundleItemDialog(const std::string&) {}                                                 // PENDING
    void movePowerupArrayToStore(int, const std::vector<Ref<QuelElement>>&, double, double, bool) {} // PENDING
    void show() {}                                                                                   // PENDING
    void closeStore() {}                                                                             // PENDING
    void cleanup() {}                                                                                // PENDING
    void showAttention() {}                                                                          // PENDING
    void hideAttention() {}                                                                          // PENDING
    void updateStoreOrder() {}                                                                       // PENDING
    bool isTutorialLevel() const { return false; }                                                   // PENDING
    bool isStoreItemDialogShowing() const { return false; }                                          // PENDING
    bool hasFreePowerup() const { return false; }                                                    // PENDING
    bool isPowerupActive() const { return false; }                                                   // PENDING
    bool setPowerupHit(GameCard* = nullptr) { return false; }                                        // PENDING
    Ref<StoreInLevelItemBase> getStoreItem(int) const { return nullptr; }                            // PENDING
    void setStoreItemInUse(bool, int) {}                                                             // PENDING
    bool movePowerupCardToFreeSlot(int, double, double, bool) { return false; }                      // PENDING
};

} // namespace game_lib
