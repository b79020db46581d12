// SPDX-License-Identifier: MIT
#include "apps/GameApp.h"

int main(int argc, char** argv) { return gf::GameMain(argc, argv); }
