/*
 * Checks the small controls that dialogs are built from by touching, stepping and measuring them
 * on a bare scene. The button tests ask when a tap acts, given the press animation, the hops and a
 * pause, and where label, socket and coin stand in each language. They read a button's children by
 * index and compare them with measures from the template clip. The other tests treat the check
 * box, slider, glow, joined text, hover and dimmer. Several set static hooks or the locale, which
 * outlast a single call, so the order of those lines matters.
 */
#include "dialogs/DialogScene.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/Dimmer.h"
#include "game_lib/ui/HoverUtils.h"
#include "game_lib/ui/MultipartTextField.h"
#include "game_lib/ui/StretchableButton.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "game_lib/ui/new_dialogs/NewCheckBox.h"
#include "game_lib/ui/new_dialogs/NewGlowAnimation.h"
#include "game_lib/ui/new_dialogs/NewGlowTextAnimation.h"
#include "game_lib/ui/new_dialogs/NewSettingsSlider.h"
#include "quelmar/QuelTarget.h"
#include "runtime/display/Sprite.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"

#include <gmock/gmock.h>

namespace game_lib {
namespace {

using testing::ElementsAre;

TEST(Button, ActsOnceForADoubleTapEvenWhilePausedAndThroughAnOutsideHitArea) {
    DialogScene scene;
    int presses = 0;
    const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{}, "Ok", closure([&] { ++presses; })));
    // The taps at 300, 300 miss the face, which is about 220 wide, and land on this 400-point
    // target instead. The action follows the press animation, which is why nothing has happened
    // right after the taps, and the second tap, arriving during the animation, adds nothing.
    button->setHit(scene.add(make<QuelTarget>(400, 400)));
    TimeMan::pause();
    scene.tap({300, 300});
    scene.tap({300, 300});
    EXPECT_EQ(presses, 0);
    scene.wait(0.7);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->scaleX(), 1);
    button->disable();
    scene.tap({300, 300});
    scene.wait(0.3);
    EXPECT_EQ(presses, 1);
}

TEST(Button, HopsWhilePausedAndHoldsATapUntilTheHopLandsButNotAfterAStoppedHop) {
    DialogScene scene;
    TimeMan::pause();
    int presses = 0;
    const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{}, "Ok", closure([&] { ++presses; }),
                                                          StretchableButtonOptions{.jump = true}));
    const double rest = button->y();
    // Waiting for the first frame above the resting place makes sure that the tap falls into a
    // hop. At rest 0.25 seconds are enough for a tap to act, as the end of this test shows; here
    // the action waits for the landing.
    ASSERT_TRUE(scene.waitUntil([&] { return button->y() < rest; }, 4.1));
    scene.tap(button);
    scene.wait(0.25);
    EXPECT_EQ(presses, 0);
    scene.wait(0.7);
    EXPECT_EQ(presses, 1);

    button->jumpButton();
    scene.wait(0.1);
    // Disabling in mid-hop puts the button back at its resting place and ends the hop, so nothing
    // is left to hold the next tap. The false keeps enable from starting new hops, which could
    // delay it again.
    button->disable();
    button->enable(false);
    EXPECT_EQ(button->y(), rest);
    scene.tap(button);
    scene.wait(0.25);
    EXPECT_EQ(presses, 2);
}

TEST(Button, EnablingStartsTheHopsUnlessAskedNotToAndATapBetweenHopsActsAtOnce) {
    DialogScene scene({.language = "ko-KR"});
    std::vector<std::string> fonts;
    // The observer is static and its lambda refers to a local vector, so it has to be taken away
    // before the test ends. It looks for OK because the button draws its text in capitals.
    TextField::DrawnFieldObserver = [&](const TextField& field) {
        if (field.text() == "OK")
            fonts.push_back(field.defaultTextFormat().font.value_or(""));
    };
    int presses = 0;
    const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{}, "Ok", closure([&] { ++presses; })));
    scene.step();
    TextField::DrawnFieldObserver = nullptr;
    EXPECT_THAT(fonts, ElementsAre("HY헤드라인B"));
    const double rest = button->y();
    const auto hops = [&](double within) { return scene.waitUntil([&] { return button->y() < rest; }, within); };
    // Here the hops come from enabling, as the jump option isn't set: enable(false) stays still
    // for 5 seconds, while enable() hops with the next step and again within 4.1 seconds.
    button->enable(false);
    EXPECT_FALSE(hops(5));
    button->enable();
    scene.step();
    EXPECT_LT(button->y(), rest) << "at once";
    ASSERT_TRUE(scene.waitUntil([&] { return button->y() == rest; }, 1));
    scene.tap(button);
    scene.wait(0.25);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(hops(4.1)) << "and on";
}

