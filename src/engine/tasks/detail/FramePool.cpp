// SPDX-License-Identifier: MIT
#include "engine/tasks/detail/FramePool.h"

#include <array>
#include <new>
#include <vector>

namespace gf::detail {
namespace {

// Serves coroutine frames from per-thread lists of idle blocks, one list per size class. Allocate
// and Free must be given the same size for a block, since the class is worked out from it both
// times.
constexpr std::size_t kClasses = FramePool::kLargestFrame / FramePool::kGranularity;

std::size_t ClassOf(std::size_t size) {
    // Rounds up: 64 bytes give class 1, 65 give class 2, and 2048 give class 32, the last one
    // pooled.
    return (size + FramePool::kGranularity - 1) / FramePool::kGranularity;
}

// Idle frames per class; freed when the thread ends.
struct FreeLists {
    std::array<std::vector<void*>, kClasses + 1> idle;
    ~FreeLists() {
        for (std::size_t c = 1; c <= kClasses; ++c) {
            for (void* frame : idle[c]) ::operator delete(frame, c* FramePool::kGranularity);
        }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c > kClasses) return ::operator new(size);
    auto& idle = Lists().idle[c];
    // Takes the full class size, so the block fits a later, larger request of its class: a 70-byte
    // frame gets 128 bytes.
    if (idle.empty()) return ::operator new(c* kGranularity);
    void* frame = idle.back();
    idle.pop_back();
    return frame;
}

void FramePool::Free(void* frame, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c > kClasses) {
        ::operator delete(frame, size);
        return;
    }
    auto& idle = Lists().idle[c];
    // Growing the list can throw, which would terminate a noexcept function; the block then goes
    // back to the heap.
    try {
        idle.push_back(frame);
    } catch (...) {
        ::operator delete(frame, c* kGranularity);
    }
}

}  // namespace gf::detail
