/*
 * Signs the player in to a ZQID account and keeps its name, e-mail and token in static fields and
 * in the secret store. One window can be open at a time, and `controls` marks it. The web page
 * reports through its address changes and the form through the service's reply; both lead to
 * acceptLogin on success, which fills the fields, stores them and calls finish. A failure or a
 * cancel goes to finish directly. init() has to run before a stored login is seen.
 */
#include "game_lib/login/ZQIDInterface.h"

#include "game_lib/login/ZQIDLoginForm.h"
#include "game_lib/root/GameRoot.h"
#include "game_lib/settings/GameSettings.h"
#include "game_lib/ui/Dimmer.h"
#include "runtime/net/UrlLoader.h"
#include "runtime/services/WebView.h"
#include "runtime/storage/SecretStore.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace game_lib {

namespace {

constexpr double CANCEL_STRIP_HEIGHT = 70;
constexpr double FORM_DARKNESS = 0.6;

// Ties each store key to its field. Loading, saving and removing all walk this table, so a field
// added here is covered by the three of them, but clear() resets the fields by name.
constexpr std::pair<const char*, std::optional<std::string>*> STORED_FIELDS[] = {
    {"zqidUserName", &ZQIDInterface::UserName},
    {"zqidEmail", &ZQIDInterface::Email},
    {"zqidAccessToken", &ZQIDInterface::AccessToken},
};

void removeStoredLogin() {
    for (const auto& [key, field] : STORED_FIELDS)
        SecretStore::remove(key);
}

// The scheme and the host. Empty for a relative address.
std::string originOf(std::string_view address) {
    const size_t separator = address.find("://");
    if (separator == std::string_view::npos)
        return {};
    // The search starts after the three characters of the separator, or its own slashes would end
    // the origin at once. Whatever stands before the path counts, so a port or a user name makes a
    // different origin.
    return asciiLower(address.substr(0, address.find_first_of("/?#", separator + 3)));
}

// The page navigates freely, and no other site may name the player's account.
bool isTrusted(std::string_view address) {
    const std::string origin = originOf(address);
    const std::string& host = ZQIDInterface::SignInHost;
    // An empty origin is refused first, since it would equal that of a login address that has no
    // scheme. The configured host counts only over https, and only when it is set.
    return !origin.empty() && (origin == originOf(GameSettings::ZQIDLoginURL()) ||
                               (!host.empty() && origin == originOf("https://" + host)));
}

// Undefined when there is no query, or a malformed one.
Value queryOf(std::string_view address) {
    const size_t mark = address.find('?');
    try {
        return mark == std::string_view::npos ? Value() : decodeVariables(address.substr(mark + 1));
    } catch (const Error&) {
        return {};
    }
}

std::optional<std::string> optionalText(const Value& value) {
    return value.isNil() ? std::nullopt : std::optional(value.toString());
}

} // namespace

void ZQIDInterface::init() {
    try {
        for (const auto& [key, field] : STORED_FIELDS) {
            // A key with nothing stored leaves the field at its default, so the token stays unset
            // and isAuthed() stays false.
            if (auto stored = SecretStore::get(key))
                *field = std::move(stored);
        }
    } catch (const Error& error) {
        // What was read before the failure stays.
        trace("error reading encrypted local store " + describe(error));
    }
}

void ZQIDInterface::clear() {
    AccessToken = Email = std::nullopt;
    UserName = "";
    removeStoredLogin();
}

bool ZQIDInterface::startZQIDLoginWebview(Completion<bool> onDone) {
    if (controls)
        return false;
    // Without a provider there is no page, and the cancel button is the way out.
    if (WebViewKit::provider) {
        // The page is sized in stage units and the strip in screen units, hence the scale: at a
        // scale of 2 the page leaves 140 free below it for the cancel button.
        const double height = GameRoot::StageHeight - CANCEL_STRIP_HEIGHT * GameRoot::Singleton->scaleY();
        webView = WebViewKit::provider->create({0, 0, GameRoot::StageWidth, height}, {});
        // Set before the load, so that the first change of address is not missed.
        webView->onLocationChange = &onLocationChange;
        webView->load(GameSettings::ZQIDLoginURL());
    }

    const auto cancel = ZQIDLoginForm::makeCancelButton([] {
        finish(false);
        clear();
    });
    cancel->setX((AppBase::ScreenWidth - ZQIDLoginForm::BUTTON_WIDTH) / 2);
    cancel->setY(AppBase::ScreenHeight - CANCEL_STRIP_HEIGHT);
    open(std::move(onDone), 1, cancel);
    return true;
}

bool ZQIDInterface::startZQIDLogin(Completion<bool> onDone) {
    if (controls)
        return false;
    const auto onAccepted = [](const Value& reply) {
        acceptLogin(reply["username"], reply["useremail"], reply["usertoken"]);
    };
    open(std::move(onDone), FORM_DARKNESS, make<ZQIDLoginForm>(SignInHost, onAccepted, [] { finish(false); }));
    return true;
}

void ZQIDInterface::open(Completion<bool> onDone, double darkness, const Ref<DisplayObject>& content) {
    onWindowDone = std::move(onDone);
    dimmer = Dimmer::addDimmer({}, darkness);
    controls = content;
    GameRoot::ModalOverlay->addChild(controls);
}

void ZQIDInterface::close() {
    if (const auto sheet = std::exchange(dimmer, nullptr))
        sheet->clear();
    // Each member is emptied before its object is taken down, so a nested call finds nothing left
    // to close. The page loses its handler before it is disposed of, and can then report no
    // further address.
    if (const auto page = std::exchange(webView, nullptr)) {
        page->onLocationChange = nullptr;
        page->dispose();
    }
    if (const auto content = std::exchange(controls, nullptr))
        content->removeFromParent();
    onWindowDone = {};
}

// The window closes first, so that the callback can start another login.
void ZQIDInterface::finish(bool success) {
    // A copy, because close() empties the member.
    const Completion<bool> onDone = onWindowDone;
    close();
    onDone(success);
}

void ZQIDInterface::onLocationChange(const std::string& address) {
    // Addresses without the word are steps on the way and leave the window open. Once it appears,
    // the query decides: success=true with a token signs in, and anything else, such as
    // success=false, closes the window as failed.
    if (address.find("success", 1) == std::string::npos || !isTrusted(address))
        return;
    const Value query = queryOf(address);
    if (query["success"] == Value("true") && query["token"].toBool())
        acceptLogin(query["username"], query["email"], query["token"]);
    else
        finish(false);
}

void ZQIDInterface::acceptLogin(const Value& userName, const Value& email, const Value& token) {
    UserName = optionalText(userName);
    Email = optionalText(email);
    AccessToken = token.toString();
    // Fields and store are both up to date before finish() runs the callback, which can therefore
    // rely on isAuthed().
    saveLogin();
    trace(fmt::format("ZQID: {} {}", UserName.value_or("null"), Email.value_or("null")));
    finish(true);
}

void ZQIDInterface::saveLogin() {
    if (!SecretStore::isSupported())
        return;
    for (const auto& [key, field] : STORED_FIELDS) {
        // A missing value counts as a failed write. If the reply had no e-mail, the name would
        // already be written, the e-mail would fail, and all three keys would be removed. The
        // fields in memory stay, so the login holds until the program ends.
        if (*field && SecretStore::set(key, **field))
            continue;
        Console::error(fmt::format("error writing to encrypted local store {}", key));
        // Half of this account must not be left beside the token of the one before.
        removeStoredLogin();
        return;
    }
}

} // namespace game_lib
