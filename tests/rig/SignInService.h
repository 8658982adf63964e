// The maker's sign-in web service on 127.0.0.1, over HTTPS with a certificate made for the run, answering from a
// test's script. The game trusts that certificate while the service exists.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace rig {

class SignInService {
public:
    SignInService();
    ~SignInService();

    // "127.0.0.1:port", the form the game's setting takes.
    std::string host() const;

    // Each reply is used once, in order; after the last the service answers with an empty text.
    std::vector<std::string> replies;
    // The queries of the requests that came, as received.
    std::vector<std::string> queries() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener;
};

} // namespace rig
