/*
 * Starts the window host and puts a Main_Root on its stage.
 */
#include "runtime/display/Stage.h"
#include "runtime/host/WindowHost.h"
#include "shell/Main_Root.h"

int main() {
    return runtime::WindowHost::run([](runtime::Stage& stage) { stage.addChild(runtime::make<shell::Main_Root>()); });
}
