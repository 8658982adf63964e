// Scripted providers of the platform's services. Make this before the Game, whose root looks for them as it is built.
#pragma once

#include "runtime/services/Share.h"

namespace rig {

using namespace runtime;

// Every notice comes between frames. To make one service unsupported, clear its kit's `provider`.
class Services {
public:
    Services();
    Services(const Services&) = delete;
    ~Services();

    // How many of the calls made so far begin with the text.
    int count(std::string_view start) const;
    // A status notice of the native library.
    void notify(const std::string& code, const std::string& level) const;
    void notifyContent(const std::string& type, const std::string& data = "{}") const;

    // Each call on a provider, as its name and arguments separated by blanks.
    std::vector<std::string> calls;
    bool advertsLoad = true;
    bool watchesToTheEnd = true;
    bool signInSucceeds = true;
    bool videoSetUpSucceeds = true;
    bool closesPlacements = true;
    ShareResult::Outcome shareOutcome = ShareResult::Outcome::Complete;
    Value deviceProfile = Value::record({{"vuxudid", "device-1"}, {"model", "rig"}});
    Callback<const std::string&, const std::string&> onStatus;
};

} // namespace rig
