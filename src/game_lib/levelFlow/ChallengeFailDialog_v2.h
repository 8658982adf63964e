// Says that the level's objective can no longer be met.
#pragma once

#include "game_lib/levelFlow/LevelFailUpsell_v2.h"

namespace game_lib {

// A failure dialog without an item to offer, of which the most recently made one counts as
// current.
class ChallengeFailDialog_v2 : public LevelFailUpsell_v2 {
public:
    explicit ChallengeFailDialog_v2(Completion<> onClose = {}, const std::optional<std::string>& message = {});

    static Ref<ChallengeFailDialog_v2> showCurrent(Completion<> onShown = {}, Completion<> onClose = {},
                                                   const std::optional<std::string>& message = {});
    // Turns false as soon as closing begins, since close clears the pointer before it calls the
    // base class.
    static bool showing() { return bool(Dialog); }
    static void closeCurrent(Completion<> onClosed = {});

    void close(Completion<> onClosed = {}) override;

protected:
    std::optional<std::string> getTip() const override;
    std::string getBodyText() const override { return _message; }

private:
    // Weak, so this pointer does not keep a dialog alive.
    static inline Weak<ChallengeFailDialog_v2> Dialog;

    // Settled at construction: the caller's text, or the localized default when none was given. An
    // empty string that was passed in stays empty.
    std::string _message;
};

} // namespace game_lib
