// Counts the plays since the last mistake, and turns the current board flawless or super flawless when they suffice.
#pragma once

#include <cstdint>

namespace game_lib {

class FlawlessMode {
public:
    // A threshold that is never reached.
    static constexpr std::uint32_t NEVER = 2147483647;

    FlawlessMode() = delete;

    static void init();
    static void setFlawlessThresholds(std::uint32_t flawlessRun, std::uint32_t superFlawlessRun);
    // While active, drawing past a playable card is a mistake.
    static bool getActive() { return active; }
    static void setActive(bool on, bool resetWhenOff = false);

    // One more play.
    static void doFlawlessActions();
    // Marks the present run as the one to which an undo returns.
    static void rememberRun() { previousRun = run; }
    static void zovavezi();
    // Ends both modes.
    static void reset(bool zeroRun = false);
    static void cleanup();

    static int getFlawlessRun() { return run; }
    static void setFlawlessRun(int length);
    static void setFlawlessMode(bool on);
    static void setSuperFlawlessMode(bool on);
    static int getCardsBeforeFlawlessStarts() { return flawlessThreshold; }
    static int getCardsBeforeSuperFlawlessStarts();

    static bool isFlawless() { return flawless; }
    static bool isSuperFlawless() { return superFlawless; }
    static bool isFlawlessOrSuperFlawless() { return flawless || superFlawless; }
    static bool getSuperFlawlessAnimating() { return superFlawlessAnimating; }
    static void setSuperFlawlessAnimating(bool on) { superFlawlessAnimating = on; }

private:
    static void checkModes();
    static void blockInput();
    static void releaseInput();

    static inline bool active = false;
    static inline int run = 0;
    static inline int previousRun = 0;
    static inline bool flawless = false;
    static inline bool superFlawless = false;
    static inline bool superFlawlessAnimating = false;
    static inline bool inputBlocked = false;
    static inline int flawlessThreshold = NEVER;
    static inline int superFlawlessThreshold = NEVER;
};

} // namespace game_lib
