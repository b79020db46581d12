// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    // Past a file-size limit a write fails with EFBIG and the command says so, instead of dying.
    std::signal(SIGXFSZ, SIG_IGN);
    return gf::RunTool({argv + 1, argv + argc}, std::cout, std::cerr);
}