// The horizontal scale of a socket button, whose face gives up the room that its socket takes.
double socketButtonScale() {
    // Art of the second width times this ratio comes out at the first, so a button with a socket
    // ends up as wide as a plain one.
    return clips::createStopped("link_short_btn")->width() / clips::createStopped("link_short_btn", 2)->width();
}

TEST(Button, LabelStaysOnTheButtonWithEveryOption) {
    DialogScene scene;
    double y = 0;
    for (const StretchableButtonOptions& options : std::vector<StretchableButtonOptions>{
             {}, {.livesCost = 1}, {.ticketsCost = 2}, {.abandonSocket = true}, {.tokenText = true}}) {
        y += 110;
        double x = 20;
        for (const auto& [text, scale] : {std::pair{"Play", 1.0}, {"A very long label", 1.3}, {"1,000", 0.7}}) {
            const auto button = scene.add(
                make<StretchableButton>(NewDialogElementInfo{{x, y}, {scale, scale}}, text, Listener{}, options));
            const Rectangle label = button->getChildAt(1).as<QuelImage>()->getBounds(button);
            EXPECT_EQ(button->background()->getBounds(button).unionWith(label).width, button->width()) << text;
            // Beside a socket the label stands higher.
            const double rise = options.hasSocket() ? 10 / 1.33 * scale * socketButtonScale() : 0;
            // The rise grows with the button: at scale 1.3 it is 10 / 1.33 * 1.3 = 9.8 points,
            // before the socket button's own ratio.
            EXPECT_NEAR(label.center().y, button->height() / 2 - rise, 5);
            EXPECT_LE(button->width(), 220 * scale + 1);
            x += 330;
        }
    }
    scene.screenshot("buttons");
}

// The pictures of a button in its own space: background, label, then coin, socket and what fills the socket.
Rectangle partOf(StretchableButton& button, int index) {
    return button.getChildAt(index).as<QuelImage>()->getBounds(&button);
}

TEST(Button, EachLanguagesLetteringStandsAtItsOwnOffsetFromTheDefaultPlace) {
    DialogScene scene;
    const auto labelMiddle = [&] {
        const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{{100, 100}}, "Ok", Listener{}));
        return partOf(*button, 1).center();
    };
    const Point english = labelMiddle();
    struct Row {
        const char* locale;
        Point offset;
    };
    // The first term is the same for the languages, and the second is the language's own. Korean
    // and Chinese lettering moves 6 / 1.33 = 4.5 points down; Japanese moves 30.1 - 35.7 = -5.6,
    // so to the left, and 109.0 - 107.1 = 1.9 down.
    for (const Row& row : {Row{"ko-KR", {0, 145 / 1.33 - 139 / 1.33}}, Row{"zh-CN", {0, 145 / 1.33 - 139 / 1.33}},
                           Row{"ja-JP", {40 / 1.33 - 50 / 1.4, 145 / 1.33 - 150 / 1.4}}}) {
        LocalizedStrings::init(row.locale);
        LocalizedStrings::init(row.locale);
        const Point moved = labelMiddle() - english;
        EXPECT_NEAR(moved.x, row.offset.x, 0.75) << row.locale;
        EXPECT_NEAR(moved.y, row.offset.y, 0.75) << row.locale;
    }
}

