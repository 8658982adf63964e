/*
 * Runs a body in a forked process and reports how it ended. The constructor returns only in the
 * parent, while the child runs the body and exits inside it. The exit status is stored when the
 * child is reaped, which can happen only once, so later questions are answered from the stored
 * value.
 */
#include "rig/Child.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace rig {

Child::Child(const std::function<void()>& body) : pid(-1) {
    // What the test printed so far would otherwise be printed again by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    pid = fork();
    if (pid == -1)
        throw std::runtime_error("cannot start a child process");
    if (pid != 0)
        return;
    EXPECT_NO_THROW(body());
    std::fflush(stdout);
    std::fflush(stderr);
    // _exit() skips the exit handlers and static destructors copied from the parent, and flushes
    // nothing, hence the flushes above.
    _exit(testing::Test::HasFailure() ? 1 : 0);
}

Child::Child(Child&& other) noexcept : pid(other.pid), status(other.status) {
    // The -1 keeps the moved-from object's destructor from killing a child it no longer owns.
    other.pid = -1;
}

Child::~Child() {
    if (pid == -1 || status)
        return;
    ::kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

bool Child::running() {
    if (status)
        return false;
    int ended = 0;
    const pid_t found = waitpid(pid, &ended, WNOHANG);
    if (found == 0)
        return true;
    if (found != pid)
        throw std::runtime_error("lost a child process");
    status = ended;
    return false;
}

void Child::kill() {
    // A child found to have ended is already reaped, so no signal goes to a pid that may have been
    // reused.
    if (running())
        ::kill(pid, SIGKILL);
    wait();
}

int Child::wait() {
    while (!status) {
        int ended = 0;
        if (waitpid(pid, &ended, 0) == pid)
            status = ended;
        else if (errno != EINTR)
            throw std::runtime_error("lost a child process");
    }
    return *status;
}

bool Child::passed() {
    const int ended = wait();
    return WIFEXITED(ended) && WEXITSTATUS(ended) == 0;
}

bool Child::killed() {
    const int ended = wait();
    return WIFSIGNALED(ended) && WTERMSIG(ended) == SIGKILL;
}

Child launch(const Options& options, const std::function<void(Game&)>& body, const std::function<void()>& prepare) {
    return Child([&] {
        prepare();
        // The game is destroyed before the child picks its exit status, so a failure while it is
        // taken down still counts.
        Game game(options);
        body(game);
    });
}

} // namespace rig
