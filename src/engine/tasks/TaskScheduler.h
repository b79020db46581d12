// SPDX-License-Identifier: MIT
#pragma once

namespace gf {

class Component;

// Resumes suspended routines from the frame loop. (Placeholder: filled in by the tasks module.)
class TaskScheduler {
public:
    // After the FixedUpdate hooks of one fixed step.
    void RunFixedStep() {}
    // After the Update hooks of a frame.
    void RunFrame() {}
    // Routines owned by the component are destroyed without resuming.
    void OnComponentDestroyed(Component* /*component*/) {}
    // Engine teardown: every suspended routine is destroyed.
    void Shutdown() {}
};

}  // namespace gf
