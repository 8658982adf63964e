/*
 * Finds, loads, crops and shows a person's picture. setProfilePic() settles the address, and
 * loadProfilePicture() fetches it from the web or, for a computer friend, from the game's data.
 * Both outcomes end in answerWaiting(), which runs the callbacks that getProfilePic() queued while
 * there was no bitmap. Views are made from ProfileBitmap alone, so a cached copy found after a
 * failed load serves as well as a fresh picture.
 */
#include "game_lib/friends/FriendData.h"

#include "game_lib/assets/GameAssets.h"
#include "game_lib/settings/GameSettings.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapObject.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/storage/Files.h"
#include "zqf/res/ResLoader.h"

#include <cctype>

namespace game_lib {

namespace {

constexpr int FRAME_BORDER = 6;
constexpr Point PLACE_IN_FRAME{2, 2};

// A file that can't be loaded gives null instead of an error, so the caller can treat it as a
// failed picture. The name "Vediz" leads to textures/friends/Vediz.png.
Ref<Bitmap> loadPortrait(const std::string& name) {
    try {
        return Bitmap::load(files::dataPath("textures/friends/" + urlEncode(name) + ".png"));
    } catch (const Error&) {
        return nullptr;
    }
}

Ref<Bitmap> centredSquare(const Bitmap& picture) {
    const int side = std::min(picture.width(), picture.height());
    // The crop is taken from the middle: a 100 by 60 picture gives side 60, left 20 and top 0.
    const int left = (picture.width() - side) / 2;
    const int top = (picture.height() - side) / 2;
    const auto square = make<Bitmap>(side, side, picture.transparent());
    square->copyPixels(picture, {double(left), double(top), double(side), double(side)}, {});
    return square;
}

void replace(DisplayObject& placeholder, DisplayObject& view) {
    view.setPosition(placeholder.x(), placeholder.y());
    // The view goes in at the placeholder's index before the placeholder leaves, which keeps its
    // depth among the siblings. Without a parent only the position is carried over.
    if (DisplayObjectContainer* parent = placeholder.parent()) {
        parent->addChildAt(&view, parent->getChildIndex(&placeholder));
        placeholder.removeFromParent();
    }
}

} // namespace

void FriendData::setProfilePic(std::string address) {
    if (address.empty() && !FBUID.empty())
        address = GameSettings::FacebookGraphURL + FBUID + "/picture";
    const std::string& size =
        isSelf() ? GameSettings::FacebookProfilePicSize : GameSettings::FacebookFriendProfilePicSize;
    if (contains(address, "facebook.com") && !contains(address, "?") && !size.empty())
        address += "?type=" + size;
    // Compared only after the address is complete, size included. A contact that is updated with
    // the same picture thus keeps its loaded bitmap.
    if (address == ProfilePictureURL)
        return;
    ProfileBitmap = nullptr;
    ProfilePictureURL = std::move(address);
    if (GameSettings::PreloadProfilePic)
        loadProfilePicture();
}

void FriendData::loadProfilePicture() {
    if (ProfilePictureURL.starts_with("http")) {
        picLoad = PIC_LOAD_STARTED;
        ResLoader::getResource(ProfilePictureURL, ResLoader::BITMAP, closure(this, [this](const Value& loaded) {
                                   onPictureLoaded(loaded.toObject().as<Bitmap>());
                               }));
    } else if (npc) {
        const Ref<Bitmap> portrait = loadPortrait(ProfilePictureURL);
        onPictureLoaded(portrait ? portrait : ProfileBitmap);
    } else {
        // With the address cleared, hasProfilePic() turns false, and later requests are answered
        // without another load unless a cached copy supplies the bitmap.
        ProfilePictureURL.clear();
        onPictureFailed();
    }
}

void FriendData::onPictureLoaded(const Ref<Bitmap>& picture) {
    if (!picture)
        return onPictureFailed();
    picLoad = PIC_LOAD_COMPLETE;
    ProfileBitmap = picture;
    // makeView() scales by width alone, so a picture must be square to fill the requested size
    // both ways. The cropped copy is handed to ResLoader under the same address.
    if (picture->width() != picture->height()) {
        ProfileBitmap = centredSquare(*picture);
        ResLoader::cacheResource(ProfilePictureURL, Value::object(ProfileBitmap));
    }
    if (GameSettings::CacheProfilePic && isSelf())
        GameAssets::cacheAsset(cacheName(), ProfileBitmap);
    answerWaiting();
}

void FriendData::onPictureFailed() {
    picLoad = PIC_LOAD_FAILED;
    if (!GameSettings::CacheProfilePic)
        return answerWaiting();
    // The waiting callbacks are answered only once the cache has replied, with or without a copy.
    // picLoad stays at failed, but a copy is still shown, because makeView() looks only at the
    // bitmap.
    GameAssets::getBitmapAsset(cacheName(), closure(this, [this](const Ref<Bitmap>& copy) {
                                   if (copy)
                                       ProfileBitmap = copy;
                                   answerWaiting();
                               }));
}

// The id comes from outside, and must not be able to change the path.
std::string FriendData::cacheName() const {
    std::string name = RaveID.empty() ? "profilenull" : "profile";
    for (const unsigned char c : RaveID) {
        // Other bytes, the percent sign among them, become % and two hex digits, so "a/b" gives
        // "profilea%2Fb" and different ids keep different names.
        const bool plain = c < 0x80 && (std::isalnum(c) || c == '-' || c == '_');
        name += plain ? std::string(1, char(c)) : fmt::format("%{:02X}", c);
    }
    return name;
}

void FriendData::answerWaiting() {
    // The list is emptied before the first callback runs, so a callback may ask for another
    // picture without changing the list being walked, and none is answered twice.
    for (const Callback<>& answer : std::exchange(waitingForPicture, {}))
        answer();
}

Ref<DisplayObject> FriendData::makeView(int size) const {
    if (!ProfileBitmap)
        return nullptr;
    const auto view = make<BitmapObject>(ProfileBitmap, true);
    view->setScale(double(size) / ProfileBitmap->width());
    return view;
}

Ref<DisplayObject> FriendData::getProfilePic(int size, OnPicture onPicAvailable) {
    if (const Ref<DisplayObject> view = makeView(size)) {
        onPicAvailable(view);
        return view;
    }
    const auto placeholder = make<Sprite>();
    if (!hasProfilePic()) {
        onPicAvailable(nullptr);
        return placeholder;
    }
    // Queued before the load starts, because a local portrait is answered within
    // loadProfilePicture() itself.
    waitingForPicture.push_back(closure(this, [this, size, placeholder, onPicAvailable] {
        const Ref<DisplayObject> view = makeView(size);
        if (view)
            replace(*placeholder, *view);
        onPicAvailable(view);
    }));
    // Requests made during a web load join the queue and share its result; after a failure, a new
    // request tries again.
    if (picLoad != PIC_LOAD_STARTED)
        loadProfilePicture();
    return placeholder;
}

void FriendData::getFramedProfilePic(int size, OnPicture onPicAvailable) {
    const auto framed = make<Sprite>();
    const Ref<Clip> frame = ClipLibrary::create("link_AvatarOnMap");
    frame->setScale(size / frame->width());
    framed->addChild(frame);
    if (!hasProfilePic())
        return onPicAvailable(framed);
    getProfilePic(size - FRAME_BORDER, closure([framed, frame, onPicAvailable](const Ref<DisplayObject>& picture) {
                      if (picture) {
                          picture->setPosition(PLACE_IN_FRAME.x, PLACE_IN_FRAME.y);
                          // The picture becomes a child of the scaled frame, so the frame's scale
                          // is divided out. With a frame 100 wide and size 50, the frame's scale
                          // is 0.5; an 88-pixel picture meant to appear 44 wide goes from 0.5 to
                          // 1, and the frame halves it again.
                          picture->setScale(picture->scaleX() / frame->scaleX());
                          frame->addChildAt(picture, 1);
                      }
                      onPicAvailable(framed);
                  }));
}

} // namespace game_lib
