// The list of the player's achievements, two to a line, from which their rewards are claimed.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"
#include "quelmar/DisposableTextureCache.h"

namespace quelmar {
class QuelFont;
}

namespace game_lib {

class AchievementListItem;
class ScrollDialogLineItem;

class AchievementsDialog_v2 : public NewDialogBase {
public:
    static inline Weak<AchievementsDialog_v2> Singleton;

    // Opens the dialog if there is anything to list.
    static void showCurrent();

    AchievementsDialog_v2();

    void show(Completion<> onShow = {}) override;
    void close(Completion<> onHidden = {}) override;
    // Waits for the claims that are still running.
    void cleanup() override;

    // What the rows share.
    Ref<QuelTexture> sharedTexture(const std::string& clipName);
    Ref<QuelFont> getNumberFont(const AchievementListItem* owner);
    int releaseNumberFont(const AchievementListItem* owner);

    // The top bar shows the lives or the coins while such a prize is on its way.
    void beginCollecting(int itemId) { ++CollectingPrizes[itemId]; }
    void endCollecting(int itemId);
    void showLives(bool flag, const Callback<>& onReady = {});
    void showTokens(bool flag, const Callback<>& onReady = {});

protected:
    void createDialogElements() override;
    void onDialogReady() override;

private:
    struct Row {
        Ref<AchievementListItem> item;
        Ref<ScrollDialogLineItem> line;
    };

    static void showInfo();
    void addHeaderLights();
    void updateHUD(const Callback<>& onReady);
    void buildAchievementList();
    void scrollInList();
    void onScrollUpdate();

    Ref<NewDialogScrollComponent> ScrollComponent;
    std::vector<Row> ListboxItems;
    std::map<int, int> CollectingPrizes;
    DisposableTextureCache _cachedTextures;
    Ref<QuelFont> NumberFont;
    std::vector<const AchievementListItem*> FontReferences;
};

} // namespace game_lib
