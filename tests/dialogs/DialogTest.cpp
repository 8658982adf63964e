/*
 * Drives dialogs, their queue, styles, layout, lights and text boxes through a simulated scene, by
 * tapping, letting time pass and then reading the state. Most tests build a DialogScene first,
 * since it sets up the strings, sounds and touch event that dialogs use, and then show dialogs
 * made by makeDialog or from clips defined in the test. The open dialogs, the queue, TimeMan and
 * the kept pictures are reached through static calls, so several tests close, clear or forget them
 * explicitly. Callbacks write into a log whose order is then compared.
 */
#include "dialogs/DialogScene.h"
#include "game_lib/ui/ButtonBase.h"
#include "game_lib/ui/NewLoadingSpinner.h"
#include "game_lib/ui/RefreshingData.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/KeptPictures.h"
#include "game_lib/ui/new_dialogs/NewDialogQueue.h"
#include "game_lib/ui/new_dialogs/NewLightGroup.h"
#include "game_lib/ui/new_dialogs/NewTextBox.h"
#include "game_lib/ui/new_dialogs/SimpleTextDialogBase.h"
#include "quelmar/QuelMovie.h"
#include "quelmar/QuelTextureAtlas.h"
#include "quelmar/QuelTextureSource.h"
#include "runtime/display/Bitmap.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using testing::ElementsAre;
using testing::Ge;
using testing::Lt;

// Builds a dialog with a close button from a copy of the shared style. A popup is laid over the
// dialogs that are open, while one made with false closes them when it is shown.
Ref<NewDialogBase> makeDialog(bool popup = true) {
    NewDialogStyle style = NewDialogStyle::Popup_1;
    style.showCloseButton = true;
    style.closeOpenDialogs = !popup;
    return make<NewDialogBase>(style);
}

// The closure refers to the log and keeps the bare pointer, so the log must outlive it and the
// entry should be a literal.
Completion<> note(std::vector<std::string>& log, const char* entry) {
    return closure([&log, entry] { log.push_back(entry); });
}

TEST(Dialog, DropsInClosesByItsButtonAndLeavesNothingBehind) {
    DialogScene scene;
    const auto openAndClose = [&] {
        std::vector<std::string> log;
        const auto dialog = makeDialog();
        dialog->onCloseFunction = note(log, "closing");
        dialog->show(note(log, "shown"));
        // The dialog starts above the stage and takes up to 0.6 s to drop to its place.
        EXPECT_LT(dialog->y(), -400);
        scene.wait(0.6);
        EXPECT_EQ(dialog->position(), (Point{192, 147}));
        scene.tap("close_button");
        scene.wait(0.3);
        // 0.3 s after the tap the dialog is still on stage, sliding out, but no longer counts as
        // active. Code that asks isActive must not take it to mean that the stage is empty.
        EXPECT_TRUE(dialog->closedWithCloseButton() && dialog->isOnStage() && !DialogBase::isActive());
        scene.wait(0.5);
        EXPECT_FALSE(dialog->isOnStage());
        EXPECT_THAT(log, ElementsAre("shown", "closing"));
    };
    // The first round creates whatever is kept between dialogs. Counting after it means that the
    // second round shows just what a dialog itself leaves behind.
    openAndClose();
    scene.wait(3);
    const auto before = Object::liveCounts();
    openAndClose();
    scene.wait(3);
    EXPECT_EQ(Object::liveCounts(), before);
}

TEST(Dialog, PopupTakesTheLightsAndAnOrdinaryDialogClosesAll) {
    DialogScene scene;
    const auto first = makeDialog();
    first->show();
    scene.wait(0.6);
    // One dialog is on stage here, so the movie found is one of its bulbs.
    const auto bulb = scene.find<QuelMovie>();
    EXPECT_TRUE(bulb->isPlaying());
    makeDialog()->show();
    // No time passes between show and this check, so the lower dialog's lights must go out within
    // the call to show.
    EXPECT_EQ(bulb->getCurrentFrame(), NewLightGroup::BULB_OFF);
    DialogBase::closeCurrent();
    scene.step(2);
    EXPECT_TRUE(bulb->isPlaying());

    makeDialog()->show();
    // Two popups are open at this point. The ordinary dialog closes both, and as closing dialogs
    // no longer count, closeAll finds one.
    makeDialog(false)->show();
    EXPECT_TRUE(first->isClosing());
    EXPECT_EQ(DialogBase::closeAll(), 1);
}

// Tells of the focus that it gains and loses.
class FocusDialog : public NewDialogBase {
public:
    // The log is held by reference and must live as long as the dialog can gain or lose focus.
    explicit FocusDialog(std::vector<std::string>& log) : NewDialogBase(NewDialogStyle::Popup_1), log(log) {}

protected:
    void onGotFocus() override { log.push_back("got"); }
    void onLostFocus() override { log.push_back("lost"); }

private:
    std::vector<std::string>& log;
};

