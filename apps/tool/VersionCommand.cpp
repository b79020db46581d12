// SPDX-License-Identifier: MIT
#include "apps/tool/ToolCommands.h"

#include <CLI/CLI.hpp>

namespace gf {

// Adds a subcommand whose callback prints the tool's name and GLEAMFALL_VERSION as one line to
// run.out.
void RegisterVersionCommand(CLI::App& tool, ToolRun& run) {
    tool.add_subcommand("version", "Print the tool's version")->callback([&run] {
        run.out << "gleamfall-tool " << GLEAMFALL_VERSION << '\n';
    });
}

}  // namespace gf
