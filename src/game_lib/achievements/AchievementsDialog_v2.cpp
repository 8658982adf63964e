/*
 * Runs the achievements dialog: it lays out the frame, asks the server for the list, builds a row
 * for each achievement and scrolls them in. Rows load their pictures near the view and release
 * them far from it, and they share the dialog's textures and number font. The dialog also steers
 * the lives and coins counters while claimed prizes are on their way. Cleanup waits for rows that
 * are still animating.
 */
#include "game_lib/achievements/AchievementsDialog_v2.h"

#include "game_lib/achievements/AchievementListItem.h"
#include "game_lib/achievements/Achievements.h"
#include "game_lib/achievements/TrophyModule.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/hud/HUDState.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/locale/TextStyles.h"
#include "game_lib/player/PremiumItems.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/Settings.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/new_dialogs/NewDialogScrollComponent.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "quelmar/QuelFont.h"
#include "zqf/TimeMan.h"
#include "zqf/console/Console.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_trophiesDialog";
constexpr const char* LEFT_BULB = "inst_header.inst_bulb1.bulb_R2";
constexpr const char* RIGHT_BULB = "inst_header.inst_bulb2.bulb_R2";
constexpr int ROWS_PER_LINE = 2;
constexpr int LIST_START_OFFSET = 60;
// Between the two distances a row is hidden but keeps its picture, so small scrolls back and forth
// do not release and load it again and again.
constexpr double HIDE_DISTANCE = 50;
constexpr double RELEASE_DISTANCE = 200;
constexpr double INFO_DELAY = 1.5;
constexpr double SCROLL_IN_DELAY = 0.2;
constexpr double CLEANUP_RETRY_DELAY = 1;

void openIf(bool possible) {
    if (possible)
        make<AchievementsDialog_v2>()->show();
}

} // namespace

void AchievementsDialog_v2::showCurrent() {
    if (Achievements::hasAchievements())
        GameRoot::Singleton->ensureNetAvailable(&openIf, true, true);
    else
        Achievements::getAchievements([] {
            // Tested again so that a request which brings no achievements ends here instead of
            // being repeated without end.
            if (Achievements::hasAchievements())
                showCurrent();
        });
}

AchievementsDialog_v2::AchievementsDialog_v2() : NewDialogBase(TEMPLATE) {
    _hudState = HUDState::createHiddenState(this);
    Singleton = this;
    onInfoFunction = &showInfo;
}

void AchievementsDialog_v2::show(Completion<> onShow) {
    NewDialogBase::show(std::move(onShow));
    if (!Settings::hasSeenInfo(Settings::INFO_POPUP_TROPHIES))
        TimeMan::callAfter(&showInfo, INFO_DELAY);
}

void AchievementsDialog_v2::showInfo() {
    if (!Settings::hasSeenInfo(Settings::INFO_POPUP_TROPHIES))
        Settings::setSeenInfo(Settings::INFO_POPUP_TROPHIES);
}

void AchievementsDialog_v2::close(Completion<> onHidden) {
    NewDialogBase::close(std::move(onHidden));
    // Otherwise a dialog closed within the 1.5 seconds would still have its info marked as seen.
    TimeMan::cancelCall(&showInfo);
    RefreshingData::clear();
    // The top bar no longer follows this dialog, and a claim must not wait for it.
    if (_hudState && _hudState->hasOnHUDReady())
        _hudState->processOnHUDReady();
}

void AchievementsDialog_v2::createDialogElements() {
    NewDialogBase::createDialogElements();
    NewDialogModList edits;
    // These template parts serve as placeholders: the scroller's position and the bulbs' layout
    // are read from them further down, while other components are drawn in their place.
    for (const char* path :
         {"inst_sortLabel", "inst_sortPrev", "inst_sortNext", "inst_scroller", "inst_scrollbar", LEFT_BULB, RIGHT_BULB})
        edits.hideElement(path);
    prepareAndInstallComponent(TEMPLATE, {}, 1, edits.setFrame("inst_header", LocalizedStrings::Language));

    ScrollComponent =
        prepareAndInstallScrollComponent("link_vertSocket_over2", 1, ScrollContainer::SCROLL_VERTICAL, ROWS_PER_LINE);
    ScrollComponent->setPosition(getElementPosition("inst_scroller"));
    ScrollContainer* list = ScrollComponent->scrollContainer();
    list->setContentScrollStartOffset(LIST_START_OFFSET);
    list->setContentAlignment(ScrollContainer::ALIGN_CENTER);
    list->setScrollUpdate(method(this, &AchievementsDialog_v2::onScrollUpdate));
    addHeaderLights();
}

void AchievementsDialog_v2::addHeaderLights() {
    const auto lights = createLightGroup("header_lights", NewLightGroup::BULB_ANIMATION_SYNC);
    resolveNestedComponentLayout(addChild(lights->addBulbMovie()), LEFT_BULB, "inst_header");
    // The right bulb is the same movie as the left one, flipped after it has been placed.
    const auto mirrored = addChild(lights->addBulbMovie());
    resolveNestedComponentLayout(mirrored, RIGHT_BULB, "inst_header");
    resolveHorizontallyFlippedComponentLayout(mirrored, RIGHT_BULB);
    lights->startBulbAnimations();
}

