// Full-screen adverts. A provider delivers every notice later, between frames. A desktop has none.
#pragma once

#include "runtime/core/Core.h"

namespace runtime {

// One advert slot, which is loaded again and again. Showing uses the loaded advert up.
class Advert : public Object {
public:
    enum class Notice { Loaded, Error, Shown, FailedToShow, Dismissed, Reward, Paid };

    // The text is an error's code and message.
    Callback<Notice, const std::string&> onNotice;

    // An advert that is loaded stays so.
    virtual void load() = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

class AdvertKit : public Object {
public:
    static inline Ref<AdvertKit> provider;

    virtual bool supportsRewarded() const = 0;
    virtual void initialise(Callback<> onInitialised) = 0;
    virtual Ref<Advert> createInterstitial(const std::string& unitId) = 0;
    virtual Ref<Advert> createRewarded(const std::string& unitId) = 0;
};

// The video network, which is set up for a player and only reports.
class RewardedVideoKit : public Object {
public:
    enum class Notice { SetUp, SetUpFailed, Availability, Opened, Closed, Started, Ended, Rewarded, FailedToShow };

    static inline Ref<RewardedVideoKit> provider;

    Callback<Notice, const std::string&> onNotice;

    virtual void setUp(const std::string& applicationKey, const std::optional<std::string>& userId) = 0;
};

} // namespace runtime
