// The merge game's tab, which holds its two layers, and what its screens share.
#pragma once

#include "minimerge/kit/PreventCF.h"
#include "minimerge/kit/ScreenManager.h"
#include "shell/HubTab.h"

namespace minimerge {

class MergeGame : public shell::HubTab {
public:
    static constexpr Rectangle AREA{0, 0, 500, 600};

    MergeGame();

    // Abandons a game in progress.
    void leave() override;
};

// The names of the board's own sounds.
struct Assets {
    static constexpr const char* SOUND_SWEEP = "sound_sweep";
    static constexpr const char* SOUND_OPEN = "sound_open";
};

struct AppData {
    static int score() { return PreventCF::instance().getAttribute("score").toInt(); }
    static void setScore(int score) { PreventCF::instance().setAttribute("score", score); }

    static inline Ref<Layer> sceneLayer;
    static inline Ref<Layer> uiLayer;
};

// A screen drawn by one library clip.
class SkinnedScreen : public BaseScreen {
protected:
    explicit SkinnedScreen(std::string_view clipName);

    // Fills the two labels and the balance that the title and the board both have.
    void update_money(const char* amountKey);
    // Closes this screen and the board.
    void returnToTitle();

    const Ref<Clip> art;
};

} // namespace minimerge
