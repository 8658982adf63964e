/*
 * Cuts a template clip into separate images for the bar, its overlays, frame, icons and badges,
 * and animates them as the score grows. The constructor picks the template frame and icon kind,
 * create builds the pieces, and display adds them from back to front. setScore then fills the bar
 * segment by segment and hands newly reached icons to displayIcon. Icons fly in one at a time:
 * displayIcon starts or queues a flight, and placedIcon lands it and starts the next. Badges
 * follow a separate path, in which setBonus starts or stops a pulse that renews itself.
 */
#include "game_lib/hud/HudStarMeter.h"

#include "game_lib/assets/Particles.h"
#include "game_lib/assets/PlacardImages.h"
#include "game_lib/audio/SoundEffects.h"
#include "game_lib/board/GameBoard.h"
#include "game_lib/collections/Collections.h"
#include "game_lib/effects/Shake.h"
#include "game_lib/hud/Burst.h"
#include "game_lib/map/LevelDescriptor.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "quelmar/QuelTextRendered.h"
#include "quelmar/QuelTexture.h"
#include "quelmar/QuelUtils.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "vux/messages/GameData.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"
#include "zqf/res/ResLoader.h"

#include <algorithm>
#include <cmath>

namespace game_lib {

namespace {

constexpr const char* SCORE = "inst_score";
constexpr const char* BAR = "inst_score_progress";
constexpr const char* END_CAP = "inst_score_endcap";
constexpr const char* BACKBOARD = "inst_backboard";
constexpr const char* FRAME = "inst_frame";

// In the order of HudStarMeter::Bar.
constexpr const char* BAR_PATHS[] = {BAR, "inst_score_progress.inst_goldOverlay",
                                     "inst_score_progress.inst_flawless_overlay",
                                     "inst_score_progress.inst_fire_overlay", "inst_score_progress.inst_fever_overlay"};

struct BadgeArt {
    const char* instance;
    const char* text;
};
// Indexed by HudStarMeter::Badge, whose order differs from that of Bar: fire comes before flawless
// here but after it among the bars.
constexpr BadgeArt BADGES[] = {{"inst_fireMult", "2x"}, {"inst_flawlessMult", "2x"}, {"inst_feverMult", "5x"}};

struct Inset {
    uint32_t color;
    double drop;
};
// Drawn in this order, so the second silhouette covers the first except for a strip 2 units high
// along its upper edge.
constexpr Inset INSETS[] = {{0x003333, 0}, {0x006666, 2}};

constexpr double FLYING_SCALE = 3;
// The width of a flying custom icon whatever the size of its bitmap: one 100 wide is scaled by
// 1.5.
constexpr double FLYING_CUSTOM_WIDTH = 150;
constexpr Point BURST_OFFSET{18, 18};
constexpr double SHAKE_DELAY = 0.05;
constexpr double PULSE_LEG_TIME = 1;

// The last part of a dotted path.
std::string instanceName(std::string_view path) {
    const size_t dot = path.rfind('.');
    return std::string(dot == std::string_view::npos ? path : path.substr(dot + 1));
}

// The result may arrive after the caller has returned, so the pointer must outlive the load;
// loadCustomStars passes static members. A result that is not a bitmap leaves the icon as it was.
void loadIcon(const std::string& path, Ref<Bitmap>* icon) {
    ResLoader::getResource(path, ResLoader::BITMAP, closure([icon](const Value& image) {
                               if (const auto bitmap = image.toObject().as<Bitmap>())
                                   *icon = bitmap;
                           }));
}

} // namespace

HudStarMeter::HudStarMeter(const Ref<LevelDescriptor>& level) : _level(level) {
    // Without stars the frame stays FRAME_NONE, and showsProgress then leaves out the bar and the
    // icons.
    if (!level || !level->hasStars())
        return;
    customIcon = getCustomStarIcon();
    // A custom icon also keeps FRAME_NONE and the medal prefix, but showsProgress stays true
    // because of the icon itself.
    if (customIcon)
        return;
    _mcFrame = level->isTournament() ? FRAME_MEDAL : FRAME_STAR;
    if (_mcFrame == FRAME_STAR)
        _iconPrefix = "inst_star";
}

HudStarMeter::~HudStarMeter() = default;

void HudStarMeter::loadCustomStars(const Ref<msg::GetCustomStarsReply>& reply) {
    if (!reply)
        return;
    if (!reply->hasPathIconTournament() && !reply->hasPathIconProgression()) {
        trace("Received invalid data for custom star display");
        return;
    }
    // Both kinds are cleared first, so a kind without a path in this reply falls back to the
    // template's own art. Meters already built hold their own reference and keep their picture.
    _loadedIconTournament = _loadedIconProgression = nullptr;
    if (reply->hasPathIconTournament())
        loadIcon(reply->pathIconTournament(), &_loadedIconTournament);
    if (reply->hasPathIconProgression())
        loadIcon(reply->pathIconProgression(), &_loadedIconProgression);
}

Ref<Bitmap> HudStarMeter::getCustomStarIcon() const {
    return _level && _level->isTournament() ? _loadedIconTournament : _loadedIconProgression;
}

void HudStarMeter::create() {
    storeTransforms(freshTemplate(), FRAME_STAR);
    if (_mcFrame != FRAME_STAR)
        storeTransforms(freshTemplate(), _mcFrame);
    // Slots are numbered from 1 without gaps, as the count ends at the first number that is
    // absent. It must be known before createLayer, which hides the slots and draws the insets by
    // it.
    while (getTransformFromProperty(slotName(_iconNum)))
        ++_iconNum;

    const Ref<Clip> art = freshTemplate();
    if (auto* field = dynamic_cast<TextField*>(getElement(art, SCORE))) {
        _score = QuelTextRendered::fromTextField(field);
        // A touch on the number goes no further.
        _score->interactive = true;
    }
    for (int bar = 0; bar < BAR_COUNT; ++bar) {
        // Overlays are placed by the transform of the bar itself, so all five images share one
        // origin and setScore can scale them alike.
        _progressBars[bar] = cut(BAR_PATHS[bar], BAR);
        if (_progressBars[bar])
            _progressBars[bar]->name = instanceName(BAR_PATHS[bar]);
        // The overlays are made transparent rather than left out, so they keep following the fill
        // and can be switched on at any moment.
        showBar(static_cast<Bar>(bar), bar == BASIC_BAR);
    }
    _progressEnd = cut(END_CAP, END_CAP);
    _back = createLayer(BACKBOARD, FRAME, false);
    _fore = createLayer(FRAME, BACKBOARD, usingCustomStars());
    createBadges();

    const Rectangle bar = barArea();
    for (int i = 0; showsProgress() && i < std::min(_iconNum, LevelDescriptor::NUM_STARS_PER_LEVEL); ++i) {
        _icons.push_back(createIcon(i));
        _icons[i]->visible = false;
        // With a bar at x 100 and 200 wide, an icon at x 200 gets the target 0.5. An icon beyond
        // either end is clamped to that end. With an empty bar there are no targets, and setScore
        // then changes only the number.
        if (!bar.isEmpty())
            _targets.push_back(std::clamp((_icons[i]->x() - bar.x) / bar.width, 0.0, 1.0));
    }
}

void HudStarMeter::display() {
    add(_back);
    if (showsProgress()) {
        for (const Ref<QuelImage>& bar : _progressBars)
            add(bar);
        add(_progressEnd);
    }
    add(_fore);
    add(_score);
    for (const Bonus& bonus : _bonus)
        add(bonus.container);
    // Brings the bar and its end cap to the empty position, since the images are built at full
    // length.
    setScore(0);
}

void HudStarMeter::destroy() {
    // Switching the badges off first terminates their running pulses before the children go.
    setBonus(false, false, false);
    removeChildren();
}

Ref<Clip> HudStarMeter::freshTemplate() const {
    return createMc("link_ingame_HUD_score", _mcFrame);
}

// Takes one part out of a new copy of the template, so changes made to the copy do not reach other
// pieces. Gives null when the frame lacks the part; the callers check for that or put an empty
// image in its place.
Ref<QuelImage> HudStarMeter::cut(std::string_view path, std::string_view placedAt) const {
    const Ref<Clip> art = freshTemplate();
    const Ref<DisplayObject> piece = getElement(art, path);
    if (!piece)
        return nullptr;
    piece->setVisible(true);
    const auto image = make<QuelImage>(clips::rasterise(piece));
    setPositionFromInfo(getTransformFromProperty(placedAt), image);
    return image;
}

// Rasterises the template with the separately drawn parts hidden. Whatever is not hidden here is
// baked into the layer, so a new part that moves or toggles must be hidden here too. The layer is
// placed by the transform of the part named own.
Ref<QuelImage> HudStarMeter::createLayer(std::string_view own, std::string_view other, bool withInsets) const {
    const Ref<Clip> layer = freshTemplate();
    for (const std::string_view part : std::initializer_list<std::string_view>{SCORE, BAR, END_CAP, other})
        hideElement(layer, part);
    for (const BadgeArt& badge : BADGES)
        hideElement(layer, badge.instance);
    for (int i = 0; i < _iconNum; ++i)
        hideElement(layer, slotName(i));
    if (!showsProgress())
        hideElement(layer, "inst_miscFrame");
    if (withInsets)
        drawInsets(*layer);
    const auto image = make<QuelImage>(clips::rasterise(layer));
    setPositionFromInfo(getTransformFromProperty(own), image);
    return image;
}

// Needs customIcon, which holds because create asks for insets only when custom stars are in use.
// The slot transforms exist because the loop stays below _iconNum.
void HudStarMeter::drawInsets(Clip& layer) const {
    for (int i = 0; i < std::min(_iconNum, LevelDescriptor::NUM_STARS_PER_LEVEL); ++i) {
        const Rectangle slot = getTransformFromProperty(slotName(i))->bounds;
        for (const Inset& inset : INSETS) {
            const auto silhouette = make<BitmapObject>(customIcon, true);
            ColorTransform fill;
            fill.setColor(inset.color);
            silhouette->setColorTransform(fill);
            silhouette->setScale(slot.width / customIcon->width());
            // Centred across the slot with a quarter of the height above its origin. createIcon
            // sets the same proportions as its offset, and the two must agree for an icon to land
            // on its inset.
            silhouette->setPosition(slot.x - silhouette->width() / 2, slot.y - silhouette->height() / 4 + inset.drop);
            layer.addChild(silhouette);
        }
    }
}

Ref<QuelImage> HudStarMeter::createIcon(int index) const {
    const std::string slot = slotName(index);
    if (!usingCustomStars()) {
        const Ref<QuelImage> icon = cut(slot, slot);
        return icon ? icon : make<QuelImage>();
    }
    const auto icon = make<QuelImage>(clips::rasterise(make<BitmapObject>(customIcon, true)));
    setSizeFromInfo(getTransformFromProperty(slot), icon);
    icon->setOffset(icon->texture()->Width() / 2, icon->texture()->Height() / 4);
    return icon;
}

Ref<QuelImage> HudStarMeter::createFlyingIcon(const QuelImage& icon) const {
    if (usingCustomStars()) {
        // Custom art is drawn anew from the bitmap at flying size instead of enlarging the small
        // icon.
        const auto picture = make<BitmapObject>(customIcon, true);
        picture->setScale(FLYING_CUSTOM_WIDTH / customIcon->width());
        const auto flying = make<QuelImage>(clips::rasterise(picture));
        flying->setOffset(icon.texture()->Width() / 4, icon.texture()->Height() / 4);
        return flying;
    }
    const Ref<Clip> art = freshTemplate();
    // The art of the first slot serves for every star, enlarged three times.
    const Ref<DisplayObject> slot = getElement(art, slotName(0));
    if (!slot)
        return make<QuelImage>();
    slot->setScale(slot->scaleX() * FLYING_SCALE);
    return make<QuelImage>(clips::rasterise(slot));
}

// Each badge becomes a container with two images, one for each of the clip's first two frames.
// pulseBadge fades the upper one over the lower. If the template lacks the badge, its container
// stays empty but still exists, so showBadge and getBonusPosition can use it.
void HudStarMeter::createBadges() {
    for (int i = 0; i < BONUSNUM; ++i) {
        const BadgeArt& art = BADGES[i];
        const auto holder = _bonus[i].container = make<QuelElementContainer>();
        holder->name = art.instance;
        holder->visible = false;
        setPositionFromInfo(getTransformFromProperty(art.instance), holder);
        for (const int look : {1, 2}) {
            const Ref<Clip> sheet = freshTemplate();
            const Ref<Clip> badge = dynamic_cast<Clip*>(getElement(sheet, art.instance));
            if (!badge)
                break;
            badge->gotoAndStop(look);
            Util::setText(badge->get<TextField>(art.instance), art.text, false);
            holder->addImage(clips::rasterise(badge));
        }
    }
}

Rectangle HudStarMeter::barArea() const {
    const Ref<QuelImage>& bar = _progressBars[BASIC_BAR];
    if (!bar)
        return {};
    // Measured on the texture, so the horizontal scale that setScore gives the bar does not enter
    // into the result.
    Rectangle area = bar->texture()->getBounds();
    area.offset(bar->x(), bar->y());
    return area;
}

// Each icon closes one segment of the bar, and the score fills the segments in turn. With
// thresholds 1000, 2000, 3000 and targets 0.4, 0.7, 0.9, a score of 1500 fills the first segment
// and half of the second, 0.4 + 0.5 * 0.3 = 0.55, and shows one icon. A score of 3500 overruns the
// last segment by half and gives 0.7 + 1.5 * 0.2 = 1.
void HudStarMeter::setScore(int score) {
    if (_score)
        _score->setText(Util::numberFormat(score));
    if (_targets.empty() || !_level)
        return;

    const LevelDescriptor::StarScores& thresholds = _level->starCriteria();
    double fill = 0;
    for (size_t i = 0; i < _targets.size(); ++i) {
        const double from = i > 0 ? thresholds[i - 1] : 0;
        const double span = thresholds[i] - from;
        // Two equal thresholds leave no span to divide by, so the segment is then either full or
        // empty.
        double part = span > 0 ? std::max(0.0, (score - from) / span) : (score >= thresholds[i] ? 1 : 0);
        // Only the last segment runs on past its icon.
        if (i + 1 < _targets.size())
            part = std::min(1.0, part);
        fill += part * (_targets[i] - (i > 0 ? _targets[i - 1] : 0));
        // An unfilled segment ends the walk, so icons are earned strictly in order.
        if (part < 1)
            break;
        displayIcon(static_cast<int>(i));
    }

    fill = std::min(1.0, fill);
    for (const Ref<QuelImage>& bar : _progressBars)
        if (bar)
            bar->setScaleX(fill);
    if (_progressEnd)
        _progressEnd->setX(barArea().x + barArea().width * fill);
    // Compares with the icons actually built. Neither the gold overlay nor an icon is taken back
    // if a later score is lower; only the bar shrinks.
    if (getEarned() == std::ssize(_icons))
        showBar(GOLD_BAR, true);
}

int HudStarMeter::getEarned() const {
    return static_cast<int>(std::ranges::count_if(_icons, [](const Ref<QuelImage>& icon) { return icon->visible; }));
}

double HudStarMeter::getWidth() const {
    return _fore->texture()->Width();
}

double HudStarMeter::getFill() const {
    // A target exists only if barArea found the basic bar, so the pointer is valid whenever the
    // list is not empty.
    return _targets.empty() ? 0 : _progressBars[BASIC_BAR]->scaleX();
}

void HudStarMeter::showBar(Bar bar, bool on) {
    if (_progressBars[bar])
        _progressBars[bar]->alpha = on ? 1 : 0;
}

void HudStarMeter::displayIcon(int index) {
    const Ref<QuelImage>& icon = _icons[index];
    if (icon->visible)
        return;
    // Visible but transparent means earned and not yet landed: getEarned counts it from now on,
    // and placedIcon makes it opaque.
    icon->visible = true;
    icon->alpha = 0;
    addChild(icon);
    // When one score passes three thresholds at once, the first icon flies and the other two wait
    // in the queue.
    if (std::exchange(_animating, true))
        _queued.push_back(index);
    else
        animateIcon(index, method(this, &HudStarMeter::placedIcon));
}

void HudStarMeter::animateIcon(int index, Completion<int> onLanded) {
    const Ref<GameBoard> board = GameRoot::currentBoard();
    // Without a board to fly over, the icon counts as landed at once, and onLanded runs before
    // this method returns.
    if (!board || !board->StageEffects)
        return onLanded(index);

    const int star = index + 1;
    Collections::giveCollectionItemForStar(star);
    const QuelImage& icon = *_icons.at(index);
    // The flight takes place in the board's effects layer, so the icon's position goes through
    // global space into that layer's coordinates.
    const Point landing = board->StageEffects->globalToLocal(localToGlobal(icon.position()));
    const Ref<QuelElementContainer> placard = _level->isTournament() ? nullptr : PlacardImages::getStarPlacard(star);
    SoundEffects::play(SoundEffects::starKey(star));
    PlacardImages::runStarPlacardAnimation(placard, createFlyingIcon(icon), landing.x, landing.y,
                                           closure([onLanded, index] { onLanded(index); }));
}

void HudStarMeter::placedIcon(int index) {
    QuelImage& icon = *_icons[index];
    addBurst(*this, Particles::LargeBurstConfig, icon.position() + BURST_OFFSET);
    addBurst(*this, Particles::LargeBurstConfig, icon.position() - BURST_OFFSET);
    icon.alpha = 1;
    TimeMan::callAfter(closure(this, [this] { Shake::shake(this, Util::randNumber(PI), 8, 0.2); }), SHAKE_DELAY);
    SoundEffects::play("scoreUIGetStar" + std::to_string(index + 1));

    _animating = !_queued.empty();
    if (_animating) {
        const int next = _queued.front();
        // Taken off before the next flight starts, because animateIcon may land at once and come
        // back here, where it would otherwise meet the same index again.
        _queued.pop_front();
        animateIcon(next, method(this, &HudStarMeter::placedIcon));
    }
}

void HudStarMeter::setBonus(bool fire, bool flawless, bool fever) {
    showBadge(FIRE, fire);
    showBadge(FLAWLESS, flawless);
    showBadge(FEVER, fever);
}

Point HudStarMeter::getBonusPosition(int index) const {
    // An index out of range gives the position of the fire badge.
    return localToGlobal(_bonus[index >= 0 && index < BONUSNUM ? index : FIRE].container->position());
}

void HudStarMeter::showBadge(Badge badge, bool on) {
    Bonus& bonus = _bonus[badge];
    // Repeating the current state does nothing, so a running pulse is not restarted by each call.
    if (std::exchange(bonus.container->visible, on) == on)
        return;
    if (on)
        pulseBadge(badge);
    else if (bonus.easer)
        bonus.easer->terminate();
}

// Runs one leg of the pulse and calls itself again when the leg ends. The chain stops when the
// meter is off the stage or the badge has no second image.
void HudStarMeter::pulseBadge(Badge badge) {
    Bonus& bonus = _bonus[badge];
    if (bonus.container->numChildren() < 2 || !isOnStage())
        return;
    const Ref<QuelElement> highlight = bonus.container->getChildAt(1);
    // Rounded, so that a pulse cut short half way still swings fully when it is shown again.
    const double goal = 1 - std::round(highlight->alpha);
    bonus.easer = GenericEaser::ease(highlight, PULSE_LEG_TIME, GenericEaser::SINE,
                                     closure(this, [this, badge] { pulseBadge(badge); }))
                      ->addProp("alpha", highlight->alpha, goal);
}

} // namespace game_lib
