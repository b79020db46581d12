// SPDX-License-Identifier: MIT
#include <iostream>

#include "apps/tool/ToolCommands.h"

int main(int argc, char** argv) { return gf::RunTool({argv + 1, argv + argc}, std::cout, std::cerr); }
