// Says that the cards have run out, and offers to end the level, to try again, or to earn five more with an advert.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class GameBoard;

class LevelFailUpsell_v2 : public NewDialogBase {
public:
    static constexpr int NO_ITEM = -1;

    explicit LevelFailUpsell_v2(int suggestedItem = NO_ITEM, Completion<> onClose = {});

    static Ref<LevelFailUpsell_v2> showCurrent(int suggestedItem = NO_ITEM, Completion<> onShown = {},
                                               Completion<> onClose = {});
    static bool showing() { return bool(Dialog); }
    static void closeCurrent(Completion<> onClosed = {});
    // The item that would most likely finish the current level, or NO_ITEM.
    static int getSuggestedUpsell();

    const int SuggestedPowerup;

    void close(Completion<> onClosed = {}) override;

protected:
    void createDialogElements() override;
    void onClickClose(Event& event) override;

    virtual std::optional<std::string> getTip() const { return std::nullopt; }
    virtual std::string getBodyText() const;
    virtual std::string getEndLevelButtonText() const;
    virtual std::string getTryAgainButtonText() const;
    virtual std::string getAdButtonText() const;
    virtual void onEndLevelButtonClicked();
    virtual void onAdButtonClicked();
    virtual void onTryAgainButtonClicked();

private:
    void addButton(const char* slot, Listener onClick, const std::string& text);
    void leaveLevel(void (GameBoard::*exit)());

    static inline Weak<LevelFailUpsell_v2> Dialog;
};

} // namespace game_lib
