#include "game_lib/ui/StretchableButton.h"

#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/tournament/TournamentEvent.h"
#include "game_lib/ui/ButtonUtils.h"
#include "game_lib/ui/new_dialogs/ClipTools.h"
#include "runtime/text/TextField.h"
#include "zqf/TimeMan.h"
#include "zqf/Util.h"
#include "zqf/easing/GenericEaser.h"

#include <algorithm>
#include <array>

namespace game_lib {

namespace {

constexpr const char* TEMPLATE = "link_short_btn";
constexpr int PLAIN_FRAME = 1;
constexpr int SOCKET_FRAME = 2;
constexpr int PRICE_FRAME = 4;

struct SocketKind {
    int frame;
    // How much farther left than the template has it, in socket widths.
    double shift;
};
constexpr SocketKind LIVES_SOCKET{1, 0.125};
constexpr SocketKind TICKETS_SOCKET{2, 0};
constexpr SocketKind ABANDON_SOCKET{3, -0.3};
constexpr double SOCKET_PIVOT_SHIFT = 10;

constexpr double FONT_STEP = 3;
constexpr double MIN_FONT_SIZE = 8;
// The label sits this much above the middle; beside a socket it rises further, by so much per unit of horizontal scale.
constexpr double LABEL_RISE = 2.5;
constexpr double SOCKET_LABEL_RISE = 10 / 1.33;
constexpr double COIN_RISE = 3;
// Room round the label for its outline, and between it and the button's round ends.
constexpr double LABEL_PADDING = 6;
constexpr double END_MARGIN = 0.24; // of the height
constexpr double MIN_LABEL_FIT = 0.1;

constexpr double MIN_JUMP_DELAY = 2;
constexpr double MAX_JUMP_DELAY = 4;

// Each language's lettering, and where it stands, in points per unit of horizontal scale.
struct LabelFont {
    std::string_view locale;
    const char* font;
    double dx, dy;
};
constexpr std::array LABEL_FONTS{
    LabelFont{"ko-KR", "HY헤드라인B", -40 / 1.33, -139 / 1.33},
    LabelFont{"zh-CN", "方正琥珀简体", -40 / 1.33, -139 / 1.33},
    LabelFont{"ja-JP", "TT-JTC江戸文字「風雲」P", -50 / 1.4, -150 / 1.4},
    LabelFont{"", "Berlin Sans FB Bold", -40 / 1.33, -145 / 1.33},
};

const LabelFont& labelFont() {
    const auto found = std::ranges::find(LABEL_FONTS, LocalizedStrings::Locale, &LabelFont::locale);
    return found != LABEL_FONTS.end() ? *found : LABEL_FONTS.back();
}

// The template's own lettering stands where the last font's does, so each language moves by its difference from it.
Point labelOffset(double scaleX) {
    const LabelFont& font = labelFont();
    return Point{font.dx - LABEL_FONTS.back().dx, font.dy - LABEL_FONTS.back().dy} * scaleX;
}

// The size is that at which the template's sample text fits, whatever the label. The box is trimmed to the text,
// which stays centred where the field's would be.
void writeLabel(TextField& field, const std::string& text) {
    TextFormat format = field.defaultTextFormat();
    while ((field.textWidth() > field.width() || field.textHeight() > field.height()) &&
           *format.size - FONT_STEP >= MIN_FONT_SIZE) {
        *format.size -= FONT_STEP;
        field.setTextFormat(format);
    }
    format.font = labelFont().font;
    format.align = TextAlign::Center;
    field.setEmbedFonts(false);
    field.setDefaultTextFormat(format);
    field.setText(text);
    field.setBoxSize(field.textWidth() + 2 * LABEL_PADDING, field.textHeight() + 2 * TextField::GUTTER);
}

Ref<QuelImage> imageOf(const Ref<DisplayObject>& object) {
    object->setPosition(0, 0);
    return make<QuelImage>(clips::rasterise(object));
}

void centreAt(QuelImage& image, const Rectangle& bounds, Point at) {
    image.setOffset(bounds.center().x, bounds.center().y);
    image.setPosition(at);
}

} // namespace

// The pictures of a button, cut out of its own copy of the template and placed in the button's space.
struct StretchableButton::Art {
    Art(const NewDialogElementInfo& slot, std::string_view labelText, const StretchableButtonOptions& options);

    void cutOutSocket(Clip& copy, double naturalWidth, const StretchableButtonOptions& options);
    void placeLabel(const Ref<TextField>& field, const Ref<Clip>& coinArt, double scaleX, bool besideSocket);

