/*
 * Registers factories with ClipLibrary, so that clips of certain names are built with their
 * behaviour already attached. The plain buttons forward a click to the root, while the badge and
 * the language toggle are classes of their own. The click handlers look up Main_Root::me when
 * pressed, so the root need not exist at binding time.
 */
#include "shell/ShellButtons.h"

#include "game_lib/settings/GameSettings.h"
#include "runtime/display/ClipLibrary.h"
#include "runtime/display/InputEvents.h"
#include "shell/IAB8.h"
#include "shell/Main_Root.h"
#include "shell/ShellWidgets.h"

namespace shell {

namespace {

// The factory keeps the bare pointer and uses it whenever a clip is built, so the name must
// outlive this call, as a string literal does.
void bindButton(const char* name, const Listener& action) {
    ClipLibrary::bind(name, [name, action] {
        auto button = make<Clip>(std::string_view(name));
        button->buttonMode = true;
        button->addEventListener(MouseEvent::CLICK, action);
        return button;
    });
}

// Visibility is decided once, in the constructor, so a badge that already exists does not follow a
// later purchase.
class PurchaseBadge : public Clip {
public:
    PurchaseBadge() : Clip("bought_ok") { setVisible(!Main_Root::me->store_showad); }
};

// It changes nothing but its own look.
class LanguageToggle : public Clip {
public:
    LanguageToggle() : Clip("lan_all") {
        select(GameSettings::Locale == "en_US");
        onTap(*this, "b1", closure(this, [this] { select(true); }));
        onTap(*this, "b2", closure(this, [this] { select(false); }));
    }

private:
    void select(bool english) {
        get("b1")->gotoAndStop(english ? "on" : "off");
        get("b2")->gotoAndStop(english ? "off" : "on");
    }
};

} // namespace

void bindShellButtons() {
    for (const char* name : {"photo_btn", "shareboard"})
        bindButton(name, [] { Main_Root::me->capture_img(); });
    bindButton("leaderboard", [] { Main_Root::me->leader_board5("merge_minigame_Leaderboard2"); });
    // MShop is read at the click, so startShop must have run by then.
    bindButton("restore_game", [] { Main_Root::me->MShop->restorePurchases(); });
    ClipLibrary::bind<PurchaseBadge>("bought_ok");
    ClipLibrary::bind<LanguageToggle>("lan_all");
}

} // namespace shell
