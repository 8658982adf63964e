// A scene that is set up for dialogs and widgets as the root sets the game up.
#pragma once

#include "game_lib/audio/SoundEffects.h"
#include "game_lib/locale/LocalizedStrings.h"
#include "game_lib/ui/DialogBase.h"
#include "rig/Scene.h"
#include "runtime/display/ClipLibrary.h"
#include "zqf/Util.h"

namespace game_lib {

class DialogScene : public rig::Scene {
public:
    explicit DialogScene(const rig::Options& options = {}) : Scene(options) {
        Util::TouchClickEvent = "mouseDown";
        DialogBase::BlurBackground = false;
        LocalizedStrings::init(options.language);
        SoundEffects::init();
    }

    static void defineClip(const std::string& name, const std::string& content) {
        ClipLibrary::define(name, R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:clip="urn:tamblo:clip">)" + content +
                                      "</svg>");
    }
};

} // namespace game_lib