    std::string text;
    Point origin;
    Point size;
    Point target;
    double overhang = 0;
    // Where the room for the label begins.
    double faceLeft = 0;
    Ref<QuelImage> background, label, coin, socket, filledSocket;
};

StretchableButton::Art::Art(const NewDialogElementInfo& slot, std::string_view labelText,
                            const StretchableButtonOptions& options)
    : text(LocalizedStrings::toUpperCase(labelText)), origin(slot.position()) {
    const Ref<Clip> copy = clips::createStopped(TEMPLATE);
    const double naturalWidth = copy->width();
    target = copy->getBounds().center();
    copy->setScaleX(slot.scale().x);
    copy->setScaleY(slot.scale().y);
    const bool priced = options.tokenText && !options.hasSocket();
    copy->gotoAndStop(options.hasSocket() ? SOCKET_FRAME : priced ? PRICE_FRAME : PLAIN_FRAME);
    if (options.hasSocket())
        cutOutSocket(*copy, naturalWidth, options);

    const Ref<Clip> coinArt = priced ? copy->get("inst_tokenText") : nullptr;
    const Ref<TextField> field = (priced ? coinArt : copy)->get<TextField>("inst_text");
    field->removeFromParent();
    copy->removeChild(coinArt);
    if (!options.keepScrollArt)
        copy->removeChild(copy->find("inst_btnScroll"));

    size = {copy->width(), copy->height()};
    background = imageOf(copy);
    placeLabel(field, coinArt, copy->scaleX(), options.hasSocket());
}

void StretchableButton::Art::cutOutSocket(Clip& copy, double naturalWidth, const StretchableButtonOptions& options) {
    const Ref<Clip> drawn = copy.find<Clip>("inst_socket");
    if (!drawn)
        return;
    const Rectangle bounds = copy.getBounds();
    copy.setScaleX(copy.scaleX() * naturalWidth / bounds.width);
    target = drawn->boundsInParent().center();
    overhang = std::abs(bounds.x);
    drawn->removeFromParent();

    const int cost = options.livesCost > 0 ? options.livesCost : options.ticketsCost;
    const SocketKind kind = options.livesCost > 0 ? LIVES_SOCKET : cost > 0 ? TICKETS_SOCKET : ABANDON_SOCKET;
    drawn->gotoAndStop(kind.frame);
    if (auto* number = drawn->find<TextField>("inst_cost"))
        number->setText(cost > 0 ? std::to_string(cost) : "");
    const Point at{bounds.x < 0 ? bounds.x - drawn->width() * kind.shift : drawn->x(), drawn->y()};
    faceLeft = std::max(0.0, at.x + drawn->getBounds().right() * copy.scaleY());

    // The socket keeps its shape however the button is stretched; what fills it is stretched with the button.
    const auto iconOf = [&](const Ref<Clip>& art, Point scale, double rotation) {
        art->setScaleX(scale.x);
        art->setScaleY(scale.y);
        const auto icon = imageOf(art);
        icon->setPosition(at);
        icon->setRotation(rotation);
        return icon;
    };
    if (const Clip* drawnTarget = drawn->find<Clip>("inst_target")) {
        const Ref<Clip> filled = drawnTarget->newInstance();
        if (auto* ticket = filled->find<Clip>("inst_ticket"))
            ticket->gotoAndStop(TournamentEvent::getTicketArtFrame());
        filledSocket = iconOf(filled, {copy.scaleX(), copy.scaleY()}, drawnTarget->rotation());
        filledSocket->visible = false;
    }
    socket = iconOf(drawn, {copy.scaleY(), copy.scaleY()}, drawn->rotation());
}

// Coin and label stand side by side about the middle of the face; beside a socket, the label takes the middle of the
// room that the socket leaves, so that the socket never covers it. A label too wide for its field, or for the room
// on the face, shrinks with its coin rather than being cut off.
void StretchableButton::Art::placeLabel(const Ref<TextField>& field, const Ref<Clip>& coinArt, double scaleX,
                                        bool besideSocket) {
    const double fieldWidth = field->width();
    writeLabel(*field, text);
    const Rectangle labelBounds = field->getBounds();
    const Rectangle coinBounds = coinArt ? coinArt->getBounds() : Rectangle{};
    const double left = std::max(faceLeft - LABEL_PADDING, size.y * END_MARGIN);
    const double right = size.x - size.y * END_MARGIN;
    const double rise = LABEL_RISE + (besideSocket ? SOCKET_LABEL_RISE * scaleX : 0);
    const Point middle = Point{besideSocket ? (left + right) / 2 : size.x / 2, size.y / 2 - rise} + labelOffset(scaleX);
    const double room = 2 * std::min(middle.x - left, right - middle.x);
    const double fit = std::clamp(std::min({room / (labelBounds.width + coinBounds.width),
                                            fieldWidth / field->textWidth(), size.y * 0.8 / labelBounds.height}),
                                  MIN_LABEL_FIT, 1.0);

    label = imageOf(field);
    label->setScale(fit);
    centreAt(*label, labelBounds, middle + Point{coinBounds.width * fit / 2, 0});
    if (!coinArt)
        return;
    coin = imageOf(coinArt);
    coin->setScale(fit);
    // The coin moves along with its language's lettering, which would otherwise slide under it.
    centreAt(*coin, coinBounds, {middle.x - field->textWidth() * fit / 2, size.y / 2 - COIN_RISE});
}

StretchableButton::StretchableButton(const NewDialogElementInfo& slot, std::string_view label, Listener onClick,
                                     const StretchableButtonOptions& options)
    : StretchableButton(Art(slot, label, options), std::move(onClick), options) {}

StretchableButton::StretchableButton(const Art& art, Listener onClick, const StretchableButtonOptions& options)
    : ButtonBase(art.background, std::move(onClick), {.clickOnRelease = options.clickOnRelease}), text_(art.text),
      _target(art.target), _socketIconUnfilled(art.socket), _socketIconFilled(art.filledSocket) {
    const Point middle = art.size * 0.5;
    setPosition(art.origin + middle);
    setOffset(middle.x - (options.hasSocket() ? art.overhang + SOCKET_PIVOT_SHIFT : 0), middle.y);
    for (const Ref<QuelImage>& image : {art.background, art.label, art.coin, art.socket, art.filledSocket})
        if (image)
            _texturesToDispose.push_back(addChild(image)->texture());
    if (options.jump)
        scheduleJump();
}

std::string StretchableButton::getRandomButtonString() {
    return L("BUTTON_TEXT_RANDOM_VARIANT_1");
}

void StretchableButton::setSocketFilled(bool filled) {
    if (_socketIconUnfilled)
        _socketIconUnfilled->visible = !filled;
    if (_socketIconFilled)
        _socketIconFilled->visible = filled;
}

void StretchableButton::setStartLocation() {
    startX = x();
    startY = y();
}

void StretchableButton::scheduleJump() {
    TimeMan::callAfter(method(this, &StretchableButton::jumpButton), Util::randRange(MIN_JUMP_DELAY, MAX_JUMP_DELAY), 1,
                       true);
}

void StretchableButton::jumpButton() {
    TimeMan::cancelCall(method(this, &StretchableButton::jumpButton), true);
    if (animatingJiggle)
        return;
    animatingJiggle = true;
    restY = y();
    const int kind = Util::randRangeInt(ButtonUtils::DOUBLE_HOP, ButtonUtils::QUICK_HOP);
    jumpAnimationEasers = ButtonUtils::jumpButton(this, kind, method(this, &StretchableButton::onJumpDone), false);
}

void StretchableButton::onJumpDone() {
    animatingJiggle = false;
    if (std::optional<MouseEvent> held = std::exchange(pendingEvent, std::nullopt))
        ButtonBase::onClickButtonUp(*held);
    else
        scheduleJump();
}

void StretchableButton::stopJump() {
    TimeMan::cancelCall(method(this, &StretchableButton::jumpButton), true);
    for (const Ref<GenericEaser>& tween : std::exchange(jumpAnimationEasers, {}))
        tween->terminate();
    pendingEvent.reset();
    if (std::exchange(animatingJiggle, false))
        setY(restY);
}

void StretchableButton::onClickButtonUp(MouseEvent& event) {
    if (animatingJiggle)
        pendingEvent = event;
    else
        ButtonBase::onClickButtonUp(event);
}

void StretchableButton::enable(bool jump) {
    ButtonBase::enable();
    if (jump)
        jumpButton();
}

void StretchableButton::disable() {
    ButtonBase::disable();
    stopJump();
}

void StretchableButton::cleanup() {
    stopJump();
    for (const Ref<QuelTexture>& texture : std::exchange(_texturesToDispose, {}))
        texture->Atlas->dispose();
    ButtonBase::cleanup();
}

} // namespace game_lib