TEST(Dialog, FocusPassesOnlyBetweenTheTopTwoAndCloseAllCountsWhatItCloses) {
    DialogScene scene;
    std::vector<std::string> log;
    const auto bottom = make<FocusDialog>(log);
    bottom->show();
    bottom->show();
    const auto middle = makeDialog();
    middle->show();
    const auto top = makeDialog();
    top->show();
    EXPECT_THAT(log, ElementsAre("lost")) << "shown once, and only the dialog below the new one loses focus";
    // Bottom stays covered by top, so it must not get its focus back yet. That happens when top
    // closes and leaves bottom uppermost.
    middle->close();
    EXPECT_THAT(log, ElementsAre("lost")) << "taken out of the middle";
    top->close();
    EXPECT_THAT(log, ElementsAre("lost", "got"));

    makeDialog()->close();
    EXPECT_EQ(DialogBase::currentDialog(), bottom) << "a dialog that was never shown touches no other";
    // Middle and top are closed and the last one was never shown, so bottom and these two make the
    // three that closeAll counts.
    for (int dialog = 0; dialog < 2; ++dialog)
        makeDialog()->show();
    EXPECT_EQ(DialogBase::closeAll(), 3);
    EXPECT_EQ(DialogBase::closeAll(), 0);
    // Nothing is open any more, and closing the current dialog must then do nothing.
    DialogBase::closeCurrent();
    // The log is destroyed before the scene, so the closing dialogs are given time to finish while
    // it still exists.
    scene.wait(1);
}

// A bulb is a container, and the movie whose frame tells its state is its first child.
Ref<QuelMovie> movieOf(const NewLightGroup::Bulb& bulb) {
    return bulb->getChildAt(0).as<QuelMovie>();
}

// Any frame other than BULB_OFF counts as lit, including those of a bulb that is still fading. The
// result keeps the order of the bulbs given.
std::vector<bool> litBulbs(const std::vector<NewLightGroup::Bulb>& bulbs) {
    std::vector<bool> lit;
    for (const NewLightGroup::Bulb& bulb : bulbs)
        lit.push_back(movieOf(bulb)->getCurrentFrame() != NewLightGroup::BULB_OFF);
    return lit;
}

TEST(LightGroup, KeepsItsTimesOnTheRealClockAndItsArtUntilTheLastBulbGoes) {
    DialogScene scene;
    // TimeMan stays paused for the whole test, so a light that changes cannot be taking its time
    // from there.
    TimeMan::pause();
    const auto delayed = make<NewLightGroup>(NewLightGroup::BULB_ANIMATION_ALTERNATE);
    std::vector<NewLightGroup::Bulb> alternate;
    for (int bulb = 0; bulb < 3; ++bulb)
        alternate.push_back(scene.add(delayed->addBulbMovie()));
    delayed->animationDelay = 0.75;
    delayed->startBulbAnimations();
    // With a delay of 0.75 s the bulbs are still dark at 0.7 s and have started at 0.8 s.
    scene.wait(0.7);
    EXPECT_THAT(litBulbs(alternate), ElementsAre(false, false, false));
    scene.wait(0.1);
    std::vector<int> frames;
    for (const NewLightGroup::Bulb& started : alternate)
        frames.push_back(movieOf(started)->getCurrentFrame());
    EXPECT_THAT(frames,
                ElementsAre(Lt(NewLightGroup::BULB_ON), Ge(NewLightGroup::BULB_OFF), Lt(NewLightGroup::BULB_ON)))
        << "neighbours glow in turn";

    const auto flash = make<NewLightGroup>(NewLightGroup::BULB_ANIMATION_FLASH_THEN_ON);
    const std::vector bulb{scene.add(flash->addBulbMovie())};
    flash->startBulbAnimations();
    scene.step(2);
    EXPECT_THAT(litBulbs(bulb), ElementsAre(true));
    // The check falls shortly after 1.08 s, between the end of the blinking and the final lighting
    // at 1.5 s. The next one falls shortly after 1.58 s.
    scene.wait(1.08);
    EXPECT_THAT(litBulbs(bulb), ElementsAre(false)) << "the third blink ends at 1.05 s";
    scene.wait(0.5);
    EXPECT_EQ(movieOf(bulb[0])->getCurrentFrame(), NewLightGroup::BULB_ON) << "lit for good at 1.5 s";

    const auto marquee = make<NewLightGroup>(NewLightGroup::BULB_ANIMATION_MARQUEE);
    // Each set holds one bulb, so the marquee lights them one by one. The bulbs stay the property
    // of the group that made them.
    for (const NewLightGroup::Bulb& other : alternate)
        marquee->addMarqueeSet({other});
    marquee->sequenceSpeed = 0.15;
    // Both groups drive the same bulbs, so the first must be stopped before the marquee starts, or
    // its animation would go on changing their frames.
    delayed->allLightsOff();
    marquee->startBulbAnimations();
    scene.step(2);
    EXPECT_THAT(litBulbs(alternate), ElementsAre(true, false, false)) << "sets of another group's bulbs";
    scene.wait(0.15);
    EXPECT_THAT(litBulbs(alternate), ElementsAre(false, true, false));
    // About 0.5 s have passed since the start. At 0.15 s a set that is the fourth turn, which
    // wraps round to the first of the three bulbs.
    scene.wait(0.35);
    EXPECT_THAT(litBulbs(alternate), ElementsAre(true, false, false));

    // Holding a reference keeps the old art alive, so art drawn later cannot get the same address
    // and pass for it in the comparisons below.
    const Ref<QuelMovieDef> art = movieOf(bulb[0])->movieDef();
    const auto blinking = make<NewLightGroup>(NewLightGroup::BULB_ANIMATION_FLASH_THEN_ALTERNATE);
    scene.add(blinking->addBulbMovie());
    blinking->startBulbAnimations();
    scene.wait(1);
    // Cleaned up in the middle of its animation. The wait that follows would bring out a timer
    // that was left running.
    blinking->cleanup();
    scene.wait(1);
    marquee->cleanup();
    flash->cleanup();
    // The first group still has its three bulbs, so a new group must get the same art, although
    // the other groups are gone.
    const auto later = make<NewLightGroup>();
    EXPECT_EQ(scene.add(later->addBulbMovie())->getChildAt(0).as<QuelMovie>()->movieDef(), art.get());
    later->cleanup();
    delayed->cleanup();
    // Every group has been cleaned up by now, so the art has to be drawn again. The group used
    // here was cleaned up itself and can still add a bulb.
    EXPECT_NE(scene.add(later->addBulbMovie())->getChildAt(0).as<QuelMovie>()->movieDef(), art.get())
        << "drawn again once the last bulb has gone";
    later->cleanup();
}

