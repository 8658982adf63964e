/*
 * Passes the game's analytics, placement and lifecycle calls to the native library and hands the
 * library's notices to the game. Calls go through one helper to the shared context, which init
 * must open first. Notices come back as events to static handlers, which sort them by their text
 * and forward them to the root, the content interface or the notification strip. Push registration
 * joins both directions: it needs a token from one notice, and the requested registration also
 * waits for another.
 */
#include "com/zerovararivov/VUXLibInterface.h"

#include "com/zerovararivov/VUXLibContext.h"
#include "game_lib/analytics/EventUtils.h"
#include "game_lib/gameServices/PlayHavenInterface.h"
#include "game_lib/hud/NotificationStrip.h"
#include "game_lib/login/RaveInterface.h"
#include "game_lib/settings/ServiceSettings.h"
#include "game_lib/ui/new_dialogs/KeptPictures.h"
#include "quelmar/QuelStage.h"
#include "quelmar/QuelTextureAtlas.h"
#include "shell/Main_Root.h"
#include "vux/messages/Inbox.h"
#include "zqf/ClientVersion.h"
#include "zqf/Util.h"
#include "zqf/console/Console.h"

#include <fmt/format.h>

namespace zerovararivov {

using shell::Main_Root;

namespace {

Value call(const std::string& name, const Value::List& arguments = {}) {
    return VUXLibContext::Instance().call(name, arguments);
}

// An environment other than "prod" and "st" gets the QA key, so an unknown or empty name never
// reaches the production key.
const std::string& KtAppKey() {
    if (GameRoot::Environment == "prod")
        return ServiceSettings::KtAppKeyProd;
    return GameRoot::Environment == "st" ? ServiceSettings::KtAppKeySt : ServiceSettings::KtAppKeyQA;
}

// A missing text becomes an explicit null, which keeps its place in the argument list.
Value textOrNull(const std::optional<std::string>& text) {
    return text ? Value(*text) : Value(nullptr);
}

// The result refers into the event, so it must be copied to outlive it, as onPushToken does. An
// event of another type makes the cast throw std::bad_cast.
const std::string& textOf(Event& event) {
    return dynamic_cast<VUXlibNativeExtension_Event&>(event).eventType;
}

// Key, value, key, value, all as texts.
Value flatten(const Value& data) {
    // Missing data stays null, while an empty record gives an empty list. A record with level 3
    // and a nil mode gives "level", "3", "mode", "null".
    if (data.isNil())
        return nullptr;
    const Value texts = Value::list();
    for (const auto& [key, value] : data.entries()) {
        texts.push(key);
        // A nil value is written as a word, because leaving it out would shift the later keys and
        // values against each other.
        texts.push(value.isNil() ? "null" : value.toString());
    }
    return texts;
}

} // namespace

void VUXLibInterface::init() {
    VUXLibContext& context = VUXLibContext::Instance();
    // The result is not needed: without the library the listeners below stay idle and the calls
    // have no effect. A player without an id is sent as null, and setRaveID can supply the id
    // later.
    context.Init(KtAppKey(), textOrNull(RaveInterface::getRaveID()));
    context.addEventListener(VUXLibContext::EVENTTYPE_MANAGER, &MANAGER_Events);
    context.addEventListener(VUXLibContext::EVENTTYPE_CONTENT, &Content_Events);
    context.addEventListener(VUXLibContext::PUSH_REGISTER_SUCCESS, &onPushToken);
    context.addEventListener(VUXLibContext::PUSH_MESSAGE, &onPushMessage);
    VideoContext::Instance().Init();
    // Asks the library, so it has to come after Init.
    Console::info("device: " + Util::dumpObject(getDeviceProfile()));
}

Value VUXLibInterface::getDeviceProfile() {
    return call("getDeviceProfile");
}

std::optional<std::string> VUXLibInterface::getAdvertisingId() {
    // The profile is fetched again on each call, so the answer follows a change on the device.
    const Value id = getDeviceProfile()["advertisingId"];
    return id.isNil() ? std::nullopt : std::optional(id.toString());
}

void VUXLibInterface::suspend() {
    // Suspend and resume are one native call that differs only in its flag.
    call("Activate", {false});
}

void VUXLibInterface::resume() {
    call("Activate", {true});
}

void VUXLibInterface::rateApp() {
    call("RateApp");
}

void VUXLibInterface::showSupport() {
    // The event is logged before the support screen is asked for.
    logCustomEvent("Support", 1, "1", "UI", "Open", "Support", EventUtils::buildStandard());
    call("showSupport");
}

void VUXLibInterface::setRaveID(const std::optional<std::string>& id) {
    call("setRaveID", {textOrNull(id)});
}

void VUXLibInterface::logCustomEvent(Text name, const Value& value, Text level, Text category, Text subcategory,
                                     Text label, const Value& data) {
    // Applied to the category, subcategory and label, so "UI/Shop" goes out as "UI_Shop". The name
    // and the level are sent as they are given.
    const auto step = [](Text text) { return replaceFirst(text, "/", "_"); };
    const Value fields = flatten(data);
    trace(join(
        {"*****", name, step(category), step(subcategory), step(label), value.toString(), level, fields.toString()},
        "\n"));
    // The order differs from this method's parameters: the four texts come first, then the value,
    // then the level. Mixing up the last two would go unnoticed, since both are integers.
    call("logCustomEvent",
         {name, step(category), step(subcategory), step(label), value.toInt(), Value(level).toInt(), fields});
}

void VUXLibInterface::LogUACustomEvent(Text name) {
    call("LogUACustomEvent", {name});
}

void VUXLibInterface::logLevelStart(Text levelId) {
    call("logLevelStart", {levelId});
}

void VUXLibInterface::logLevelFinished(Text levelId) {
    call("logLevelFinished", {levelId});
}

void VUXLibInterface::logPurchaseComplete(Text storeId, Text price, Text currency, Text sku, Text placement) {
    trace(join({"logPurchaseComplete", storeId, price, currency, sku, placement, ""}, " "));
    call("logPurchaseComplete", {storeId, price, "", "", "", "", ""});
}

void VUXLibInterface::ph_SendContentRequest(Text placement) {
    call("logCustomPlacement", {placement});
}

void VUXLibInterface::ph_PreloadContentRequest(Text placement) {
    call("preloadCustomPlacement", {placement});
}

void VUXLibInterface::ph_RegisterForPushNotifications() {
    Console::info(
        fmt::format("RegisterForPushNotifications HasVUXUDID={} hasRegistered={}", HasVUXUDID, HasRegisteredForPush));
    // Waits for the "VUXUDID_UPDATED" notice and lets the request through once. A call that comes
    // too early is not remembered, so the caller has to ask again after the notice.
    if (!HasVUXUDID || HasRegisteredForPush)
        return;
    Console::info("*** registerForPushNotifications");
    registerPushToken();
    // Set even when no token has arrived and nothing was sent. In that case onPushToken sends the
    // registration when the token comes.
    HasRegisteredForPush = true;
}

void VUXLibInterface::registerPushToken() {
    // Both the registration request and the arrival of a token lead here, in either order. Without
    // a token there is nothing to send yet.
    if (!PushToken)
        return;
    const auto request = make<msg::RegisterPushToken>();
    request->setPlatform("android");
    request->setToken(PushToken);
    request->setVersion(CLIENT_BUILD);
    GameRoot::sendMessage(request);
}

void VUXLibInterface::MANAGER_Events(Event& event) {
    const std::string& what = textOf(event);
    Console::info("MANAGER_Events " + what);
    const Ref<Main_Root>& root = Main_Root::Singleton;
    if (what == "MAINMENU") {
        root->onZUVMainMenu();
    } else if (what == "WARMSTART") {
        root->onZUVWarmStart();
    } else if (what == "COLDSTART") {
        root->onZUVColdStart();
    } else if (what == "VUXUDID_UPDATED") {
        // Set before the root is told, so a push registration started from that call passes the
        // test in ph_RegisterForPushNotifications.
        HasVUXUDID = true;
        root->onVUXUDIDUpdated();
    } else if (what == "MEMORY_WARNING") {
        // The kept pictures are dropped in any state of the game; only the texture clean-up below
        // depends on the stage.
        KeptPictures::forget();
        // Unused textures can be disposed of only with a running root and a stage. Otherwise, for
        // instance while suspended, the warning is kept in LowMemory, which this code sets but
        // does not clear.
        if (root && !root->isSuspended && GameRoot::GameStage)
            QuelTextureAtlas::disposeUnusedTextures(GameRoot::GameStage);
        else
            LowMemory = true;
    }
}

void VUXLibInterface::Content_Events(Event& event) {
    // The context builds this type for content notices, so the cast holds; another type would
    // throw std::bad_cast.
    const auto& content = dynamic_cast<VUXlibNativeExtension_ContentEvent&>(event);
    Console::info("Content_Events " + content.eventType);
    // Opening and closing need only the type, while an error and a purchase also hand over their
    // JSON text. An unknown type is logged above and then ignored.
    if (content.eventType == "CONTENT_OPENED")
        PlayHavenInterface::onContentDisplayed();
    else if (content.eventType == "CONTENT_CLOSED")
        PlayHavenInterface::onContentDismissed();
    else if (content.eventType == "CONTENT_ERROR")
        PlayHavenInterface::onContentFailed(content.jsonString);
    else if (content.eventType == "CONTENT_START_PURCHASE")
        PlayHavenInterface::onPurchaseRequested(content.jsonString);
}

void VUXLibInterface::onPushToken(Event& event) {
    trace("Push Register Success");
    // Stored first, because registerPushToken reads the field. Each new token replaces the old one
    // and is sent at once, without the tests that a requested registration has to pass.
    PushToken = textOf(event);
    registerPushToken();
}

void VUXLibInterface::onPushMessage(Event& event) {
    Console::info("GCM Push Message: " + textOf(event));
    // The event type only names the source in the error log. A message that is not JSON shows no
    // notification.
    if (const auto payload = parseNotice(event.type, textOf(event))) {
        Console::info(Util::dumpObject(*payload));
        NotificationStrip::addPush(*payload);
    }
}

} // namespace zerovararivov
