// SPDX-License-Identifier: MIT
#pragma once

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gf {

class JobSystem;
class TaskScheduler;
class TweenManager;

// A scene is a function that builds its objects.
struct SceneDefinition {
    std::string name;
    std::function<void()> build;
};

// The frame loop, the fixed-step loop and the registry of every live object.
// One engine exists at a time; it is reached through Engine::Current().
//
// One frame: input events, completions of finished jobs, pending Starts, fixed steps (FixedUpdate,
// fixed-step tweens, fixed-step routines) as the accumulated time asks, Update, routines, tweens,
// LateUpdate, render, then deferred destruction and the requested scene load.
class Engine {
public:
    explicit Engine(std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current() { return _current; }

    Clock& clock() { return *_clock; }
    TaskScheduler& tasks() { return *_tasks; }
    TweenManager& tweens() { return *_tweens; }
    JobSystem& jobs() { return *_jobs; }

    // Frames per second the loop aims at (capped at 60); <= 0 means the cap.
    int targetFrameRate = 60;
    // Called at the start of every frame, before any fixed step (input events).
    std::function<void()> pollEvents;
    // Called at the end of every frame, after LateUpdate.
    std::function<void()> render;

    void SetScenes(std::vector<SceneDefinition> scenes);
    // Loads a scene now; used for the first scene before the loop starts.
    void LoadSceneImmediately(int index);
    // Replaces the active scene at the end of the current frame.
    void LoadScene(int index);
    int activeScene() const { return _activeScene; }
    const std::string& activeSceneName() const;
    int sceneCount() const { return static_cast<int>(_scenes.size()); }
    // Told the index of every scene that has been unloaded.
    void AddSceneUnloadedListener(std::function<void(int)> listener);

    void RunFrame();
    void RunFrames(int count);
    // Seconds of frame time until the loop has work again whether or not input comes: 0 while
    // anything runs frame by frame (tweens, routines awaiting the next frame or step, starts due),
    // the nearest delay or frame request otherwise, infinity when only input can change anything.
    double SecondsUntilDue() const;
    // For components that count time in their hooks: the loop runs a frame within `seconds` even
    // when it would otherwise sleep. Asked again every frame; a frame forgets the older requests.
    void RequestFrameWithin(double seconds);
    // The window loop slept this long on purpose: the next frame counts the time in full instead of
    // capping it as lag, so timers keep real time across the sleep.
    void NoteIdleWait(double seconds) { _idleWait = seconds; }
    // Runs frames until Quit() is asked for.
    void Run();
    void Quit() { _quitRequested = true; }
    // Destroys every object now, persistent ones too (shutdown, test teardown).
    void DestroyAllObjects();
    bool quitRequested() const { return _quitRequested; }

    // Live components of type T in the loaded scenes (active ones unless asked otherwise).
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (Component* c : _components) {
            if (!c || c->_destroyPending) continue;
            if (!includeInactive && !c->isActiveAndEnabled()) continue;
            if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
        }
        return found;
    }
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : _components) {
            if (!c || c->_destroyPending) continue;
            if (!includeInactive && !c->isActiveAndEnabled()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    GameObject* FindWithTag(const std::string& tag) const;
    GameObject* Find(const std::string& name) const;
    size_t objectCount() const { return _objects.size(); }

private:
    friend class GameObject;
    friend class Component;

    GameObject* CreateObject(std::string name, GameObject* parent);
    void RegisterComponent(Component* component);
    void RequestDestroy(GameObject* object);
    void RequestDestroy(Component* component);
    void MarkPersistent(GameObject* object);

    void RunPendingStarts();
    // A component became active and enabled: its Start may be due, or it runs again.
    void NoteEnabled(Component* component);
    // Puts a started, enabled component into the lists of the hooks it overrides.
    void ListRunning(Component* component);
    void AwaitStart(Component* component);
    void Unlist(Component* component);
    void DropIdleFromRunningLists();
    void FixedStep();
    struct RunningList {
        uint8_t hook;
        std::vector<Component*> components;
    };
    template <typename Hook>
    void ForEachRunning(RunningList& list, Hook hook);
    void ProcessDestroyQueue();
    void DestroyNow(GameObject* object);
    void DestroyNow(Component* component);
    void UnloadActiveScene();
    void CompactLists();

    static inline Engine* _current = nullptr;

    std::unique_ptr<Clock> _clock;
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<TweenManager> _tweens;
    std::unique_ptr<JobSystem> _jobs;

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;  // null slots are compacted at the end of the frame
    // Per hook, the started and enabled components whose class overrides it, in creation order; the
    // many idle pooled objects stay out. Entries that stopped running leave at the end of the frame.
    RunningList _withFixedUpdate{Component::kFixedUpdateHook, {}};
    RunningList _withUpdate{Component::kUpdateHook, {}};
    RunningList _withLateUpdate{Component::kLateUpdateHook, {}};
    // The list being walked and where, so that lists can change under the walk.
    RunningList* _walkedList = nullptr;
    size_t _walkIndex = 0;
    uint64_t _nextSequence = 0;
    bool _startingPending = false;
    size_t _startIndex = 0;
    std::vector<Component*> _pendingStart;
    std::vector<GameObject*> _destroyObjects;
    std::vector<Component*> _destroyComponents;

    std::vector<SceneDefinition> _scenes;
    std::vector<std::function<void(int)>> _sceneUnloadedListeners;
    int _activeScene = -1;
    int _buildingScene = -1;
    int _pendingScene = -1;

    double _fixedAccumulator = 0.0;
    double _frameRequest;  // the soonest RequestFrameWithin of this frame (infinity: none)
    double _idleWait = 0.0;
    bool _quitRequested = false;
    bool _inFrame = false;
    bool _startsDue = false;
};

// The engine's scene calls, as game code spells them.
class SceneManager {
public:
    static void LoadScene(int index) { Engine::Current()->LoadScene(index); }
    static int GetActiveSceneIndex() { return Engine::Current()->activeScene(); }
};

}  // namespace gf