TEST(Dialog, LightsAlternateAndGoOnWhileTheGameIsPaused) {
    DialogScene scene;
    makeDialog()->show();
    scene.wait(0.6);
    TimeMan::pause();
    // Reads the current frame of each bulb on stage, so that two moments can be compared.
    const auto frames = [&] {
        std::vector<int> shown;
        for (const auto& bulb : scene.findAll<QuelMovie>())
            shown.push_back(bulb->getCurrentFrame());
        return shown;
    };
    const auto before = frames();
    // With several bulbs the last check means something, as a single one would be alike with
    // itself.
    ASSERT_GT(before.size(), 4u);
    scene.wait(2);
    const auto after = frames();
    EXPECT_NE(after, before);
    // The count of frames equal to the first reaches the total only when all bulbs show the same
    // frame.
    EXPECT_NE(std::count(after.begin(), after.end(), after.front()), std::ssize(after)) << "not all alike";
}

TEST(Dialog, TheCloseButtonIsTwiceAsLargeToTapAndGreysOnce) {
    DialogScene scene;
    const auto dialog = makeDialog();
    dialog->show();
    scene.wait(0.6);
    const auto button = scene.find("close_button").as<ButtonBase>();
    ASSERT_TRUE(button);
    const Rectangle drawn = button->background()->getBounds(scene.gpu.get());
    // A button twice as wide as its picture reaches half the picture's width beyond each side.
    // This tap lands 0.4 of the width outside: 20 beyond the edge of a picture 50 wide, where the
    // button ends at 25.
    scene.tap(Point{drawn.right() + drawn.width * 0.4, drawn.center().y});
    EXPECT_TRUE(button->background()->hasTintMult());
    scene.wait(0.6);
    EXPECT_TRUE(dialog->closedWithCloseButton());
}

TEST(Dialog, ClosedOnItsWayInNeverLandsAndLeavesEvenIfTheClockIsCleared) {
    DialogScene scene;
    std::vector<std::string> log;
    const auto dialog = makeDialog();
    dialog->show(note(log, "shown"));
    // Stops in the middle of the drop, which other tests give 0.6 s to finish.
    scene.wait(0.2);
    dialog->close(note(log, "hidden"));
    // Throws away what TimeMan has pending right after the close. The dialog must still leave the
    // stage and report it, and the callback for having been shown must never run.
    TimeMan::clearAllCalls();
    TimeMan::clearAllListeners();
    scene.wait(1);
    EXPECT_THAT(log, ElementsAre("hidden"));
    EXPECT_FALSE(dialog->isOnStage());
}

TEST(DialogQueue, ShowsInOrderOnceStartedAndSkipsWhatWasClosedWhileWaiting) {
    DialogScene scene;
    const std::vector dialogs{makeDialog(), makeDialog(), makeDialog(), makeDialog()};
    for (const auto& dialog : dialogs)
        dialog->queue();
    // The queue starts suspended, so queued dialogs wait until it is released.
    EXPECT_FALSE(DialogBase::isActive());
    NewDialogQueue::unsuspendQueue();
    dialogs[1]->close();
    EXPECT_EQ(DialogBase::currentDialog(), dialogs[0]);
    // The second dialog was closed while waiting, so the third follows the first. It is already on
    // show when the queue is cleared, which therefore cleans up just the fourth.
    dialogs[0]->close();
    NewDialogQueue::clearAllQueuedDialogs();
    EXPECT_EQ(DialogBase::currentDialog(), dialogs[2]);
    EXPECT_TRUE(dialogs[3]->isCleanedUp());
}

