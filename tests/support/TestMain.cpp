// SPDX-License-Identifier: MIT
#include "engine/log/Log.h"
#include "game/kinds/BuiltInKinds.h"

#include <gtest/gtest.h>

// Runs the GoogleTest suite with console logging off and the built-in kinds installed beforehand.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    gf::Log::SetConsoleEnabled(false);
    gf::InstallBuiltInKinds();
    return RUN_ALL_TESTS();
}
