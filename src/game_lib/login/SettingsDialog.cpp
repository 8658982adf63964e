/*
 * Builds the settings dialog with its volume sliders, card back list, language buttons and two
 * deck buttons. Volumes, language and deck take effect at once, whereas the card back is held in
 * chosenCardback and saved in close. The order matters: createDialogElements makes the sliders and
 * the list, show then gives the sliders their values, and onDialogReady moves the list to the
 * chosen back and starts to follow its scrolling. The static current refers to the latest dialog
 * until its cleanup.
 */
#include "game_lib/login/SettingsDialog.h"

#include "game_lib/assets/CardImages.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/L.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/login/LoginHelper.h"
#include "game_lib/map/NewMapManager.h"
#include "game_lib/settings/LocalStorage.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/ui/new_dialogs/NewDialogScrollComponent.h"
#include "game_lib/ui/new_dialogs/NewSettingsSlider.h"
#include "runtime/audio/Sound.h"
#include "runtime/display/InputEvents.h"
#include "shell/Main_Root.h"

namespace game_lib {

namespace {

using shell::Main_Root;

constexpr const char* TEMPLATE = "link_settings";
constexpr const char* SCROLLER = "settings_cardScroller";
constexpr const char* PREVIEW_SOUND = "greatshot";
// installCardbacks takes this many textures with a checked index, so a shorter set from CardImages
// throws.
constexpr int CARDBACK_COUNT = 6;
constexpr double LIST_END_SHARE = 0.4;
constexpr double UNCHOSEN_ALPHA = 0.5;
constexpr int FLOWER_ART = 0;
constexpr int CLASSIC_HIGHCARD = 13;
constexpr int FLOWER_HIGHCARD = 12;

struct LanguageButton {
    const char* slot;
    const char* art;
    const char* locale;
};

// Each slot is hidden by installArt and filled by installButtons. The art names are just keys and
// need not tell the language: link_TrophyIcon goes with ko-KR.
constexpr LanguageButton LANGUAGES[] = {
    {"lan1", "link_LifeMessageIcon", "en_US"},
    {"lan2", "link_TrophyIcon", "ko-KR"},
    {"lan3", "chinese", "zh-CN"},
    {"lan4", "japanese", "ja-JP"},
};

void onMusicVolume(double volume) {
    Settings::setMusicVolume(volume);
    // Past the effects' own volume and mute, since it previews the music's.
    if (const auto found = SoundEffects::Sounds.find(PREVIEW_SOUND); found != SoundEffects::Sounds.end())
        found->second->play(0, 1, volume);
}

// The volume is set before the sound plays, so that the preview is heard at the new level.
void onEffectsVolume(double volume) {
    Settings::setEffectsVolume(volume);
    SoundEffects::play(PREVIEW_SOUND);
}

void chooseLanguage(const char* locale) {
    SoundEffects::play("button");
    // The first call selects the strings; the second takes the fonts and formats of the language then current.
    LocalizedStrings::init(locale);
    LocalizedStrings::init(locale);
}

} // namespace

CardbackElement::CardbackElement(const Ref<QuelTexture>& back, const Rectangle& size, int indexValue)
    : indexValue(indexValue) {
    name = fmt::format("cardback{}", indexValue);
    // Scales the texture to the common size: a back 200 wide shown in a size 100 wide gets a scale
    // of 0.5.
    addImage(back, 0, 0, size.width / back->Width(), size.height / back->Height(), 0, true, true);
}

SettingsDialog::SettingsDialog() : NewDialogBase(TEMPLATE) {
    _hudState = HUDState::createHiddenState(this);
    setDialogTitle(L("SETTINGS_TITLE"));
    // Starts at the saved back, so that a close before the list exists finds no change to save.
    chosenCardback = Settings::CardBack();
    current = this;
}

void SettingsDialog::createDialogElements() {
    NewDialogBase::createDialogElements();
    // Goes first because the later steps place their controls by the instances of the template
    // installed here.
    installArt();
    updateAuthPanel();
    installCardbacks();
    musicSlider = installSlider("music", &onMusicVolume);
    effectsSlider = installSlider("fx", &onEffectsVolume);
    installButtons();
}

void SettingsDialog::installArt() {
    NewDialogModList edits;
    edits.setText("inst_music", L("MUSIC_TXT"))
        .setText("inst_sound", L("SOUND"))
        .setText("inst_back", L("CARDBACKS"))
        .setText("inst_lan", L("LAN_TXT"))
        .setText("inst_front", L("FRONT_TXT"));
    // The template's placeholders are hidden, since working sliders, a list and buttons are put in
    // their places later.
    for (const char* slot : {"inst_volumeSliders.inst_music_slider", "inst_volumeSliders.inst_music_scrubber",
                             "inst_volumeSliders.inst_fx_slider", "inst_volumeSliders.inst_fx_scrubber",
                             "inst_scroller", "frontbtn", "frontbtn2"})
        edits.hideElement(slot);
    for (const LanguageButton& language : LANGUAGES)
        edits.hideElement(language.slot);
    prepareAndInstallComponent(TEMPLATE, {}, 1, edits);
}

void SettingsDialog::installCardbacks() {
    chosenCardback = Settings::CardBack();
    cardbackList = prepareAndInstallScrollComponent(SCROLLER, 1, ScrollContainer::SCROLL_HORIZONTAL);
    ScrollContainer* list = cardbackList->scrollContainer();
    // Leaves room at both ends of the list, so that the first and last backs can be scrolled away
    // from the edges. A visible width of 500 gives 500 * 0.4 = 200 at each end.
    const int endOffset = toInt(list->scrollScissorRect().width * LIST_END_SHARE);
    list->setContentScrollStartOffset(endOffset);
    list->setContentScrollEndOffset(endOffset);
    list->setContentAlignment(ScrollContainer::ALIGN_BOTTOM);
    list->setContentAlignmentMargin(10);
    list->hideDistance = 8;
    layoutComponentFromInstance(cardbackList, "inst_scroller");

    const std::vector<Ref<QuelTexture>> backs = CardImages::getCardbackTextures();
    // The first back sets the size for the whole row, which keeps the snap points evenly spaced.
    const Rectangle size = backs.front()->getBounds();
    for (int index = 0; index < CARDBACK_COUNT; ++index) {
        const auto card = make<CardbackElement>(backs.at(size_t(index)), size, index);
        // Press and release are kept apart so that onCardbackReleased can tell a click from a
        // drag.
        card->addEventListener(MouseEvent::MOUSE_DOWN, closure(this, [this, index] { pressedCardback = index; }));
        card->addEventListener(MouseEvent::MOUSE_UP, closure(this, [this, index] { onCardbackReleased(index); }));
        list->addContentContainer(card, size);
        // Positions are negative because the content moves left as the list advances. With backs
        // 100 wide they are 0, -100, -200 and so on to -500. The place in this vector is the index
        // of the back, which onCardbacksScrolled relies on.
        snapPositions.push_back(-size.width * index);
        list->addSnapPoint(snapPositions.back());
    }
    prepareAndInstallComponent(SCROLLER, "inst_scroller");
}

// The channel name forms the slot names and must match the template: "music" gives
// inst_music_slider and inst_music_scrubber, and the child is named musicSlider.
Ref<NewSettingsSlider> SettingsDialog::installSlider(const std::string& channel, Callback<double> onChanged) {
    const auto slider = addChild(
        make<NewSettingsSlider>("link_volumeSliders", "inst_" + channel + "_slider", "inst_" + channel + "_scrubber"));
    slider->name = channel + "Slider";
    slider->onChanged = std::move(onChanged);
    layoutComponentFromInstance(slider, "inst_volumeSliders");
    return slider;
}

void SettingsDialog::installButtons() {
    for (const LanguageButton& language : LANGUAGES)
        prepareAndInstallButton(language.art, language.slot,
                                closure([locale = language.locale] { chooseLanguage(locale); }));
    classicDeckButton = prepareAndInstallButton("frontok", "frontbtn", method(this, &SettingsDialog::frontbtnClicked));
    flowerDeckButton =
        prepareAndInstallButton("frontok2", "frontbtn2", method(this, &SettingsDialog::frontbtnClicked2));
    // Comes last because it sets the alpha of both deck buttons.
    markCardType();
}

void SettingsDialog::frontbtnClicked() {
    chooseCardType(CardImages::CLASSIC_ART, CLASSIC_HIGHCARD);
}

void SettingsDialog::frontbtnClicked2() {
    chooseCardType(FLOWER_ART, FLOWER_HIGHCARD);
}

void SettingsDialog::show(Completion<> onShow) {
    // The base call goes first, since the sliders are used right after it and must exist by then.
    NewDialogBase::show(std::move(onShow));
    musicSlider->setValue(Settings::MusicVolume);
    effectsSlider->setValue(Settings::EffectsVolume);
}

void SettingsDialog::onDialogReady() {
    NewDialogBase::onDialogReady();
    ScrollContainer* list = cardbackList->scrollContainer();
    // Set before the list animates in, so that it comes in at the chosen back.
    list->setContentCursor(chosenCardback);
    // Only afterwards, since the cards that pass on the way in are not the player's choice.
    list->animateScrollContainerIn(
        closure(this, [this, list] { list->setScrollUpdate(method(this, &SettingsDialog::onCardbacksScrolled)); }));
}

void SettingsDialog::onCardbacksScrolled() {
    const ScrollContainer* list = cardbackList->scrollContainer();
    const double position = cardbackList->globalToLocal(list->getContentPosition()).x;
    // Finds the snap point closest to the current position. With backs 100 wide and a position of
    // -130 the distances are 130, 30, 70 and growing, so index 1 wins. On a tie the lower index is
    // taken.
    const auto nearest = std::min_element(snapPositions.begin(), snapPositions.end(), [position](double a, double b) {
        return std::abs(a - position) < std::abs(b - position);
    });
    if (const int index = int(nearest - snapPositions.begin()); index != chosenCardback)
        chosenCardback = pressedCardback = index;
}

void SettingsDialog::onCardbackReleased(int index) {
    if (index != pressedCardback)
        return;
    chosenCardback = index;
    cardbackList->scrollContainer()->scrollToElementByIndex(index);
}

// The deck and its high card are changed and stored together, as a pair. Main_Root is set before
// markCardType, which reads the type from there, and the storage is updated once both values are
// in.
void SettingsDialog::chooseCardType(int cardType, int highcard) {
    SoundEffects::play("button");
    Main_Root::cardType = cardType;
    Main_Root::highcard = highcard;
    markCardType();
    LocalStorage::Data.set("mcardType", cardType);
    LocalStorage::Data.set("mhighcard", highcard);
    LocalStorage::update();
}

void SettingsDialog::markCardType() {
    // A type other than CLASSIC_ART is shown as the flower deck.
    const bool classic = Main_Root::cardType == CardImages::CLASSIC_ART;
    classicDeckButton->alpha = classic ? 1 : UNCHOSEN_ALPHA;
    flowerDeckButton->alpha = classic ? UNCHOSEN_ALPHA : 1;
}

void SettingsDialog::close(Completion<> onHidden) {
    // The check for closing keeps a repeated call from saving again, and the comparison spares the
    // card images an update when the back is unchanged.
    if (!isClosing() && chosenCardback != Settings::CardBack()) {
        Settings::setCardBack(chosenCardback);
        CardImages::updateCardback();
    }
    NewDialogBase::close(std::move(onHidden));
}

void SettingsDialog::onClickClose(Event& event) {
    NewDialogBase::onClickClose(event);
    // Done for the close button only, so a close from code does not bring up the map's dialogs.
    if (LoginHelper::isLoggedIn() && NewMapManager::instance())
        NewMapManager::showDialogs();
}

void SettingsDialog::cleanup() {
    if (current == this)
        current = nullptr;
    removeChild(std::exchange(authPanel, nullptr));
    // The sliders are null if the dialog is cleaned up before its elements were made.
    for (const auto& slider : {musicSlider, effectsSlider})
        if (slider)
            slider->cleanup();
    NewDialogBase::cleanup();
}

} // namespace game_lib