TEST(DialogStyle, PrefersTheLabelsRecordThenTheNumbersThenTheFirstFrames) {
    DialogScene scene;
    // Frame 2 is labelled wide and has one record for its label and one for its number. Frame 3
    // has a record for its number alone, and frame 1 has the one without a suffix.
    scene.defineClip("styled", R"(
        <g clip:frame=""><clip:record name="dialogStyle" backgroundStyle="small" showRedStripe="0"/></g>
        <g clip:frame="wide"><clip:record name="dialogStyle_wide" backgroundStyle="large" backgroundFrame="short"/>
          <clip:record name="dialogStyle_2" backgroundStyle="med"/></g>
        <g clip:frame=""><clip:record name="dialogStyle_3" isSibling="0"/>
          <clip:record name="dialogEffectStyle_3" effect="rays" numRays="9"/></g>)");
    const auto read = [](const Frame& frame) { return NewDialogStyle::createDialogStyleFromClip("styled", frame); };
    // Large comes from the record for the label. The record for the number would have given the
    // medium background.
    EXPECT_EQ(read(2).dialogFrameStyle, NewDialogStyle::LARGE_DIALOG_FRAME);
    EXPECT_EQ(read(2).backgroundFrameNumber, Frame("short"));
    EXPECT_TRUE(read(2).showCloseButton && read(2).closeOpenDialogs);
    // A label that no frame has falls back to the first frame's record, the only one that turns
    // the red stripe off.
    EXPECT_FALSE(read("absent").showRedTrim);
    EXPECT_FALSE(read(3).closeOpenDialogs || read(3).showCloseButton || read(3).isSibling);
    EXPECT_EQ(read(3).dialogEffectStyle->numRays, 9);
}

TEST(DialogStyle, EachTemplateGivesItsDialogTheBackgroundAndPartsItAsksFor) {
    DialogScene scene;
    using S = NewDialogStyle;
    // One row holds a template, the frame to read and the style expected from it. The column
    // closesOthers is compared with closeOpenDialogs.
    struct Row {
        const char* clip;
        Frame frame;
        int background;
        Frame backgroundFrame;
        bool lights, close, title, closesOthers;
    };
    for (const Row& row : std::initializer_list<Row>{
             {"link_FTUE_addCards", 1, S::MEDIUM_DIALOG_FRAME, "shorter", false, false, true, false},
             {"link_trophiesDialog", 1, S::LARGE_DIALOG_FRAME, "feature", true, true, false, true},
             {"link_dialog_bundleUpsell", 1, S::SMALL_DIALOG_FRAME, "regular", true, true, true, false},
             {"link_dialog_singleStore", 1, S::SMALL_DIALOG_FRAME, 1, true, true, true, false},
             {"link_dialog_store_segmented", 1, S::MEDIUM_DIALOG_FRAME, "shorter", false, true, true, false},
             {"link_eventChallengeInfo", 1, S::SMALL_DIALOG_FRAME, "short", true, false, true, false},
             {"link_itemInfo", 1, S::SMALL_DIALOG_FRAME, 1, false, true, true, false},
             {"link_levelFail_dialog", 2, S::SMALL_DIALOG_FRAME, "regular", true, true, true, false},
             {"link_levelInNOut", "inout", S::LARGE_DIALOG_FRAME, "levelInOut", true, true, false, false},
             {"link_levelInNOut", "event_pause", S::LARGE_DIALOG_FRAME, "levelInOut", true, true, false, false},
             {"link_livesStore", 1, S::MEDIUM_DIALOG_FRAME, "short", true, true, true, false},
             {"link_ratingsUpsell", 1, S::SMALL_DIALOG_FRAME, "fancy", true, true, true, false},
             {"link_ratingsUpsell", 2, S::SMALL_DIALOG_FRAME, "fancy", true, false, true, false},
             {"link_rewardVideo_popup", 1, S::SMALL_DIALOG_FRAME, 1, true, true, true, false},
             {"link_settings", 1, S::LARGE_DIALOG_FRAME, "toptrim", false, true, true, true},
             {"link_slideIn", 2, S::TUTORIAL_DROPDOWN_FRAME, 2, false, false, true, true},
             {"link_starGate", 1, S::SMALL_DIALOG_FRAME, "short", false, true, true, true},
             {"link_tokenStore", 1, S::LARGE_DIALOG_FRAME, "fulltrim", false, true, true, false},
             {"link_tokenStore", 3, S::LARGE_DIALOG_FRAME, "short", false, true, true, false},
             {"link_tutorialTapHere", 1, S::STORE_TUTORIAL_FRAME, 1, false, false, false, true},
             {"link_tutorial_powerups", 1, S::SMALL_DIALOG_FRAME, "fancy", true, false, true, false},
             {"link_welcome_loginPrompt", 1, S::LARGE_DIALOG_FRAME, "short", true, true, false, false},
             {"link_worldMap", 1, S::LARGE_DIALOG_FRAME, "upperMap", false, true, false, true},
         }) {
        const S style = S::createDialogStyleFromClip(row.clip, row.frame);
        // Goes into each message, as the checks do not stop the loop and several rows may fail in
        // one run.
        const std::string name = std::string(row.clip) + " at " + row.frame.toString();
        EXPECT_EQ(style.dialogFrameStyle, row.background) << name;
        EXPECT_EQ(style.backgroundFrameNumber, row.backgroundFrame) << name;
        EXPECT_EQ(style.showBorderLights, row.lights) << name;
        EXPECT_EQ(style.showCloseButton, row.close) << name;
        EXPECT_EQ(style.showTitle, row.title) << name;
        EXPECT_EQ(style.closeOpenDialogs, row.closesOthers) << name;
        EXPECT_TRUE(style.showRedTrim) << name;
        // Just one template asks for the info button, so it is checked by name instead of in a
        // column of its own.
        EXPECT_EQ(style.showInfoButton, std::string_view(row.clip) == "link_trophiesDialog") << name;
    }
    const S worldMap = S::createDialogStyleFromClip("link_worldMap");
    EXPECT_EQ(worldMap.verticalOffset, -15);
    EXPECT_EQ(worldMap.scrollbarStyle, Frame("long"));
    const auto rays = S::createDialogStyleFromClip("link_dialog_bundleUpsell").dialogEffectStyle;
    // A template without an effect leaves this empty, so it has to be checked before numRays is
    // read.
    ASSERT_TRUE(rays);
    EXPECT_EQ(rays->numRays, 15);
    EXPECT_FALSE(S::createDialogStyleFromClip("link_dialog_singleStore").dialogEffectStyle)
        << "its showRays is ignored";
}

