// SPDX-License-Identifier: MIT
#include "apps/GameApp.h"

#include <csignal>

int main(int argc, char** argv) {
    // Past a file-size limit a write then fails with EFBIG, which the save path logs, instead of the
    // signal ending the game.
    std::signal(SIGXFSZ, SIG_IGN);
    return gf::GameMain(argc, argv);
}