TEST(Button, ASocketRaisesItsLabelAndIsFilledWithArtStretchedAsTheButtonIs) {
    DialogScene scene;
    const double scaleX = socketButtonScale();
    const auto plain = scene.add(make<StretchableButton>(NewDialogElementInfo{{100, 100}}, "Ok", Listener{}));
    const auto socketed = scene.add(make<StretchableButton>(NewDialogElementInfo{{100, 300}}, "Ok", Listener{},
                                                            StretchableButtonOptions{.livesCost = 1}));
    EXPECT_NEAR(partOf(*plain, 1).center().y - partOf(*socketed, 1).center().y, 10 / 1.33 * scaleX, 0.5);

    // The children are face, label, empty socket and filled socket, in that order. showIcon swaps
    // which of the last two is visible, and they share one place.
    ASSERT_EQ(socketed->numChildren(), 4);
    const auto socket = socketed->getChildAt(2), filled = socketed->getChildAt(3);
    EXPECT_FALSE(filled->visible);
    socketed->showIcon();
    EXPECT_TRUE(filled->visible);
    EXPECT_FALSE(socket->visible);
    EXPECT_EQ(filled->position(), socket->position());
    const Rectangle drawn = partOf(*socketed, 3);
    const Rectangle target = clips::createStopped("link_short_btn_socket")->get("inst_target")->getBounds();
    // The filling follows the button's horizontal scale alone: its width takes the ratio, and its
    // height stays that of the template's target.
    EXPECT_NEAR(drawn.width, target.width * scaleX, 1);
    EXPECT_NEAR(drawn.height, target.height, 1);
    const Rectangle box = partOf(*socketed, 2);
    EXPECT_NEAR(box.width, box.height, 1) << "the socket keeps its shape";
}

TEST(Button, ACoinStandsJustBeforeItsPriceAndALittleHigherInEveryLanguage) {
    DialogScene scene;
    for (const char* locale : {"en-US", "ja-JP", "ko-KR"}) {
        LocalizedStrings::init(locale);
        LocalizedStrings::init(locale);
        const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{{100, 100}}, "1,250", Listener{},
                                                              StretchableButtonOptions{.tokenText = true}));
        const Rectangle face = partOf(*button, 0), label = partOf(*button, 1), coin = partOf(*button, 2);
        EXPECT_NEAR(coin.center().y, face.center().y - 3, 0.5) << locale;
        // The label's picture has room for its outline on either side of the text.
        EXPECT_NEAR(coin.right(), label.left() + 6, 1) << locale;
        button->removeFromParent();
    }
    LocalizedStrings::init("en-US");
    LocalizedStrings::init("en-US");
    const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{{100, 100}}, "1,250", Listener{},
                                                          StretchableButtonOptions{.tokenText = true}));
    // Text of width w and a coin of width c make a pair of w + c. For the pair to be centred, the
    // text's middle has to stand c / 2 to the right of the face's: 20 points for a coin 40 wide.
    const double labelMiddle = button->getChildAt(1)->x();
    EXPECT_NEAR(labelMiddle - partOf(*button, 2).width / 2, partOf(*button, 0).center().x, 0.5)
        << "the pair stands in the middle";
}

// Beside a socket a label takes the room that the socket leaves: centred on the face, a long one would run under it.
TEST(Button, NoSocketCoversAnyOfOurLabelsInAnyLanguage) {
    DialogScene scene;
    for (const char* locale : {"en-US", "ja-JP", "ko-KR", "zh-CN"}) {
        LocalizedStrings::init(locale);
        LocalizedStrings::init(locale);
        for (const auto& [key, options] : {std::pair{"PLAY_NOW", StretchableButtonOptions{.livesCost = 1}},
                                           {"REPLAY", {.livesCost = 1}},
                                           {"VIDEO_BUTT", {.livesCost = 1}},
                                           {"RESTART", {.livesCost = 1}},
                                           {"ABANDON", {.abandonSocket = true}}}) {
            const auto button =
                scene.add(make<StretchableButton>(NewDialogElementInfo{{100, 100}}, L(key), Listener{}, options));
            const Rectangle label = partOf(*button, 1), socket = partOf(*button, 2);
            const double scale = button->getChildAt(1)->scaleX();
            // The 6 points of outline room at the picture's edge shrink with the label, hence 6 *
            // scale: at scale 0.5 the text begins 3 points inside its picture. The 6 taken off the
            // socket's edge is the overlap that is put up with.
            EXPECT_GE(label.left() + 6 * scale, socket.right() - 6) << locale << " " << key;
            // The keys are plain char pointers, so == on them would compare addresses and not
            // letters.
            if (std::string_view(key) == "PLAY_NOW") {
                EXPECT_EQ(scale, 1) << locale << ": a short label keeps its size";
            }
            button->removeFromParent();
        }
    }
}