// The level dialog stands higher only in the pause of a tournament level, the world picker and the coin store lower.
TEST(DialogStyle, LiftsOrLowersOnlyTheDialogsWhoseTemplatesSaySo) {
    DialogScene scene;
    struct Row {
        const char* clip;
        Frame frame;
        int offset;
    };
    // Frames of one clip stand side by side to show that an offset belongs to its frame: 55 for
    // event_pause against 0 for pause, and -24 for frame 1 of the token store against 0 for frame
    // 3.
    for (const Row& row : std::initializer_list<Row>{
             {"link_levelInNOut", "inout", 0},
             {"link_levelInNOut", "pause", 0},
             {"link_levelInNOut", "event_pause", 55},
             {"link_levelInNOut", 4, 0},
             {"link_worldMap", 1, -15},
             {"link_tokenStore", 1, -24},
             {"link_tokenStore", 3, 0},
             {"link_settings", 1, 0},
             {"link_ratingsUpsell", 2, 0},
         })
        EXPECT_EQ(NewDialogStyle::createDialogStyleFromClip(row.clip, row.frame).verticalOffset, row.offset)
            << row.clip << " at " << row.frame.toString();
}

// A template's content is laid out for one height of the small background; a button placed for a taller frame
// than its style asks for sits on the border, over the bulbs.
TEST(DialogLayout, TheButtonsOfTheSmallTemplatesRestInsideTheirBackgroundFrame) {
    DialogScene scene;
    struct Row {
        const char* clip;
        Frame frame;
        const char* button;
    };
    for (const Row& row : std::initializer_list<Row>{
             {"link_dialog_bundleUpsell", 1, "inst_button"},
             {"link_dialog_singleStore", 1, "inst_button"},
             {"link_eventChallengeInfo", 1, "inst_btn"},
             {"link_levelFail_dialog", 2, "inst_tryAgainBtn"},
             {"link_ratingsUpsell", 1, "inst_yesButton"},
             {"link_rewardVideo_popup", 1, "inst_okButton"},
             {"link_starGate", 1, "inst_buyButton"},
             {"link_tutorial_powerups", 1, "inst_button"},
         }) {
        const std::string name = std::string(row.clip) + " at " + row.frame.toString();
        const auto style = NewDialogStyle::createDialogStyleFromClip(row.clip, row.frame);
        // Base and layout are held here because trim and button are plain pointers to objects
        // inside them.
        const Ref<Clip> base = clips::createStopped("link_dialogBase_sm", style.backgroundFrameNumber);
        const DisplayObject* trim = clips::findForFrame(*base, "inst_redTrim", style.backgroundFrameNumber);
        const Ref<Clip> layout = clips::createStopped(row.clip, row.frame);
        const DisplayObject* button = clips::getElementFromTagName(*layout, row.button);
        ASSERT_TRUE(trim && button) << name;
        // Each rectangle is in the coordinates of its own clip. Comparing them relies on template
        // and background sharing the same origin, as they do when one is laid over the other.
        const Rectangle inside = trim->getBounds(base.get());
        const Rectangle placed = button->getBounds(layout.get());
        EXPECT_GE(placed.top(), inside.top()) << name;
        EXPECT_LE(placed.bottom(), inside.bottom()) << name;
    }
}

TEST(DialogLayout, ADialogMadeFromATemplateRecordsTheSlotsOfItsFrameWhenShown) {
    DialogScene scene;
    scene.defineClip("framed", R"(
        <g clip:frame=""><clip:record name="dialogStyle" backgroundStyle="small"/>
          <clip:box name="inst_slot" x="10" y="20" w="30" h="40"/></g>
        <g clip:frame=""><clip:record name="dialogStyle_2" backgroundStyle="small"/>
          <clip:box name="inst_slot" x="50" y="60" w="70" h="80"/></g>)");
    // Frame 2 is asked for, so the slot must come out at 50, 60 and not at the 10, 20 of frame 1.
    const auto dialog = make<NewDialogBase>("framed", 2);
    EXPECT_FALSE(dialog->getElementInfo("inst_slot"));
    dialog->noOpeningAnimation = true;
    dialog->show();
    EXPECT_EQ(dialog->getElementBounds("inst_slot"), (Rectangle{50, 60, 70, 80}));
    // A slot that is read again is stored under its name with a frame suffix, so this entry would
    // exist if showing the dialog had recorded the slots twice.
    EXPECT_FALSE(dialog->getElementInfo("inst_slot_frame2")) << "recorded once";
    DialogBase::closeAll();
}

