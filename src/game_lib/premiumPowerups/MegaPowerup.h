// Makes, starts and releases the one mega powerup that can exist at a time.
#pragma once

#include "game_lib/premiumPowerups/MegaPowerupBase.h"
#include "quelmar/QuelImage.h"

namespace game_lib {

class MegaPowerup {
public:
    using Type = std::optional<std::string>;

    static constexpr const char* TYPE_ZEREDU_RAMPAGE = "rampage";
    static constexpr const char* TYPE_WILD_RUN = "wild";
    static constexpr const char* TYPE_LUCKY_SHOT = "lucky";
    static constexpr const char* TYPE_NONE = "none";

    MegaPowerup() = delete;

    // Makes a mega of that type, without cleaning up the old one. An unknown type leaves the old one in place.
    static void setType(const Type& type);
    static Type getType() { return _type; }
    static Ref<MegaPowerupBase> getPowerUp() { return _powerup; }

    static void start(double scale, Completion<> onComplete = {}, bool preview = false);
    static void preview(const Type& type, double scale);
    // Lets the previewed mega run, or else sends it away.
    static void endPreview(bool commit, Completion<> onComplete = {});
    static void activate();
    static void stopCurrent();
    static void cleanupCurrent();

    static void setCurrentlyActive(MegaPowerupBase* mega) { _currentlyActive = mega; }
    // In its preview too.
    static bool isCurrentlyActive() { return bool(_currentlyActive); }
    static bool hasUsedMega() { return _numMegasActivated > 0; }

    static void setCurrentPurchase(const Type& type) { _currentPurchase = type; }
    static Type getCurrentPurchase() { return _currentPurchase; }
    static std::string purchaseRandomPowerup();

    static bool usesMegaMeter(const Type& type) { return type == TYPE_WILD_RUN || type == TYPE_ZEREDU_RAMPAGE; }
    static Ref<QuelTexture> getCardTexture(const Type& type);
    static Ref<QuelImage> getCardImage(const Type& type) { return make<QuelImage>(getCardTexture(type)); }

private:
    static inline Ref<MegaPowerupBase> _powerup;
    static inline Weak<MegaPowerupBase> _currentlyActive;
    static inline Type _type;
    static inline Type _currentPurchase;
    static inline int _numMegasActivated = 0;
    static inline const std::vector<std::string> _powerUpRotation{TYPE_ZEREDU_RAMPAGE};
    static inline size_t _currentRotationIndex = 0;
};

} // namespace game_lib
