// The player's settings: volumes, card back, language and card type. The card back takes effect on closing, all else
// at once.
#pragma once

#include "game_lib/Prelude.h"
#include "game_lib/ui/new_dialogs/NewDialogBase.h"

namespace game_lib {

class NewSettingsSlider;
class SettingsAuthPanel;

class SettingsDialog : public NewDialogBase {
public:
    SettingsDialog();

    // The one made last, from its construction until its clean-up.
    static Ref<SettingsDialog> instance() { return current; }

    void show(Completion<> onShow = {}) override;
    void close(Completion<> onHidden = {}) override;
    void cleanup() override;

    // For the controls of the account panel. They do nothing while another of them is under way.
    void onClickEmail();
    void onClickFB();
    void onClickGooglePlus();
    void onClickProfile();
    void onClickNotifications() {}

private:
    void createDialogElements() override;
    void onDialogReady() override;
    void onClickClose(Event& event) override;

    void installArt();
    void installCardbacks();
    Ref<NewSettingsSlider> installSlider(const std::string& channel, Callback<double> onChanged);
    void installButtons();
    void onCardbackReleased(int index);
    void onCardbacksScrolled();
    void frontbtnClicked();
    void frontbtnClicked2();
    void chooseCardType(int cardType, int highcard);
    void markCardType();

    // SettingsDialogAccount.cpp
    void updateAuthPanel();
    void beginAccountOperation(const Callback<>& operation);
    void endAccountOperation();
    void onLoginComplete();
    void refreshAfterLogin();

    static inline Weak<SettingsDialog> current;

    Ref<SettingsAuthPanel> authPanel;
    Ref<NewDialogScrollComponent> cardbackList;
    std::vector<double> snapPositions;
    int chosenCardback = 0;
    int pressedCardback = -1;
    Ref<NewSettingsSlider> musicSlider;
    Ref<NewSettingsSlider> effectsSlider;
    Ref<ButtonBase> classicDeckButton;
    Ref<ButtonBase> flowerDeckButton;
};

// One card back of the chooser, scaled to the size of the first.
class CardbackElement : public QuelElementContainer {
public:
    CardbackElement(const Ref<QuelTexture>& back, const Rectangle& size, int indexValue);

    const int indexValue;
};

// The place for account controls. With no sign-in provider it has none, and only its input switch is used.
class SettingsAuthPanel : public QuelElementContainer {};

} // namespace game_lib