TEST(DialogLayout, ResolvesNestedSlotsAndRemembersPrescaling) {
    DialogScene scene;
    scene.defineClip("nested", R"(<g clip:name="a" clip:x="100" clip:y="50" clip:scale="2">
        <clip:box name="b" x="10" y="10" w="5" h="5"/></g>)");
    const auto dialog = makeDialog();
    dialog->readComponentPositionsFromClip("nested");
    const auto element = make<QuelElementContainer>();
    dialog->resolveNestedComponentLayout(element, "a.b", "a");
    // The inner offset is added without the outer scale, 100 + 10 and 50 + 10, while the element
    // takes over the scale of 2.
    EXPECT_EQ(element->position(), (Point{110, 60}));
    EXPECT_EQ(element->scaleX(), 2);

    // The scale of the slot is drawn into the texture. The slot's recorded scale then becomes 1,
    // so that placing the picture does not enlarge it a second time.
    const auto drawn = dialog->prepareAndInstallComponent("link_boundingRect", "a");
    EXPECT_EQ(NewDialogBase::getTextureFromComponent(drawn)->Width(), 200);
    EXPECT_EQ(dialog->getElementScale("a"), (Point{1, 1}));
    // Reading the clip again stores the slot as a_frame1, with the scale that the clip gives it.
    dialog->readComponentPositionsFromClip("nested");
    EXPECT_EQ(dialog->getElementScale("a_frame1"), (Point{2, 2}));
}

TEST(DialogLayout, EditsFitTextAndDrawAReplacementWhoseOriginalIsHidden) {
    DialogScene scene;
    scene.defineClip("edited", R"(<clip:text name="t" w="400" h="80" size="50"/>
        <clip:box name="t_bounds" x="150" y="100" w="100" h="40"/><clip:box name="icon" x="7" w="5" h="5"/>)");
    const auto clip = clips::createStopped("edited");
    const auto icon = make<Sprite>();
    // The replacement takes the place of the original icon, and hiding the icon afterwards must
    // hide the original alone.
    NewDialogModList().setText("t", "MMMMMM").setReplacementMC("icon", icon).hideElement("icon").apply(*clip);
    const TextField& field = *clip->get<TextField>("t");
    // The text is too wide for the bounds box, so the field is scaled until it fills the width of
    // 100. Its centre belongs at 150 + 100 / 2 = 200, and the middle of the text at 100 + 40 / 2 =
    // 120.
    EXPECT_NEAR(field.textWidth() * field.scaleX(), 100, 0.01);
    EXPECT_NEAR(field.boundsInParent().center().x, 200, 0.01);
    EXPECT_NEAR(field.y() + (2 + field.textHeight() / 2) * field.scaleY(), 120, 0.01);
    EXPECT_TRUE(icon->visible() && icon->parent() == clip && icon->x() == 7);
}

// Gives the bitmap behind a texture, or null when the texture has another kind of source. The
// tests use this to tell a kept picture from one drawn afresh, and equal pointers to show that two
// textures share their pixels.
Ref<Bitmap> keptPixels(const Ref<QuelTexture>& texture) {
    const auto source = texture->Atlas->TextureSource.as<BitmapTextureSource>();
    return source ? source->Bitmap : nullptr;
}

TEST(DialogLayout, AFittedTextShrinksAboutThePointItsAlignmentHolds) {
    DialogScene scene;
    // The second value is the x in the field of width 400 that must stay where it was. For centred
    // text, half the shrunken width beyond its left edge must still be 200, and for right-aligned
    // text the right edge must still be 400.
    for (const auto& [align, held] : {std::pair{"left", 0.0}, {"center", 200.0}, {"right", 400.0}}) {
        const std::string name = std::string("fitted_") + align;
        scene.defineClip(name, fmt::format(R"(<clip:text name="t" align="{}" w="400" h="80" size="50"/>
            <clip:box name="t_bounds" x="150" y="100" w="100" h="40"/>)",
                                           align));
        const auto clip = clips::createStopped(name);
        NewDialogModList().setText("t", "MMMMMM").apply(*clip);
        const TextField& field = *clip->get<TextField>("t");
        const Rectangle box = field.boundsInParent();
        EXPECT_NEAR(field.textWidth() * field.scaleX(), 100, 0.01) << align;
        EXPECT_NEAR(box.left() + box.width * held / 400, held, 0.01) << align;
    }
}

