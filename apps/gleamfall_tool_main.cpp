// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"

#include <iostream>

int main(int argc, char** argv) { return gf::RunTool({argv + 1, argv + argc}, std::cout, std::cerr); }
