// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gf {

// Which of SDL's renderers the window draws with.
enum class RendererMode { Auto, Gpu, Software };

// Picks the window's renderer before the window exists. OpenGL drawn by the CPU (Mesa's llvmpipe,
// softpipe, swrast) costs several times the memory and CPU of SDL's own software renderer for the same
// picture, so on such a machine, or one without OpenGL, the software renderer wins; a real GPU keeps
// the accelerated one (phones always have one).
class RendererChoice {
public:
    // "auto", "gpu" or "software"; nothing for anything else.
    static std::optional<RendererMode> Parse(std::string_view name);
    // Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
    static bool IsSoftwareRasteriser(std::string_view glRenderer);
    // Whether to draw in software: `glRenderer` is asked only in Auto mode, and an empty answer means
    // there is no usable OpenGL.
    template <typename AskGl>
    static bool UseSoftware(RendererMode mode, AskGl glRenderer) {
        if (mode != RendererMode::Auto) return mode == RendererMode::Software;
        const std::string name = glRenderer();
        return name.empty() || IsSoftwareRasteriser(name);
    }
    // Whether `dev` shows a graphics device a GPU driver could use (a DRM card or render node, or
    // NVIDIA's own nodes). Without one OpenGL can only run on the CPU, and asking it costs a child process
    // that starts the driver: a few hundred milliseconds before the window opens.
    static bool HasGpuDevice(const std::filesystem::path& dev = "/dev");
    // The OpenGL renderer string of this machine, from a hidden window's context in a child process;
    // empty when OpenGL cannot start. Call before SDL is up.
    static std::string ProbeGlRenderer();
    // Decides and sets SDL's hints for the window and renderer made after it; call before SDL is up.
    // Returns whether it chose software.
    static bool Apply(RendererMode mode);
};

}  // namespace gf