TEST(DialogLayout, EachPictureIsDrawnOnceAndKeptForTheNextDialogUntilMemoryRunsShort) {
    DialogScene scene;
    // Pictures are kept across dialogs and tests, so earlier ones are dropped before counting on
    // what gets drawn.
    KeptPictures::forget();
    scene.defineClip("labelled", R"(<rect x="-20" y="-10" width="200" height="60" fill="#00f"/>
        <clip:text name="t" w="200" h="60" size="40"/>)");
    // Works on a copy of the given edits, since setText changes the list it is called on.
    const auto picture = [](NewDialogBase& dialog, const char* text, const NewDialogModList& more = {}) {
        NewDialogModList edits = more;
        return dialog.prepareComponent("labelled", 1, edits.setText("t", text));
    };
    const auto first = makeDialog();
    const auto second = makeDialog();
    const auto one = picture(*first, "ONE");
    const auto again = picture(*second, "ONE");
    const auto other = picture(*second, "TWO");
    // Two textures without kept pixels would both give null and compare equal below, so this is
    // ruled out first.
    ASSERT_TRUE(keptPixels(one));
    EXPECT_EQ(keptPixels(again), keptPixels(one)) << "the second dialog only uploads";
    EXPECT_NE(again->Atlas, one->Atlas) << "each dialog disposes of its own atlas";
    EXPECT_NE(keptPixels(other), keptPixels(one)) << "other edits draw another picture";
    const auto drawn = clips::rasterise(clips::createStopped("labelled"));
    // The picture starts at -20, -10, so a kept picture that lost its origin would differ from one
    // drawn directly.
    EXPECT_EQ(one->getBounds(), drawn->getBounds());
    EXPECT_EQ(one->getBitmapData()->getPixel32(4, 4), 0xFF0000FF);

    const auto replaced = picture(*second, "ONE", NewDialogModList().setReplacementMC("t", make<Sprite>()));
    EXPECT_FALSE(keptPixels(replaced)) << "a replacement is drawn afresh";
    // The kept pixels must not go with the atlas of the dialog that first asked for them.
    first->cleanup();
    EXPECT_EQ(picture(*second, "ONE")->getBitmapData()->getPixel32(4, 4), 0xFF0000FF)
        << "and outlives the first dialog";

    KeptPictures::forget();
    EXPECT_EQ(KeptPictures::bytesKept(), 0u);
    // The same request now has to draw a new bitmap, since the earlier one is no longer kept.
    EXPECT_NE(keptPixels(picture(*second, "ONE")), keptPixels(one));
}