void AchievementsDialog_v2::onDialogReady() {
    NewDialogBase::onDialogReady();
    RefreshingData::show(false);
    Achievements::getAchievements(method(this, &AchievementsDialog_v2::buildAchievementList));
    // Rows are there already if the answer came during the call. Otherwise buildAchievementList
    // starts the scroll when it comes.
    if (!ListboxItems.empty())
        scrollInList();
}

// Comes with the server's answer, by which time the dialog may be closing or cleaned up. It also
// runs after a failed request, with whatever list is held then.
void AchievementsDialog_v2::buildAchievementList() {
    if (isClosing() || isCleanedUp())
        return;
    for (const auto& achievement : Achievements::achievements) {
        const auto item = make<AchievementListItem>(this, achievement);
        ListboxItems.push_back(
            {item, ScrollComponent->scrollContainer()->addContentContainer(item, trophy_module::rowBounds())});
    }
    // The list has not been scrolled yet, so the first rows must be given their pictures here.
    onScrollUpdate();
    TimeMan::callAfter(method(this, &AchievementsDialog_v2::scrollInList), SCROLL_IN_DELAY);
}

// Runs for an empty list too, which takes the waiting sign away even when there is nothing to
// show. The check on isScrolledIn lets both callers ask for the same scroll.
void AchievementsDialog_v2::scrollInList() {
    if (isClosing() || ScrollComponent->scrollContainer()->isScrolledIn())
        return;
    SoundEffects::play("rocket");
    RefreshingData::clear();
    ScrollComponent->scrollContainer()->animateScrollContainerIn();
}

// A row up to 50 out of view is visible and may load its picture, one at 120 is hidden with its
// picture kept, and one beyond 200 lets it go. started adds up what showImage returned for the
// rows before, and is passed on to the next.
void AchievementsDialog_v2::onScrollUpdate() {
    int started = 0;
    for (const auto& [item, line] : ListboxItems) {
        const double distance = ScrollComponent->scrollContainer()->elementDistanceOutOfView(line);
        item->visible = distance <= HIDE_DISTANCE;
        if (item->visible)
            started += item->showImage(started);
        else if (distance > RELEASE_DISTANCE)
            item->remove();
    }
}

Ref<QuelTexture> AchievementsDialog_v2::sharedTexture(const std::string& clipName) {
    return _cachedTextures.anythingToTexture(EmbeddedAsset{clipName}, clipName);
}

// The font is built for the first row that asks and shared from then on. It holds the digits and x
// alone, so other characters cannot be drawn with it. Each owner has to call releaseNumberFont, or
// the font is not disposed of.
Ref<QuelFont> AchievementsDialog_v2::getNumberFont(const AchievementListItem* owner) {
    FontReferences.push_back(owner);
    if (!NumberFont)
        NumberFont =
            QuelFont::buildFont("0123456789x", {.font = TextStyles::EMBEDDED_FONT_GAME, .size = 48, .color = 0xFFFFCC},
                                true, {GlowFilter{0x330000, 1, 6, 6, 10}});
    return NumberFont;
}

int AchievementsDialog_v2::releaseNumberFont(const AchievementListItem* owner) {
    // Removes the owner however often it asked, so one release is enough. The pointers are
    // compared and not followed.
    std::erase(FontReferences, owner);
    if (FontReferences.empty() && NumberFont) {
        Console::info("Trophy font released");
        std::exchange(NumberFont, nullptr)->dispose();
    }
    return static_cast<int>(FontReferences.size());
}

// Counts rather than flags: with two coin prizes in flight the first to end brings the count from
// 2 to 1 and the counter stays. showTokens also applies the change made to the lives, as it
// updates the HUD for both.
void AchievementsDialog_v2::endCollecting(int itemId) {
    --CollectingPrizes[itemId];
    _hudState->setLives(CollectingPrizes[PremiumItems::ITEMID_LIFE] > 0);
    showTokens(CollectingPrizes[PremiumItems::ITEMID_COINS] > 0);
}

void AchievementsDialog_v2::showLives(bool flag, const Callback<>& onReady) {
    _hudState->setLives(flag);
    updateHUD(onReady);
}

void AchievementsDialog_v2::showTokens(bool flag, const Callback<>& onReady) {
    _hudState->setTokens(flag);
    updateHUD(onReady);
}

// A closing dialog gives up on the HUD and calls back at once, so that a claim waiting for its
// counter can go on to its end.
void AchievementsDialog_v2::updateHUD(const Callback<>& onReady) {
    if (isClosing())
        onReady();
    else
        _hudState->updateHUD(onReady);
}

// Rows in the middle of a claim still use the shared textures, so the whole cleanup is tried again
// after a second until none is animating.
void AchievementsDialog_v2::cleanup() {
    const auto animating =
        std::count_if(ListboxItems.begin(), ListboxItems.end(), [](const Row& row) { return row.item->isAnimating(); });
    if (animating > 0) {
        Console::info("[Trophies] delaying texture cleanup for " + std::to_string(animating) + " items");
        return TimeMan::callAfter(method(this, &AchievementsDialog_v2::cleanup), CLEANUP_RETRY_DELAY);
    }
    // Rows are cleaned up before the textures they show are disposed of.
    for (const Row& row : std::exchange(ListboxItems, {}))
        row.item->cleanup();
    _cachedTextures.disposeAll();
    CollectingPrizes.clear();
    // A newer dialog may have taken the place since, and must keep it.
    if (Singleton.get() == this)
        Singleton = nullptr;
    NewDialogBase::cleanup();
}

} // namespace game_lib
