/*
 * Replaces the platform's service kits with ones that note calls as lines of text and give the
 * outcomes a test has chosen. The constructor installs a provider for each kit and points `script`
 * at itself; the providers use that pointer both to record and to read the settings. Most answers
 * wait for a timer and read the settings when it fires, so a test can still change an outcome
 * after the call. With one shared pointer, only one Services can be in use at a time.
 */
#include "rig/Services.h"

#include "runtime/core/Json.h"
#include "runtime/core/Timer.h"
#include "runtime/services/Adverts.h"
#include "runtime/services/GameServicesKit.h"
#include "runtime/services/NativeLibrary.h"
#include "runtime/services/Notifications.h"
#include "runtime/services/WebView.h"

#include <algorithm>

namespace rig {

namespace {

using Text = const std::string&;

// The providers and the waiting answers use this without a check, so the Services object must
// outlive them.
Services* script = nullptr;

void note(const std::vector<std::string>& words) {
    // A score of 120 on a board named main is kept as "submitScore main 120".
    script->calls.push_back(join(words, " "));
}

template <class Action>
void later(Object* target, Action action) {
    Timer::once(0, closure(target, std::move(action)));
}

struct ScriptedAdvert : Advert {
    explicit ScriptedAdvert(std::string kind) : kind(std::move(kind)) {}

    void load() override {
        note({"load", kind});
        later(this, [this] {
            // An advert that has loaded stays loaded when a later attempt is answered with an
            // error.
            loaded = loaded || script->advertsLoad;
            script->advertsLoad ? onNotice(Notice::Loaded, "") : onNotice(Notice::Error, "3 no fill");
        });
    }
    bool isLoaded() const override { return loaded; }
    void show() override {
        note({"show", kind});
        // This is cleared before any notice, so a handler that asks during the show finds that it
        // must load again.
        loaded = false;
        later(this, [this] {
            onNotice(Notice::Shown, "");
            // The reward comes between the showing and the dismissal, so it is known by the time
            // the advert closes. Interstitials never give one.
            if (kind == "rewarded" && script->watchesToTheEnd)
                onNotice(Notice::Reward, "");
            onNotice(Notice::Dismissed, "");
        });
    }

    std::string kind;
    bool loaded = false;
};

struct ScriptedAdverts : AdvertKit {
    bool supportsRewarded() const override { return true; }
    void initialise(Callback<> onInitialised) override { Timer::once(0, onInitialised); }
    Ref<Advert> createInterstitial(Text) override { return make<ScriptedAdvert>("interstitial"); }
    Ref<Advert> createRewarded(Text) override { return make<ScriptedAdvert>("rewarded"); }
};

struct ScriptedVideos : RewardedVideoKit {
    void setUp(Text key, const std::optional<std::string>&) override {
        note({"setUpVideo", key});
        later(this, [this] { onNotice(script->videoSetUpSucceeds ? Notice::SetUp : Notice::SetUpFailed, ""); });
    }
};

struct ScriptedGameServices : GameServicesKit {
    bool supports(Service) const override { return true; }
    void initialise(Service) override {}
    bool isSignedIn() const override { return signedIn; }
    void signIn(bool) override {
        note({"signIn"});
        later(this, [this] {
            // The state changes before the notice, so a handler sees it through `isSignedIn`. A
            // failed attempt also ends an earlier sign-in.
            signedIn = script->signInSucceeds;
            onNotice(signedIn ? SIGN_IN_SUCCESS : SIGN_IN_FAILED, "");
        });
    }
    void loadPlayer() override {
        later(this, [this] { onNotice(PLAYER_LOADED, ""); });
    }
    void loadPlayerIcon() override { note({"loadPlayerIcon"}); }
    void registerPlayer() override { note({"registerPlayer"}); }
    void submitScore(Text board, int score) override { note({"submitScore", board, std::to_string(score)}); }
    void unlockAchievement(Text id) override { note({"unlock", id}); }
    void showLeaderboard(Text board) override { note({"showLeaderboard", board}); }
    void showAchievements() override { note({"showAchievements"}); }

    bool signedIn = false;
};

struct ScriptedShare : ShareKit {
    bool canShare() const override { return true; }
    void share(Text text, Text link) override {
        note({"share", text, link});
        later(this, [this] { onResult({script->shareOutcome}); });
    }
};

struct ScriptedPage : WebView {
    void load(Text address) override { note({"loadPage", address}); }
    void dispose() override { note({"disposePage"}); }
};

struct ScriptedWebViews : WebViewKit {
    Ref<WebView> create(const Rectangle& viewport, const WebViewOptions&) override {
        note({"createPage", numberToString(viewport.width), numberToString(viewport.height)});
        return make<ScriptedPage>();
    }
};

struct ScriptedNotifications : NotificationKit {
    void cancelAll() override { note({"cancelNotifications"}); }
    void setBadge(int number) override { note({"setBadge", std::to_string(number)}); }
};

struct ScriptedContext : NativeContext {
    // Calls are recorded whatever their name. Three names do more, and the rest simply return an
    // empty value.
    Value call(Text name, const Value::List& arguments) override {
        std::vector<std::string> words{name};
        for (const Value& argument : arguments)
            words.push_back(argument.toString());
        note(words);
        // This hands over the context's status callback, without which `Services::notify` would
        // have nothing to call.
        if (name == "Initialize")
            script->onStatus = onStatus;
        // The notice is deferred, so the placement closes after this call has returned and not
        // inside it.
        if (name == "logCustomPlacement" && script->closesPlacements)
            script->notifyContent("CONTENT_CLOSED");
        return name == "getDeviceProfile" ? script->deviceProfile : Value();
    }
};

struct ScriptedLibrary : NativeLibrary {
    Ref<NativeContext> open(Text, Text) override { return make<ScriptedContext>(); }
};

} // namespace

Services::Services() {
    script = this;
    AdvertKit::provider = make<ScriptedAdverts>();
    RewardedVideoKit::provider = make<ScriptedVideos>();
    GameServicesKit::provider = make<ScriptedGameServices>();
    ShareKit::provider = make<ScriptedShare>();
    WebViewKit::provider = make<ScriptedWebViews>();
    NotificationKit::provider = make<ScriptedNotifications>();
    NativeLibrary::provider = make<ScriptedLibrary>();
}

Services::~Services() {
    script = nullptr;
}

int Services::count(std::string_view start) const {
    // Only the beginning is compared: "show" also counts "showAchievements", while "show " with a
    // blank counts adverts alone.
    return int(std::ranges::count_if(calls, [start](Text call) { return call.starts_with(start); }));
}

void Services::notify(Text code, Text level) const {
    // The capture copies both strings although the parameters are references, so they last until
    // the timer fires. `onStatus` is looked up then too, so the library must have been initialised
    // by that time.
    later(nullptr, [code, level] { script->onStatus(code, level); });
}

void Services::notifyContent(Text type, Text data) const {
    // `data` goes in as a string, not as a nested record, so JSON inside it is encoded twice and
    // the receiver has to parse it separately.
    notify("CONTENT_EVENT", toJson(Value::record({{"type", type}, {"data", data}})));
}

} // namespace rig