TEST(DialogLayout, KeptPicturesStayWithinTheirBoundDroppingTheOldestFirst) {
    DialogScene scene;
    KeptPictures::forget();
    scene.defineClip("big", R"(<rect width="1000" height="1000" fill="#f00"/>)");
    const auto dialog = makeDialog();
    // The clip has no element called none, so this edit moves nothing. It still makes the list of
    // edits a different one, and with it a separate picture to keep.
    const auto oldest = dialog->prepareComponent("big", 1, NewDialogModList().setPosition("none", 0, 0));
    const auto used = dialog->prepareComponent("big");
    for (int move = 1; move <= 12; ++move) {
        // Asking again in each round keeps this picture among the recently used, while the new
        // positions push out the ones not asked for since.
        dialog->prepareComponent("big");
        dialog->prepareComponent("big", 1, NewDialogModList().setPosition("none", move, 0));
        EXPECT_LE(KeptPictures::bytesKept(), KeptPictures::MAX_BYTES);
    }
    EXPECT_EQ(keptPixels(dialog->prepareComponent("big")), keptPixels(used)) << "recently used";
    // Never asked for again during the loop, so this one was dropped and has to be drawn anew.
    EXPECT_NE(keptPixels(dialog->prepareComponent("big", 1, NewDialogModList().setPosition("none", 0, 0))),
              keptPixels(oldest));
}

// Writes on its background, which the pictures of other dialogs of its style must not show.
class SignedDialog : public NewDialogBase {
public:
    SignedDialog() : NewDialogBase(NewDialogStyle::Popup_1) {}

    Ref<QuelImage> background() const { return _dialogBackground; }

protected:
    // Adds a sprite to the clip after the base class has prepared it. The sprite is empty, yet the
    // added child is enough to keep this background from being shared.
    void prepareDialogElements() override {
        NewDialogBase::prepareDialogElements();
        _baseClip->addChild(make<Sprite>());
    }
};

// Behaves like its base class and just lets the test read the background.
class PlainDialog : public NewDialogBase {
public:
    PlainDialog() : NewDialogBase(NewDialogStyle::Popup_1) {}

    Ref<QuelImage> background() const { return _dialogBackground; }
};

TEST(Dialog, ABackgroundIsKeptUnlessTheDialogDrawsOnIt) {
    DialogScene scene;
    const auto first = make<PlainDialog>();
    const auto second = make<PlainDialog>();
    const auto written = make<SignedDialog>();
    // The dialogs have different types, so they are turned into references to the base class to
    // share one loop.
    for (const auto& dialog : {Ref<NewDialogBase>(first), Ref<NewDialogBase>(second), Ref<NewDialogBase>(written)}) {
        dialog->noOpeningAnimation = true;
        dialog->show();
    }
    // Without this check two missing bitmaps would compare equal on the next line.
    ASSERT_TRUE(keptPixels(first->background()->texture()));
    EXPECT_EQ(keptPixels(second->background()->texture()), keptPixels(first->background()->texture()));
    EXPECT_FALSE(keptPixels(written->background()->texture()));
    DialogBase::closeAll();
}

TEST(DialogLayout, BulletsShrinkTogetherUntilTheyFit) {
    DialogScene scene;
    scene.defineClip("bullet", R"(<clip:box name="inst_bulb" x="-30" w="9" h="9"/>
        <clip:text name="inst_text" align="left" w="900" size="40"/>)");
    // At size 40 the first text is wider than the box of 300, so both have to shrink. The
    // tolerance accepts a width from 279 to 301.
    const auto box = make<NewBulletTextBox>(Rectangle{0, 0, 300, 200}, "bullet",
                                            std::vector<std::string>{"Clear every card on the table", "Win"});
    box->createTexture();
    EXPECT_NEAR(box->getTextBounds(0)->width, 290, 11);
    // The second index lies far beyond the two texts and must still give bounds. The middle
    // between the two edges has to fall at half the box height, 200 / 2 = 100.
    EXPECT_NEAR((box->getTextBounds(1)->top() + box->getTextBounds(99)->bottom()) / 2, 100, 2);
}

TEST(DialogLayout, BulletBulbsLightOneAfterAnother) {
    DialogScene scene;
    scene.defineClip("bullet", R"(<clip:box name="inst_bulb" x="-30" w="9" h="9"/>
        <clip:text name="inst_text" align="left" w="900" size="40"/>)");
    const auto dialog = makeDialog();
    dialog->show();
    const auto box = make<NewBulletTextBox>(Rectangle{0, 0, 300, 200}, "bullet", std::vector<std::string>{"A", "B"});
    box->createTexture();
    const auto holder = scene.add(make<QuelElementContainer>());
    box->addLights(*dialog, *holder);
    box->startBulbAnimation();
    // Each child of the holder is a bulb container, read in the same way as movieOf does.
    const auto lit = [&] {
        std::vector<bool> on;
        for (const auto& bulb : holder->children())
            on.push_back(bulb.as<QuelElementContainer>()->getChildAt(0).as<QuelMovie>()->getCurrentFrame() !=
                         NewLightGroup::BULB_OFF);
        return on;
    };
    TimeMan::pause();
    // The bulbs are looked at 0.9, 2.65 and 4.4 s after the start. The first is lit, then the
    // second, then the first again, so the sequence wraps round, and with TimeMan paused it runs
    // on.
    scene.wait(0.9);
    EXPECT_THAT(lit(), ElementsAre(true, false));
    scene.wait(1.75);
    EXPECT_THAT(lit(), ElementsAre(false, true));
    scene.wait(1.75);
    EXPECT_THAT(lit(), ElementsAre(true, false));
}

TEST(TextDialog, EachButtonHasItsOwnCallbackAndANewDialogReplacesTheOld) {
    DialogScene scene({.width = 1920, .height = 1080, .language = "ja-JP"});
    std::vector<std::string> log;
    // Showing the next dialog closes this one, which runs its close callback and gives the first
    // entry of the log.
    SimpleTextDialogBase::showBasic("first", "", {}, note(log, "replaced"));
    // The false on the first button keeps the dialog open after a tap, so it can be tapped twice
    // and logs twice. The second button leaves that value at its default and closes the dialog,
    // after running its own callback.
    SimpleTextDialogBase::show(NewDialogStyle::Popup_1, {.title = L("LOADING"),
                                                         .body = L("MISSION_DESC_2"),
                                                         .button1 = {L("FREE_LIVES"), note(log, "one"), false},
                                                         .button2 = {L("OKAY"), note(log, "two")},
                                                         .onClose = note(log, "closed")});
    scene.wait(0.7);
    scene.screenshot("text_dialog_ja");
    for (const char* button : {"inst_button1", "inst_button1", "inst_button2"}) {
        scene.tap(button);
        scene.wait(0.6);
    }
    EXPECT_THAT(log, ElementsAre("replaced", "one", "one", "two", "closed"));
    EXPECT_FALSE(SimpleTextDialogBase::isOpen());
}

TEST(LoadingIndicator, SwallowsTouchesUntilOneClear) {
    DialogScene scene;
    const auto dialog = SimpleTextDialogBase::showBasic("No connection", "Please check your network and try again.");
    scene.wait(0.9);
    // A corner pixel outside the dialog, kept to measure how much the indicator darkens the
    // picture.
    const uint32_t first = scene.screenshot("text_dialog")->getPixel32(1, 1);
    const auto button = scene.find<StretchableButton>();
    // Shown twice but cleared once below, as calls to show are not counted.
    RefreshingData::show();
    RefreshingData::show();
    const auto ring = scene.find<NewLoadingSpinner>()->getChildAt(0);
    const double start = ring->rotation();
    scene.wait(1.25);
    // 1.25 s is half a turn. The remainder brings the difference into -180 to 180, and as half a
    // turn may come out with either sign, its absolute value is compared.
    EXPECT_NEAR(std::abs(std::remainder(ring->rotation() - start, 360)), 180, 3) << "a turn takes 2.5 s";
    // Compares the lowest byte, the blue channel. A dimmer of 0.6 leaves 0.4 of it, so 200 would
    // become 80.
    EXPECT_NEAR(scene.picture()->getPixel32(1, 1) & 0xFF, 0.4 * (first & 0xFF), 3) << "under a 0.6 dimmer";
    scene.screenshot("loading");
    // A touch on the dialog's button must be caught by the indicator above it, and get through
    // again after a single clear.
    EXPECT_FALSE(scene.reach(button));
    RefreshingData::clear();
    EXPECT_TRUE(scene.reach(button));
}

} // namespace
} // namespace game_lib
