// The offer of a bundle.
#pragma once

#include "game_lib/Prelude.h"

namespace game_lib {

class BundleDialog_v2 {
public:
    static bool isShowing() { return false; }                                                            // PENDING
    static void showCurrent(const std::string&, const std::string&, Completion<> onClose) { onClose(); } // PENDING
    // The completions are for its close, a purchase and its arrival. None is called when there is no offer.
    static bool introduce(Completion<> = {}, Completion<> = {}, Completion<> = {}, bool /*queue*/ = false) {
        return false;
    } // PENDING
};

} // namespace game_lib
