// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "engine/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    gf::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