// Each of these is wider than the template's label field at the size that its sample text sets, in the lives store,
// star gate and claim dialogs: it shrinks to show its ends.
TEST(Button, OurLabelsThatAreTooWideForTheFieldShrinkAndStayWhole) {
    DialogScene scene;
    const double field = clips::createStopped("link_short_btn")->get<TextField>("inst_text")->width();
    for (const auto& [locale, key] : {std::pair{"en-US", "NOT_AVAILABLE"},
                                      {"en-US", "UNAVAILABLE"},
                                      {"ja-JP", "NOT_AVAILABLE"},
                                      {"ja-JP", "CLAIM_GIFT"}}) {
        LocalizedStrings::init(locale);
        LocalizedStrings::init(locale);
        const std::string text = LocalizedStrings::toUpperCase(L(key));
        double width = 0;
        // Notes the width of the text before the label is scaled, picked out by the capitals that
        // are drawn. If they were never drawn, width would stay 0 and the check against the field
        // would fail.
        TextField::DrawnFieldObserver = [&](const TextField& drawn) {
            if (drawn.text() == text)
                width = drawn.textWidth();
        };
        const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{{100, 100}}, L(key), Listener{}));
        scene.step();
        TextField::DrawnFieldObserver = nullptr;
        // Proves that the text really is too wide; otherwise the next check would say nothing
        // about shrinking. Text 200 wide in a field of 160 would need a scale of 0.8 or less.
        EXPECT_GT(width, field) << key;
        EXPECT_LE(width * button->getChildAt(1)->scaleX(), field) << key;
        EXPECT_LE(partOf(*button, 1).right(), partOf(*button, 0).right()) << key;
        button->removeFromParent();
    }
}

TEST(CheckBox, IgnoresTapsWhileItBounces) {
    DialogScene scene;
    std::vector<bool> states;
    const auto box = scene.add(make<NewCheckBox>("link_newCheckBox", "Never"));
    box->setCallbackFunction(closure([&](bool on) { states.push_back(on); }));
    // The box starts ticked, so the first tap turns it off. The second, 0.25 seconds later, falls
    // into the bounce and is lost; the third, at 0.5 seconds, turns it on. Three taps make two
    // reports.
    for (int tap = 0; tap < 3; ++tap) {
        scene.tap({20, 20});
        scene.wait(0.25);
    }
    EXPECT_THAT(states, ElementsAre(false, true));
}

TEST(Slider, JumpsToATapAndReportsOnReleaseAnywhere) {
    DialogScene scene;
    std::vector<double> values;
    const auto slider = scene.add(make<NewSettingsSlider>("link_volumeSliders", "inst_fx_slider", "inst_fx_scrubber"));
    slider->onChanged = closure([&](double value) { values.push_back(value); });
    scene.tap({150, 108});
    // The drag begins at the same 0.5 but reports just once, on release, and far to the right of
    // the slider the value stays at its top of 1.
    scene.drag({150, 108}, {900, 600});
    EXPECT_THAT(values, ElementsAre(testing::DoubleNear(0.5, 0.01), 1));
}

TEST(Slider, IgnoresATouchWhileItIsNotInteractive) {
    DialogScene scene;
    std::vector<double> values;
    const auto slider = scene.add(make<NewSettingsSlider>("link_volumeSliders", "inst_fx_slider", "inst_fx_scrubber"));
    slider->onChanged = closure([&](double value) { values.push_back(value); });
    // Setting the value in code reports nothing, and 0.25 is a value that a touch slipping through
    // would change.
    slider->setValue(0.25);
    slider->interactive = false;
    scene.tap({150, 108});
    scene.drag({150, 108}, {900, 600});
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(slider->value(), 0.25);
    slider->interactive = true;
    scene.tap({150, 108});
    EXPECT_THAT(values, ElementsAre(testing::DoubleNear(0.5, 0.01)));
}

