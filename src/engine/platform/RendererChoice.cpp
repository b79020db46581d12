// SPDX-License-Identifier: MIT
#include "engine/platform/RendererChoice.h"

#include "engine/log/Log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <poll.h>
#include <signal.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace gf {
namespace {

// Settles on software or accelerated drawing before SDL starts. In Auto mode Apply looks for
// graphics device nodes first, and if there are some, a forked child opens a hidden OpenGL window
// and sends the renderer's name back through a pipe. An empty name, or one that matches a known
// CPU rasteriser, selects software. The choice reaches SDL only as hints, so it must be made
// before the window and renderer exist.
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GlGetString = const unsigned char* (*)(unsigned);
// A driver that has not answered by then is not one to draw with.
constexpr int kProbeTimeoutMilliseconds = 3000;

// Asks OpenGL in this process; SDL must not be up yet, and is shut down again.
std::string AskGlHere() {
    // This and every later failure leave the name empty, which UseSoftware takes as no usable
    // OpenGL.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return {};
    std::string name;
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)) {
        if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
            // Looked up at run time, so the engine needs no link to OpenGL; the context just
            // created is already current, as glGetString requires.
            if (auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"))) {
                if (const unsigned char* text = getString(kGlRenderer))
                    name = reinterpret_cast<const char*>(text);
            }
            SDL_GL_DeleteContext(context);
        }
        SDL_DestroyWindow(window);
    }
    SDL_Quit();
    return name;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for negative char values, which
    // non-ASCII bytes can be.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::optional<RendererMode> RendererChoice::Parse(std::string_view name) {
    if (name == "auto") return RendererMode::Auto;
    if (name == "gpu") return RendererMode::Gpu;
    if (name == "software") return RendererMode::Software;
    return std::nullopt;
}

bool RendererChoice::IsSoftwareRasteriser(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // Entries must be lower case, since they are searched for in the lowered name: "Software
    // Rasterizer" matches the fourth.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe"}) {
        if (name.find(cpu) != std::string::npos) return true;
    }
    return false;
}

bool RendererChoice::HasGpuDevice(const std::filesystem::path& dev) {
    auto hasEntryStartingWith = [](const std::filesystem::path& folder,
                                   std::initializer_list<std::string_view> prefixes) {
        // With an error code, a folder that is missing or cannot be opened yields no entries
        // instead of throwing.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            for (std::string_view prefix : prefixes) {
                if (name.starts_with(prefix)) return true;
            }
        }
        return false;
    };
    return hasEntryStartingWith(dev / "dri", {"card", "renderD"}) || hasEntryStartingWith(dev, {"nvidia"});
}

std::string RendererChoice::ProbeGlRenderer() {
    // In a child process: a driver once loaded stays mapped, and Mesa's CPU rasteriser alone would
    // triple the game's memory.
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return {};
    }
    if (child == 0) {
        close(fds[0]);
        const std::string name = AskGlHere();
        const ssize_t written = write(fds[1], name.data(), name.size());
        // _exit skips the exit handlers and buffered output the child inherited from the game,
        // which would otherwise run or be written twice.
        _exit(written == static_cast<ssize_t>(name.size()) ? 0 : 1);
    }
    // The parent must drop its own write end, or read would never report end of file after the
    // child exits.
    close(fds[1]);
    std::string name;
    pollfd readable{fds[0], POLLIN, 0};
    char buffer[256];
    // The timeout covers each wait for data, not the whole exchange; on expiry the loop ends with
    // whatever has arrived.
    while (poll(&readable, 1, kProbeTimeoutMilliseconds) > 0) {
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        name.append(buffer, static_cast<size_t>(got));
    }
    close(fds[0]);
    // Killed before the wait, so a driver that hangs cannot block waitpid; a child that has
    // already exited is just reaped.
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return name;
}

bool RendererChoice::Apply(RendererMode mode) {
    std::string probed;
    const bool noGpu = mode == RendererMode::Auto && !HasGpuDevice();
    // With no device the probe is skipped, and a fixed mode never calls the lambda. The lambda
    // also keeps the answer for the log line below.
    const bool software = noGpu || UseSoftware(mode, [&probed] { return probed = ProbeGlRenderer(); });
    if (software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Without this SDL still builds the window's surface on OpenGL.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    Log::Info(fmt::format("renderer: {}{}", software ? "software" : "accelerated",
                          noGpu            ? std::string(" (no GPU device)")
                          : probed.empty() ? std::string()
                                           : " (OpenGL: " + probed + ")"));
    return software;
}

}  // namespace gf
