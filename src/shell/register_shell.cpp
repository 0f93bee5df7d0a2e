/*
 * Adds the shell's two behaviours to the factory under fixed string names.
 */
#include "platform/factory.hpp"
#include "shell/Load_Scene.hpp"
#include "shell/Splash.hpp"

namespace hw {

void registerShellClasses(Factory& f) {
    f.add<Splash>("Splash");
    f.add<Load_Scene>("Load_Scene");
}

}  // namespace hw
