// A small popup that explains one item: lives, coins, stars, a catalogue item, or a perk or buff with its time left.
#pragma once

#include "game_lib/ui/new_dialogs/NewDialogBase.h"
#include "runtime/core/Timer.h"

namespace game_lib {

class ActivePerkBuff;
class PauseableSoundEffect;

class ItemInfoDialog : public NewDialogBase {
public:
    // None when that item is already shown, and between two tableaus.
    static Ref<ItemInfoDialog> showCurrent(int itemId, int quantity = 1, Completion<> onShow = {},
                                           Completion<> onClose = {});
    static void closeCurrent(Completion<> onClosed = {});
    static Ref<ItemInfoDialog> instance() { return _instance; }

    explicit ItemInfoDialog(int itemId, int quantity = 1, Completion<> onClose = {});

    void show(Completion<> onShow = {}) override;
    void close(Completion<> onClosed = {}) override;
    void cleanup() override;

private:
    void prepareDialogElements() override;
    void createDialogElements() override;
    void createPerkBuffContent();
    void createCounterContent(int frame, const char* descriptionKey);
    void createCatalogueContent();
    void installLayout(int frame, NewDialogModList edits, bool withCount);
    void addIllustratedText(const std::string& text, const Ref<QuelTexture>& picture);
    void addCardPicture();
    void addFuse();
    void updateTimeLeft();
    void stopCountdown();

    static inline Weak<ItemInfoDialog> _instance;

    int ItemID;
    int Quantity;
    Completion<> OnDialogClose;
    Ref<ActivePerkBuff> RunningPerkBuff;
    Ref<QuelTextRendered> ActivePerkBuffTime;
    Ref<Timer> UpdateTimer;
    Ref<PauseableSoundEffect> _soundChannel;
    bool fuseLit = false;
};

} // namespace game_lib