TEST(Glow, IsHitOnItsPictureButNotOnItsMargin) {
    DialogScene scene;
    const auto glow = scene.add(make<NewGlowAnimation>(clips::rasterise(clips::createStopped("link_closeButton")),
                                                       NewGlowStyle::YellowStroke()));
    EXPECT_TRUE(glow->visible);
    // A 92-point picture centred on the origin would reach to -46, yet -38 already misses: the
    // width takes in the margin around the part that can be hit, whose edge lies between -38 and
    // -35.
    EXPECT_EQ(glow->getBaseWidth(), 92);
    EXPECT_TRUE(glow->hitTest(-35, 0));
    EXPECT_FALSE(glow->hitTest(-38, 0));
}

TEST(MultipartText, StaysCentredAndShrinksToItsFirstWidth) {
    DialogScene scene;
    // The markup has b first, but a stands to its left, and together they span 0 to 400, with the
    // middle at 200. As it is built, the row adds a space to a, which b follows; setText later
    // takes the text as given.
    scene.defineClip("row", R"(<clip:text name="b" x="210" w="190"/><clip:text name="a" w="200"/>)");
    const auto row = scene.add(MultipartTextField::fromLinkage("row", {{"a", "Find"}, {"b", "four"}}));
    const auto drawn = [&] {
        scene.picture();
        return row->getChildAt(0).as<QuelImage>()->getBounds(row);
    };
    EXPECT_NEAR(drawn().center().x, 200, 2);
    EXPECT_EQ(row->getText("a"), "Find ");
    row->setText("a", "Find");
    EXPECT_EQ(row->getText("a"), "Find");
    row->setText("b", std::string(40, 'W'));
    EXPECT_NEAR(drawn().left(), 0, 1);
    EXPECT_NEAR(drawn().right(), 400, 1);
}

TEST(Hover, GrowsAndBrightensOnlyWhatWasWiredAfterItWasSwitchedOn) {
    DialogScene scene;
    scene.gpu->enableMouseOver();
    const auto wiredBefore = scene.add(make<StretchableButton>(NewDialogElementInfo{{20, 20}}, "Ok", Listener{}));
    // A button is wired as it is made, by the state of the switch at that moment. So the first one
    // stays plain, though the switch is on by the time it is pointed at.
    HoverUtils::Enabled = true;
    const auto wired = scene.add(make<StretchableButton>(NewDialogElementInfo{{420, 20}}, "Ok", Listener{}));
    const auto pointAt = [&](const Ref<StretchableButton>& button) {
        const Point at = *scene.reach(button.get());
        scene.stage().pointerMove(at.x, at.y);
    };
    pointAt(wiredBefore);
    scene.step(5);
    EXPECT_EQ(wiredBefore->scaleX(), 1);
    EXPECT_FALSE(wiredBefore->hasTintAdd());

    pointAt(wired);
    scene.step(1);
    EXPECT_GT(wired->scaleX(), 1);
    EXPECT_LT(wired->scaleX(), 1.1);
    scene.step(3);
    EXPECT_DOUBLE_EQ(wired->scaleY(), 1.1);
    EXPECT_TRUE(wired->hasTintAdd());
    scene.stage().pointerMove(900, 700);
    scene.step();
    EXPECT_EQ(wired->scaleX(), 1);
    EXPECT_FALSE(wired->hasTintAdd());
}

TEST(Glow, PulsesAndStopsAtTheTopOfItsRange) {
    DialogScene scene;
    const auto glow = scene.add(make<NewGlowAnimation>(clips::rasterise(clips::createStopped("link_closeButton")),
                                                       NewGlowStyle::YellowStroke(), NewGlowAnimStyle::SlowGlowThrob));
    ASSERT_EQ(glow->numChildren(), 3);
    const auto base = glow->getChildAt(0), wide = glow->getChildAt(1);
    scene.wait(0.75);
    EXPECT_NEAR(base->scaleX(), 1.1, 0.005);
    EXPECT_NEAR(wide->scaleY(), 1.1, 0.005);
    // 0.5 * sin(pi / 8) is about 0.19, far below the top of 0.5, while the scale is already at its
    // peak of 1.1: the two run on separate curves.
    EXPECT_NEAR(wide->alpha, 0.5 * std::sin(std::numbers::pi / 8), 0.02) << "the glow rises slowly";
    scene.wait(0.5);
    EXPECT_GT(wide->alpha, 0.45);
    glow->stopAnimation();
    EXPECT_EQ(wide->alpha, 0.5);
    EXPECT_EQ(base->scaleX(), 1.1);
    EXPECT_EQ(wide->scaleX(), 1.1);
    scene.wait(0.5);
    EXPECT_EQ(base->scaleX(), 1.1);
}

