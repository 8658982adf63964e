/*
 * Runs the two share popups, which differ in content and in the share type they pass to the root.
 * Each init1 attaches the buttons and fills the popup; the share button calls shareAll on the
 * root, and closing detaches the buttons and takes the popup off the display list. The picture
 * popup reads the root's captureBMP, so that must be set first.
 */
#include "shell/SharePopups.h"

#include "game_lib/locale/LocalizedStrings.h"
#include "runtime/display/BitmapObject.h"
#include "shell/Main_Root.h"
#include "shell/ShellWidgets.h"

namespace shell {

namespace {

// These values must agree with shareKind in the root, where 2 falls through to the event reward
// and 3 equals SHARE_PICTURE.
constexpr int EVENT_SHARE = 2;
constexpr int SCREENSHOT_SHARE = 3;
constexpr Point PICTURE_PLACE{209, 108};
constexpr double PICTURE_WIDTH = 600;
constexpr double FRAME_MARGIN = 3;
constexpr double BUTTON_GAP = 15;
constexpr Rectangle BACKDROP{168, 71, 691, 630};

void fit(DisplayObject& object, const Rectangle& area) {
    object.setWidth(area.width);
    object.setHeight(area.height);
    object.setPosition(area.x, area.y);
}

} // namespace

void SharePopup::attachButtons() {
    onTap(*this, "shareok", method(this, &SharePopup::share));
    onTap(*this, "closeok", method(this, &SharePopup::close));
}

void SharePopup::share() {
    Main_Root::me->shareAll(shareType);
}

// Undoes attachButtons, because the same popup object is kept and init1 attaches the listeners
// again at its next showing.
void SharePopup::close() {
    offTap(*this, "shareok", method(this, &SharePopup::share));
    offTap(*this, "closeok", method(this, &SharePopup::close));
    removeFromParent();
}

share_mygame::share_mygame() : SharePopup("share_mygame", EVENT_SHARE) {}

void share_mygame::init1() {
    attachButtons();
    const bool korean = LocalizedStrings::Locale == "ko-KR";
    setCaption(*this, "txt1", korean ? "이벤트" : "Event");
    setCaption(*this, "txt2",
               korean ? "공유를 완료하면\n800 코인을 드려요.\n메리 크리스마스!"
                      : "When shared ok,\nyou can got 800 coins.\nMerry Christmas! ");
}

share_pic::share_pic() : SharePopup("share_pic", SCREENSHOT_SHARE), imga(make<BitmapObject>(nullptr, true)) {
    addChild(imga);
}

void share_pic::init1() {
    attachButtons();
    set_img();
}

void share_pic::set_img() {
    const Ref<Bitmap>& screenshot = Main_Root::me->captureBMP;
    // With no usable picture the popup keeps the image and layout it had.
    if (!screenshot || screenshot->disposed())
        return;
    imga->setBitmap(screenshot);
    // The width is fixed at 600 and the height keeps the proportions. A 1200 by 900 picture is
    // scaled by 2 to a height of 450; the margin of 3 then makes bg 606 by 456 at (206, 105), and
    // the button goes to y = 561 + 15 = 576.
    Rectangle area{PICTURE_PLACE.x, PICTURE_PLACE.y, PICTURE_WIDTH,
                   std::trunc(screenshot->height() / (screenshot->width() / PICTURE_WIDTH))};
    fit(*imga, area);
    area.inflate(FRAME_MARGIN, FRAME_MARGIN);
    fit(*get("bg"), area);
    fit(*get("bg2"), BACKDROP);
    get("shareok")->setY(area.bottom() + BUTTON_GAP);
}

} // namespace shell
