/*
 * Works out the sign-in state from RaveInterface and ZQIDInterface anew at each call. A social
 * profile counts when the service is supported and gives a non-empty id; a login needs, on top of
 * that, a player who is logged in and no guest. The name to show comes from the social account,
 * then the ZQID email, then the player's tag.
 */
#include "game_lib/login/LoginHelper.h"

#include "game_lib/locale/L.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/login/ZQIDInterface.h"
#include "game_lib/player/PlayerItems.h"
#include "game_lib/settings/GameSettings.h"
#include "zqf/console/Console.h"

namespace game_lib {

namespace {

bool hasSocialProfile() {
    return RaveInterface::isSupported() && !RaveInterface::getRaveID().value_or("").empty();
}

} // namespace

bool LoginHelper::isLoggedInWithRave() {
    // Both answers are fetched ahead of the profile check so that the log shows them even when the
    // result is false.
    const bool loggedIn = RaveInterface::isLoggedIn();
    const bool guest = RaveInterface::isGuest();
    Console::info(fmt::format("isLoggedInWithRave: {}, guest: {}", loggedIn, guest));
    return hasSocialProfile() && loggedIn && !guest;
}

bool LoginHelper::isLoggedInWithZQID() {
    return ZQIDInterface::isAuthed();
}

bool LoginHelper::isRaveGuest() {
    return hasSocialProfile() && RaveInterface::isGuest();
}

bool LoginHelper::isFacebookConnected() {
    return RaveInterface::isSupported() && RaveInterface::isFacebookConnected();
}

bool LoginHelper::isGplusConnected() {
    return RaveInterface::isSupported() && RaveInterface::isGooglePlusConnected();
}

bool LoginHelper::shouldShowLogin() {
    // The threshold itself does not count: with a threshold of 10, level 11 is the first to show
    // the login.
    return PlayerItems::getCurrentLevelID() > std::int64_t(GameSettings::ShowLoginLevelThreshold) && !isLoggedIn();
}

std::string LoginHelper::getLoginName() {
    if (isLoggedInWithRave()) {
        const std::string name = RaveInterface::getDisplayName().value_or("");
        return name.empty() ? "YOU" : name;
    }
    if (isLoggedInWithZQID()) {
        const std::string email = ZQIDInterface::Email.value_or("");
        // "sam@host" gives "sam". A text that begins with the sign stays whole, as the cut would
        // leave nothing, and one without the sign is kept too.
        return email.starts_with('@') ? email : email.substr(0, email.find('@'));
    }
    return PlayerItems::hasTambloTag() ? *PlayerItems::getTambloTag() : L("YOU");
}

std::optional<std::string> LoginHelper::getPictureURL() {
    return RaveInterface::isSupported() ? RaveInterface::getProfilePicURL() : std::nullopt;
}

} // namespace game_lib
