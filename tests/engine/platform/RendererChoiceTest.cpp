// SPDX-License-Identifier: MIT
#include "engine/platform/RendererChoice.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace gf {
namespace {

// The choice from what OpenGL says it is: CPU rasterisers and no OpenGL draw in software, real GPUs
// keep the accelerated renderer, and a mode the player asked for is obeyed without asking OpenGL.
TEST(RendererChoiceTest, SoftwareWhereOpenGlRunsOnTheCpuOrIsMissing) {
    // The match must be on the rasteriser's name: the AMD string also holds "LLVM 15.0.6" and the
    // Intel one starts with "Mesa", yet both expect the accelerated renderer, so neither word
    // alone may decide.
    const struct {
        RendererMode mode;
        const char* glRenderer;
        bool software;
    } cases[] = {
        {RendererMode::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {RendererMode::Auto, "softpipe", true},
        {RendererMode::Auto, "Mesa DRI swrast", true},
        {RendererMode::Auto, "Software Rasterizer", true},
        {RendererMode::Auto, "", true},
        {RendererMode::Auto, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {RendererMode::Auto, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {RendererMode::Auto, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {RendererMode::Gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {RendererMode::Software, "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.glRenderer) + " mode " + std::to_string(static_cast<int>(c.mode)));
        // Counts how often the callback runs. Auto needs the name exactly once; Gpu with an
        // llvmpipe name returns false with a count of 0, which shows that the mode alone settled
        // it.
        int asked = 0;
        const bool software = RendererChoice::UseSoftware(c.mode, [&] {
            ++asked;
            return std::string(c.glRenderer);
        });
        EXPECT_EQ(software, c.software);
        EXPECT_EQ(asked, c.mode == RendererMode::Auto ? 1 : 0);
    }
}

// Only device nodes a GPU driver opens count; on a machine without them OpenGL is never asked.
TEST(RendererChoiceTest, AGpuDeviceIsADrmCardOrRenderNodeOrNvidiaNode) {
    // The by-path entry has "card" in its name but expects false, so a search for that word
    // anywhere under dri would be too broad.
    const struct {
        std::vector<const char*> entries;
        bool gpu;
    } cases[] = {
        {{}, false},
        {{"dri/by-path/pci-0000:00:02.0-card"}, false},
        {{"null", "zero", "input/event0"}, false},
        {{"dri/card0"}, true},
        {{"dri/renderD128"}, true},
        {{"nvidia0"}, true},
    };
    for (const auto& c : cases) {
        const std::filesystem::path dev = std::filesystem::path(testing::TempDir()) / "renderer-choice-dev";
        // The cases share one directory, so leftovers must go first: a dri/card0 from an aborted
        // run would turn the empty case true.
        std::filesystem::remove_all(dev);
        std::filesystem::create_directories(dev);
        std::string listing;
        for (const char* entry : c.entries) {
            // For a nested entry such as dri/card0 the parent must exist before the stream can
            // create the file; for nvidia0 the parent is dev itself.
            std::filesystem::create_directories((dev / entry).parent_path());
            // An ordinary one-byte file passes for a device node here, so the check may not depend
            // on the file being a real device.
            std::ofstream(dev / entry).put('\n');
            listing += std::string(entry) + " ";
        }
        SCOPED_TRACE(listing);
        EXPECT_EQ(RendererChoice::HasGpuDevice(dev), c.gpu);
        std::filesystem::remove_all(dev);
    }
}

// Matching is case-sensitive, and an unknown word gives nullopt rather than falling back to Auto.
TEST(RendererChoiceTest, ParsesTheThreeModesOnly) {
    EXPECT_EQ(RendererChoice::Parse("auto"), RendererMode::Auto);
    EXPECT_EQ(RendererChoice::Parse("gpu"), RendererMode::Gpu);
    EXPECT_EQ(RendererChoice::Parse("software"), RendererMode::Software);
    EXPECT_EQ(RendererChoice::Parse("Software"), std::nullopt);
    EXPECT_EQ(RendererChoice::Parse(""), std::nullopt);
}

}  // namespace
}  // namespace gf
