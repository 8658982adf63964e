/*
 * Shows an objective's progress in the HUD as a meter with icons, a count and a description that a
 * click opens or closes, then celebrates its completion and can turn into a reminder. The
 * objective's type picks a frame of a common layout clip, whose moving parts become separate
 * elements while the rest is rasterised into one front image. During play, setProgress moves the
 * bar and changes the count. showChallengeMet books the timed steps of the ending; the last may
 * lift the panel away and rebuild it in clear mode, through the same createElements and display
 * that built it first.
 */
#include "game_lib/map/challenge/ChallengeUI.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/effects/Shake.h"
#include "game_lib/hud/Burst.h"
#include "game_lib/hud/HUDContainer.h"
#include "game_lib/locale/L.h"
#include "game_lib/map/challenge/ChallengeShade.h"
#include "game_lib/map/challenge/LevelChallenge.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>

namespace game_lib {

namespace {

constexpr const char* LAYOUT = "link_ingame_HUD_challenge";
constexpr const char* COUNT = "inst_challengeCount";
constexpr const char* BACKBOARD = "inst_backboard";
constexpr const char* CAPTION = "inst_text2";
constexpr const char* SLASH = "inst_noSlash";
constexpr const char* CROSS = "inst_challenge_x";
constexpr const char* SUIT = "inst_suit_icon";
constexpr const char* SUIT_1 = "inst_suit_icon1";
constexpr const char* SUIT_2 = "inst_suit_icon2";
constexpr const char* ARROW = "inst_upDown_icon";

constexpr double BAR_TIME = 0.2;
constexpr double RAISE_TIME = 0.3;
constexpr double RAISE_HEIGHT = 200;
constexpr int FANFARE_BURSTS = 5;

// The values are frame numbers of the layout clip, so order and gaps matter: FRAME_SCORE is 9,
// FRAME_CLEARALL jumps to 11 and FRAME_ALTERNATE follows with 12.
enum LayoutFrame {
    FRAME_COMBO = 1,
    FRAME_NOFACECARD,
    FRAME_2SUIT,
    FRAME_1SUIT,
    FRAME_UPDOWN,
    FRAME_FLAWLESS,
    FRAME_FIRE,
    FRAME_FEVER,
    FRAME_SCORE,
    FRAME_NOMISTAKES = FRAME_SCORE,
    FRAME_CLEARALL = 11,
    FRAME_ALTERNATE,
};
enum SuitFrame { FRAME_DIAMONDS = 1, FRAME_HEARTS, FRAME_SPADES, FRAME_CLUBS };
enum ArrowFrame { FRAME_ASCENDING = 1, FRAME_DESCENDING };

// How an objective's face differs from its frame of the layout.
struct Face {
    int frame = FRAME_COMBO;
    std::vector<const char*> hidden{};
    std::vector<std::pair<const char*, int>> iconFrames{};
};

// A forbidden suit keeps the slash and the cross of the layout; a wanted one has both hidden.
Face oneSuit(int suit, bool forbidden) {
    return {FRAME_1SUIT, forbidden ? std::vector<const char*>{} : std::vector{SLASH, CROSS}, {{SUIT, suit}}};
}

Face twoSuits(int first, int second) {
    return {FRAME_2SUIT, {SLASH}, {{SUIT_1, first}, {SUIT_2, second}}};
}

Face faceOf(std::string_view type) {
    using C = LevelChallenge;
    static const std::map<std::string_view, Face> FACES{
        {C::COMBO, {FRAME_COMBO, {SLASH, CROSS}}},
        {C::RED, twoSuits(FRAME_DIAMONDS, FRAME_HEARTS)},
        {C::NO_BLACK, twoSuits(FRAME_DIAMONDS, FRAME_HEARTS)},
        {C::BLACK, twoSuits(FRAME_CLUBS, FRAME_SPADES)},
        {C::NO_RED, twoSuits(FRAME_CLUBS, FRAME_SPADES)},
        {C::ALTERNATE, {FRAME_ALTERNATE, {"inst_next", "inst_alternate_icon"}}},
        {C::DIAMONDS, oneSuit(FRAME_DIAMONDS, false)},
        {C::HEARTS, oneSuit(FRAME_HEARTS, false)},
        {C::SPADES, oneSuit(FRAME_SPADES, false)},
        {C::CLUBS, oneSuit(FRAME_CLUBS, false)},
        {C::NO_DIAMONDS, oneSuit(FRAME_DIAMONDS, true)},
        {C::NO_HEARTS, oneSuit(FRAME_HEARTS, true)},
        {C::NO_SPADES, oneSuit(FRAME_SPADES, true)},
        {C::NO_CLUBS, oneSuit(FRAME_CLUBS, true)},
        {C::FACE, {FRAME_NOFACECARD, {CROSS}}},
        {C::NO_FACE, {FRAME_NOFACECARD}},
        {C::SCORE, {FRAME_SCORE}},
        {C::FLAWLESS, {FRAME_FLAWLESS}},
        {C::FIRE, {FRAME_FIRE}},
        {C::FEVER, {FRAME_FEVER}},
        {C::ASCENDING, {FRAME_UPDOWN, {"inst_upDown_array"}, {{ARROW, FRAME_ASCENDING}}}},
        {C::DESCENDING, {FRAME_UPDOWN, {"inst_upDown_array"}, {{ARROW, FRAME_DESCENDING}}}},
        {C::CLEARTAB, {FRAME_CLEARALL, {"inst_complete_base"}}},
        {C::NO_MISTAKES, {FRAME_NOMISTAKES, {"inst_noMistakes_meter"}}},
    };
    // A type that is not listed gets the combo frame with nothing hidden.
    const auto found = FACES.find(type);
    return found != FACES.end() ? found->second : Face{};
}

// No frame has all the parts.
void hideIfPresent(Clip& layout, const std::vector<const char*>& parts) {
    for (const char* name : parts)
        if (DisplayObject* part = layout.find(name))
            part->setVisible(false);
}

} // namespace

const ChallengeUI::BarArt ChallengeUI::PLAIN_BAR{"link_ingame_HUD_challengeMeter", "inst_challenge_progress",
                                                 "link_ingame_HUD_challengeMeter_endCap",
                                                 "inst_challenge_progress_endcap"};
const ChallengeUI::BarArt ChallengeUI::FIRE_BAR{"ingame_HUD_challengeFireMeter", "inst_challengeFire_progress",
                                                "ingame_HUD_challengeFire_endCap", "inst_challenge_fire_endcap"};

// Scales the bar in proportion to its full size: with a fullScale of 0.8, a fraction of 0.5 gives
// 0.4, while 1.7 is clamped to 1 and gives 0.8. A move still under way is stopped first, and the
// new one goes on from where it stood.
void ChallengeUI::Bar::moveTo(double fraction) {
    for (const Ref<GenericEaser>& easer : {imageEaser, capEaser})
        if (easer)
            easer->stop();
    const double target = std::clamp(fraction, 0.0, 1.0) * fullScale;
    if (image->scaleX() == target)
        return;
    const auto endAt = [this](double scale) {
        // The cap belongs at the right end of the scaled bar: an image at x 10 with offset 0,
        // width 200 and scale 0.4 puts it at 90. Both easers take BAR_TIME, so the cap travels
        // along with the bar's end.
        return image->x() + image->texture()->OffsetX + image->texture()->Width() * scale;
    };
    cap->setY(image->y());
    capEaser = GenericEaser::ease(cap, BAR_TIME)->addProp("x", endAt(image->scaleX()), endAt(target));
    imageEaser = GenericEaser::ease(image, BAR_TIME)->addProp("scaleX", image->scaleX(), target);
}

ChallengeUI::ChallengeUI(std::string type, const std::string& description)
    : type(std::move(type)), _shade(make<ChallengeShade>(description)) {}

ChallengeUI::~ChallengeUI() = default;

void ChallengeUI::constructed() {
    ContainerBase::constructed();
    // The panel hangs itself into the HUD of the current board, so a board must exist before a
    // panel is constructed.
    GameRoot::currentBoard()->NewHUD->addChild(this);
    addEventListener(Util::TouchClickEvent, method(this, &ChallengeUI::onClick));
    setScale(HUDContainer::upperHUDScale());
}

Ref<Clip> ChallengeUI::createLayout() const {
    return createMc(LAYOUT, faceOf(type).frame);
}

void ChallengeUI::create() {
    // The draw limit has no face of its own and borrows the combo's.
    if (type == LevelChallenge::DRAWLIMIT)
        trace("Unsupported level challenge: DRAWLIMIT");
    // createBack reads the backboard's transform from what is stored here, so this has to precede
    // createElements.
    storeTransforms(createMc(LAYOUT), FRAME_CLEARALL);
    storeTransforms(createMc(LAYOUT), faceOf(type).frame);
    createElements(false);
    createSuccess();
    _shade->setOpenY(0.9 * _fore->texture()->Height());
}

// Runs at creation and again for the reminder, replacing count, bar, back and front. The banner is
// left alone, so that display can put the existing one over the new parts.
void ChallengeUI::createElements(bool clearMode) {
    _count = QuelTextRendered::fromTextField(createLayout()->get<TextField>(COUNT));
    _count->setText(type == LevelChallenge::NO_MISTAKES ? L("NO_MISTAKES") : "");
    progress = createBar(type == LevelChallenge::FIRE ? FIRE_BAR : PLAIN_BAR);
    _back = createBack(clearMode);
    _fore = createFore(clearMode);
}

ChallengeUI::Bar ChallengeUI::createBar(const BarArt& art) {
    Bar bar;
    bar.image = createImage(art.barClip, art.barSlot);
    bar.cap = createImage(art.capClip, art.capSlot);
    // The scale that the bar has in the layout stands for a full meter, so it has to be read
    // before moveTo first changes it.
    bar.fullScale = bar.image->scaleX();
    return bar;
}

Ref<QuelImage> ChallengeUI::createBack(bool clearMode) const {
    const Ref<Clip> layout = clearMode ? createMc(LAYOUT, FRAME_CLEARALL) : createLayout();
    const Ref<DisplayObject> backboard = getElement(layout, BACKBOARD);
    if (!backboard)
        return nullptr;
    const auto back = make<QuelImage>(clips::rasterise(backboard));
    setPositionFromInfo(getTransformFromProperty(BACKBOARD), back);
    return back;
}

Ref<QuelImage> ChallengeUI::createFore(bool clearMode) const {
    const Ref<Clip> layout = clearMode ? createMc(LAYOUT, FRAME_CLEARALL) : createLayout();
    // What is drawn separately must be hidden before the rest is rasterised, or a still copy of
    // the bar, count or backboard would remain in the image.
    hideIfPresent(*layout,
                  {PLAIN_BAR.barSlot, PLAIN_BAR.capSlot, FIRE_BAR.barSlot, FIRE_BAR.capSlot, COUNT, BACKBOARD});
    // The clear-all face is the banner's back, whose own text lies on it.
    if (clearMode)
        hideIfPresent(*layout, {"inst_combo_icon", SUIT, SUIT_1, SUIT_2, ARROW, "inst_fire_icon", "inst_fever_icon",
                                "isnt_flawless_icon", "inst_alternate_icon", "inst_next", CAPTION});
    const Face face = faceOf(type);
    hideIfPresent(*layout, face.hidden);
    for (const auto& [icon, frame] : face.iconFrames)
        if (Clip* clip = layout->find<Clip>(icon))
            clip->gotoAndStop(frame);
    if (auto* caption = layout->find<TextField>(CAPTION); caption && type == LevelChallenge::CLEARTAB)
        Util::setText(caption, L("CLEAR_ALL_CARDS"));
    return make<QuelImage>(clips::rasterise(layout));
}

void ChallengeUI::createSuccess() {
    _success = make<QuelElementContainer>();
    _success->setY(-100);
    _success->visible = false;
    // The order of the children counts: front image at 0, text at 1, check at 2. startFanfare
    // relies on it when it inserts the bursts.
    const QuelTexture& back = *_success->addChild(createFore(true))->texture();

    _successText = QuelTextRendered::fromTextField(createMc(LAYOUT, FRAME_CLEARALL)->get<TextField>(CAPTION));
    _success->addChild(_successText)->setText(L("MISSION_COMPLETE"));

    _successCheck = _success->addImage(clips::rasterise(createMc("link_greenCheck_paint")));
    const QuelTexture& check = *_successCheck->texture();
    _successCheck->center();
    // For a back of 300 by 100 and a check of 60 by 60 this is (270, 30).
    _successCheck->setPosition(back.Width() - check.Width() / 2, back.Height() / 2 - check.Height() / 3);
    _successCheck->visible = false;
}

void ChallengeUI::display() {
    // Elements are added from back to front; the shade goes first so that it slides out from
    // behind the meter.
    add(_shade);
    add(_back);
    displayMiddle();
    add(_fore);
    add(_count);
    add(_success);
}

void ChallengeUI::displayMiddle() {
    add(progress.image);
    add(progress.cap);
}

void ChallengeUI::setProgress(double fraction, const std::string& text) {
    progress.moveTo(fraction);
    // An empty text leaves the count as it is, so the bar can move alone.
    if (!text.empty())
        _count->setText(text);
}

const std::string& ChallengeUI::countText() const {
    return _count->text();
}

void ChallengeUI::onClick() {
    if (_shade && _shade->getOpen())
        hideShade();
    else
        showShade();
}

void ChallengeUI::showShade() {
    if (_shade)
        _shade->show();
}

void ChallengeUI::hideShade() {
    if (_shade)
        _shade->hide();
}

void ChallengeUI::shake() {
    Shake::shake(this, Util::randNumber(PI), 4, 0.2);
}

void ChallengeUI::showChallengeMet() {
    showShade();
    SoundEffects::play("challengeCompleteDropdown");
    // The delays all count from this call: fanfare at 0.3 seconds, banner at 0.4, the stamp on the
    // shade at 0.7 and the last step at 3.5.
    TimeMan::callAfter(method(this, &ChallengeUI::startFanfare), 0.3);
    TimeMan::callAfter(method(this, &ChallengeUI::showBanner), 0.4);
    if (_shade)
        TimeMan::callAfter(method(_shade, &ChallengeShade::success), 0.7);
    TimeMan::callAfter(method(this, &ChallengeUI::showClearAllCards), 3.5);
}

void ChallengeUI::startFanfare() {
    for (int i = 0; i < FANFARE_BURSTS; ++i) {
        const auto burst = [this, i] {
            // Index 2 puts the burst above the text and below the check, which moves up by one.
            // The five bursts lie at x 20, 60, 100, 140 and 180.
            _success->setChildIndex(addBurst(*_success, Particles::SmallBurstConfig, {20.0 + 40 * i, 40}), 2);
        };
        // The first burst comes 0.3 seconds after the fanfare begins and the last at 0.5; by then
        // showBanner, due 0.1 after the fanfare, has made their container visible.
        TimeMan::callAfter(closure(this, burst), 0.3 + 0.05 * i);
    }
    SoundEffects::play("challengeMet");
    // The check is switched on here but stays unseen until showBanner shows its parent.
    _successCheck->visible = true;
    _successCheck->setScale(5);
    GenericEaser::scaleTo(_successCheck, 1, 1, 0.3, GenericEaser::BOUNCE);
    GenericEaser::ease(_successCheck, 0.2)->addProp("alpha", 0, 1);
    if (const Ref<GameBoard> board = GameRoot::currentBoard(); board && isOnStage())
        board->triggerChallengeComplete();
}

void ChallengeUI::showBanner() {
    _success->setY(0);
    _success->visible = true;
    GenericEaser::ease(_success, 0.2)->addProp("alpha", 0, 1);
}

void ChallengeUI::showClearAllCards() {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // Where the 52-card rules apply and the setting waives clearing the cards, the panel stays as
    // it is, banner included.
    if (board && board->shouldUse52CardDeckRules() && GameSettings::Setting52Card_ClearAllCardsNotRequired)
        return;
    GenericEaser::translateTo(this, x(), y() - RAISE_HEIGHT, RAISE_TIME, GenericEaser::ACCEL);
    // The resting height is passed along because the panel stands 200 higher when the callback
    // runs. The delay of 0.3 + 0.2 = 0.5 seconds lets the lift finish first.
    TimeMan::callAfter(closure(this, [this, restY = y()] { returnAsReminder(restY); }), RAISE_TIME + 0.2);
}

void ChallengeUI::returnAsReminder(double restY) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // Without a board, or once the game is over, the panel stays up where it was moved and no
    // reminder appears.
    if (!board || board->GameOver)
        return;
    remove(_successCheck);
    _successText->setText(L("CLEAR_ALL_CARDS"));
    // Dropped before display runs, so the rebuilt panel has no shade and clicks on it have no
    // effect.
    _shade = nullptr;
    removeChildren();
    createElements(true);
    display();
    GenericEaser::translateTo(this, x(), restY, RAISE_TIME, GenericEaser::BOUNCE);
}

} // namespace game_lib