TEST(Glow, ATextThatWasStoppedStaysStillWhenStartedAgain) {
    DialogScene scene;
    const auto field = make<TextField>();
    field->setTextFormat({.size = 40});
    const auto glow =
        scene.add(make<NewGlowTextAnimation>(field, "Glow", NewGlowStyle::YellowStroke(),
                                             NewGlowAnimStyle::SlowImagePulse, NewGlowAnimStyle::SlowGlowThrob));
    scene.wait(0.75);
    const auto copy = glow->getChildAt(1);
    EXPECT_NEAR(copy->scaleX(), 1.1, 0.005);
    // Stopping leaves the copy at 1.1 for good. Had startAnimation brought the pulse back, the
    // scale would have left 1.1 within the 0.3 seconds.
    glow->stopAnimation();
    glow->startAnimation();
    scene.wait(0.3);
    EXPECT_EQ(copy->scaleX(), 1.1);
}

TEST(Dimmer, SwallowsThePointerAndHandsOnlyTheTapToItsCallback) {
    DialogScene scene;
    GameRoot::ModalOverlay = make<Sprite>();
    scene.stage().addChild(GameRoot::ModalOverlay);
    int presses = 0;
    const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{}, "Ok", closure([&] { ++presses; })));
    std::vector<std::string> heard;
    const auto dimmer = Dimmer::addDimmer(closure([&](Event& event) { heard.push_back(event.type); }));
    // type + 5 skips the letters of mouse, so the stage's entries read Down or Up and can be told
    // from the dimmer's full names. The dimmer hears mouseDown first and the stage after it; the
    // tap's release and click reach neither list.
    for (const char* type : {"mouseDown", "mouseUp", "click", "mouseMove"})
        scene.stage().addEventListener(type, closure([&heard, type](Event&) { heard.push_back(type + 5); }));
    scene.tap(Point{100, 30});
    scene.wait(0.5);
    EXPECT_EQ(presses, 0);
    EXPECT_THAT(heard, ElementsAre("mouseDown", "Down")) << "only the tap goes on";

    dimmer->removeFromParent();
    dimmer->clear();
    scene.tap(Point{100, 30});
    scene.wait(0.5);
    EXPECT_EQ(presses, 1);

    const auto black = Dimmer::addDimmer({}, 1);
    const auto screen = scene.picture();
    // Points near two opposite corners are opaque black, so the dimmer covers the whole 1024 by
    // 768 screen.
    EXPECT_EQ(screen->getPixel32(2, 2), 0xFF000000);
    EXPECT_EQ(screen->getPixel32(1021, 765), 0xFF000000);
}

TEST(Button, ALabelWhoseSampleNeverFitsIsDrawnAtTheSmallestSize) {
    DialogScene scene;
    // A field far too small for its sample: the size steps down from 60 and stops at the floor.
    scene.defineClip("link_short_btn", R"(<clip:box w="220" h="74"/>
        <clip:text name="inst_text" x="14" y="12" w="3" h="2" size="60">A SAMPLE THAT NEVER FITS</clip:text>)");
    std::vector<double> sizes;
    TextField::DrawnFieldObserver = [&](const TextField& field) {
        if (field.text() == "GO")
            sizes.push_back(field.defaultTextFormat().size.value_or(0));
    };
    // 17 steps of 3 lead from 60 to 9, and one more would give 6, under the floor of 8. The size
    // is fitted to the template's long sample and not to GO. The last entry is the one that
    // counts, as the label may be drawn more than once.
    const auto button = scene.add(make<StretchableButton>(NewDialogElementInfo{{200, 200}}, "go", Listener{}));
    scene.step();
    TextField::DrawnFieldObserver = nullptr;
    EXPECT_EQ(button->text(), "GO");
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back(), 9) << "60 less 3 points at a time, while 8 or more is left";
}

} // namespace
} // namespace game_lib
