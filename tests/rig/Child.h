// A run of the game, or of a part of it, in a child process: what a test needs when the program is closed or killed
// and started again on the same data folder. The game's services are static, so a second start needs a process.
#pragma once

#include "rig/Game.h"

#include <new>
#include <optional>
#include <sys/mman.h>
#include <sys/types.h>

namespace rig {

class Child {
public:
    // Runs the body in a child process, which then exits at once, with the test's failure as its status.
    explicit Child(const std::function<void()>& body);
    Child(Child&& other) noexcept;
    Child& operator=(Child&&) = delete;
    // Kills a child that still runs, so that a test that stops early leaves none behind.
    ~Child();

    // False once the child has ended, in whatever way.
    bool running();
    void kill();
    // These wait for the end. Passed: it exited with no failure. Killed: a SIGKILL ended it.
    bool passed();
    bool killed();

private:
    int wait();

    pid_t pid;
    std::optional<int> status;
};

// Makes a game in a child process, after `prepare`, and runs the body on it. The rig takes the game down and checks
// it, but the game's own shut-down never runs: the program ends as a killed one does.
Child launch(
    const Options& options, const std::function<void(Game&)>& body, const std::function<void()>& prepare = [] {});

// A T in memory that the test and its children share. It lasts as long as the test's process.
template <class T>
T& sharedWithChildren() {
    void* memory = mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        throw std::bad_alloc();
    return *new (memory) T();
}

} // namespace rig
