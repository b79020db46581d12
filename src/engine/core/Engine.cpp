// SPDX-License-Identifier: MIT
#include "engine/core/Engine.h"

#include "engine/core/Time.h"
#include "engine/jobs/JobSystem.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <stdexcept>

namespace gf {
namespace {
// Float slack so 1/60 s frames add up to whole 0.02 s steps without drifting a step late.
constexpr double kStepEpsilon = 1e-9;
// Infinity serves as "no request" because std::min with a finite wait gives the finite one, so no
// separate flag is needed.
constexpr double kNever = std::numeric_limits<double>::infinity();
// Workers report to the main thread only through the frame loop: look this often while jobs run.
constexpr double kJobPollSeconds = 0.03;

// Appends the object first and its descendants after it, depth first: A with children B and D,
// where B holds C, gives A, B, C, D. Callers walk this copy, so hooks that change child lists
// don't disturb their loops.
void CollectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform()->children()) CollectSubtree(child->gameObject(), out);
}
}  // namespace

Engine::Engine(std::unique_ptr<Clock> clock)
    : _clock(clock ? std::move(clock) : std::make_unique<RealClock>()),
      _tasks(std::make_unique<TaskScheduler>()),
      _tweens(std::make_unique<TweenManager>()),
      _jobs(std::make_unique<JobSystem>()),
      _frameRequest(kNever) {
    assert(!_current && "only one engine at a time");
    _current = this;
    // The clock counters are static members, so a second engine in the same process would
    // otherwise go on from the time of the previous one.
    Time::Reset();
}

// Jobs, routines and tweens stop before the objects they may refer to are destroyed. The managers
// themselves must still exist at that point, since DestroyNow calls into them, and _current is
// cleared last because destroy hooks may reach the engine through it.
Engine::~Engine() {
    _jobs->Shutdown();
    _tasks->Shutdown();
    _tweens->KillAll();
    DestroyAllObjects();
    _current = nullptr;
}

void Engine::DestroyAllObjects() {
    std::vector<GameObject*> roots;
    for (auto& o : _objects) {
        if (o->IsAlive() && !o->parent()) roots.push_back(o.get());
    }
    // Newest first: later objects lean on the managers made before them, as on a scene unload.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) DestroyNow(*it);
    // Every object is dead by now, so requests queued earlier or by the hooks above have nothing
    // left to do. They must be dropped before CompactLists frees the objects they point to.
    _destroyObjects.clear();
    _destroyComponents.clear();
    CompactLists();
}

void Engine::SetScenes(std::vector<SceneDefinition> scenes) { _scenes = std::move(scenes); }

const std::string& Engine::activeSceneName() const {
    static const std::string none;
    return _activeScene >= 0 ? _scenes[static_cast<size_t>(_activeScene)].name : none;
}

void Engine::AddSceneUnloadedListener(std::function<void(int)> listener) {
    _sceneUnloadedListeners.push_back(std::move(listener));
}

// Only records the index, so the last valid call in a frame wins. A bad index throws and leaves an
// earlier request in place.
void Engine::LoadScene(int index) {
    if (index < 0 || index >= sceneCount()) {
        throw std::out_of_range("scene index " + std::to_string(index) + " is not in the build (" +
                                std::to_string(sceneCount()) + " scenes)");
    }
    _pendingScene = index;
}

void Engine::LoadSceneImmediately(int index) {
    LoadScene(index);
    // LoadScene served as the range check; its request is withdrawn here, before any hook,
    // listener or build function runs. A LoadScene made by one of those therefore stays pending
    // for a later frame.
    _pendingScene = -1;
    ProcessDestroyQueue();
    UnloadActiveScene();
    _activeScene = index;
    _buildingScene = index;
    _scenes[static_cast<size_t>(index)].build();
    _buildingScene = -1;
}

// Only roots are tested for persistence, as DestroyNow takes the whole subtree along. They are
// gathered first because destroy hooks may create objects and so reallocate _objects.
void Engine::UnloadActiveScene() {
    std::vector<GameObject*> roots;
    for (auto& o : _objects) {
        if (o->IsAlive() && !o->parent() && o->scene() != GameObject::kPersistentScene)
            roots.push_back(o.get());
    }
    for (GameObject* root : roots) DestroyNow(root);
    CompactLists();
    // On the first load there is no previous scene (-1), so listeners are not called. They run
    // after the old objects have been freed.
    if (_activeScene >= 0) {
        for (auto& listener : _sceneUnloadedListeners) listener(_activeScene);
    }
}

// Quit is looked at between frames only, so the frame that asks for it still renders and empties
// its destroy queue.
void Engine::RunFrames(int count) {
    for (int i = 0; i < count && !_quitRequested; ++i) RunFrame();
}

void Engine::Run() {
    while (!_quitRequested) RunFrame();
}

double Engine::SecondsUntilDue() const {
    if (_startsDue || _pendingScene >= 0 || _tweens->activeCount() > 0) return 0.0;
    // The nearest wait wins: a frame request of 0.5 s and a routine due in 0.2 s give 0.2, or 0.03
    // while jobs are running.
    double due = std::min(_frameRequest, _tasks->SecondsUntilDue());
    if (_jobs->busy()) due = std::min(due, kJobPollSeconds);
    return due;
}

void Engine::RequestFrameWithin(double seconds) {
    // Keeps the soonest request, so 0.5 followed by 0.2 leaves 0.2, and a negative time counts as
    // 0.
    _frameRequest = std::min(_frameRequest, std::max(0.0, seconds));
}

void Engine::RunFrame() {
    _inFrame = true;
    const double maxDelta = double{Time::kMaximumDeltaTime} + _idleWait;
    _idleWait = 0.0;
    // Forgotten before the hooks run, not after, so that what they ask for in this frame is still
    // there when SecondsUntilDue is read.
    _frameRequest = kNever;
    const double delta = std::min(_clock->NextFrame(targetFrameRate), maxDelta);
    Time::_frameCount++;
    Time::_unscaledDeltaTime = static_cast<float>(delta);
    Time::_unscaledTime += delta;
    // Scaling comes after the cap: with a time scale of 0.5, a 0.02 s frame advances game time by
    // 0.01 s and unscaled time by 0.02 s.
    Time::_deltaTime = static_cast<float>(delta * Time::_timeScale);
    Time::_time += Time::_deltaTime;

    if (pollEvents) pollEvents();
    _jobs->RunCompletions();
    RunPendingStarts();

    // The remainder carries over to the next frame. At time scale 1, six frames of 1/60 s make 0.1
    // s, which is five steps of 0.02 s: none in the first frame, then one in each of the other
    // five.
    _fixedAccumulator += Time::_deltaTime;
    while (_fixedAccumulator + kStepEpsilon >= Time::_fixedDeltaTime) {
        _fixedAccumulator -= Time::_fixedDeltaTime;
        FixedStep();
    }

    ForEachRunning(_withUpdate, [](Component* c) { c->Update(); });
    _tasks->RunFrame();
    _tweens->RunFrame(Time::_deltaTime, Time::_unscaledDeltaTime);
    ForEachRunning(_withLateUpdate, [](Component* c) { c->LateUpdate(); });
    if (render) render();

    // Destruction comes after render, so pointers to objects destroyed during the hooks stay valid
    // for the whole frame. The scene load follows it and finds the queues already emptied.
    ProcessDestroyQueue();
    DropIdleFromRunningLists();
    if (_pendingScene >= 0) LoadSceneImmediately(_pendingScene);
    _inFrame = false;
}

void Engine::FixedStep() {
    // Starts are looked for before every step, so a component enabled during one fixed step can
    // take part in the next one of the same frame.
    RunPendingStarts();
    Time::_fixedTime += Time::_fixedDeltaTime;
    Time::_inFixedStep = true;
    ForEachRunning(_withFixedUpdate, [](Component* c) { c->FixedUpdate(); });
    _tweens->RunFixedStep(Time::_fixedDeltaTime);
    _tasks->RunFixedStep();
    Time::_inFixedStep = false;
}

template <typename Hook>
void Engine::ForEachRunning(RunningList& list, Hook hook) {
    // Hooks may enable, disable or destroy components; ListRunning and Unlist keep the index in step,
    // so that the walk sees what it would see in creation order.
    _walkedList = &list;
    // The size is read again on each pass because hooks can lengthen or shorten the list. A
    // component inserted behind the current position waits for the next walk; one inserted ahead
    // is still reached in this one.
    for (_walkIndex = 0; _walkIndex < list.components.size(); ++_walkIndex) {
        Component* c = list.components[_walkIndex];
        // OnEnable ran without OnDisable: active and enabled, without walking up the hierarchy.
        if (c->_started && c->_enabledCalled && !c->_destroyPending) hook(c);
    }
    _walkedList = nullptr;
}

// A component that has already started goes straight back to the running lists, so Start is not
// repeated; a new one waits for RunPendingStarts.
void Engine::NoteEnabled(Component* component) {
    if (component->_started) {
        ListRunning(component);
    } else {
        AwaitStart(component);
        _startsDue = true;
    }
}

void Engine::ListRunning(Component* component) {
    for (RunningList* list : {&_withFixedUpdate, &_withUpdate, &_withLateUpdate}) {
        // A component disabled and enabled again within a frame is still listed, and the bit in
        // _listedHooks keeps it from being entered twice.
        if (!(component->_hooks & list->hook) || (component->_listedHooks & list->hook)) continue;
        component->_listedHooks |= list->hook;
        auto& entries = list->components;
        const auto at =
            std::upper_bound(entries.begin(), entries.end(), component->_sequence,
                             [](uint64_t sequence, const Component* c) { return sequence < c->_sequence; });
        const auto index = static_cast<size_t>(at - entries.begin());
        entries.insert(at, component);
        // Inserting at or before the current entry pushes that entry one place up. With the walk
        // at 2 and an insertion at 1, the index becomes 3, so the running component is not called
        // a second time.
        if (list == _walkedList && index <= _walkIndex) ++_walkIndex;
    }
}

void Engine::Unlist(Component* component) {
    for (RunningList* list : {&_withFixedUpdate, &_withUpdate, &_withLateUpdate}) {
        if (!(component->_listedHooks & list->hook)) continue;
        component->_listedHooks &= static_cast<uint8_t>(~list->hook);
        auto& entries = list->components;
        const auto at = std::find(entries.begin(), entries.end(), component);
        if (at == entries.end()) continue;
        const auto index = static_cast<size_t>(at - entries.begin());
        entries.erase(at);
        // Unsigned wrap-around is intended: the loop's increment brings the index back to 0.
        if (list == _walkedList && index <= _walkIndex) --_walkIndex;
    }
}

// Disabling a component leaves its entry in place, where ForEachRunning skips it; this sweep takes
// such entries out together. Clearing the bit lets ListRunning add the component again later.
void Engine::DropIdleFromRunningLists() {
    for (RunningList* list : {&_withFixedUpdate, &_withUpdate, &_withLateUpdate}) {
        std::erase_if(list->components, [list](Component* c) {
            if (c->IsAlive() && c->_started && c->_enabledCalled && !c->_destroyPending) return false;
            c->_listedHooks &= static_cast<uint8_t>(~list->hook);
            return true;
        });
    }
}

void Engine::RunPendingStarts() {
    // Nothing was added or enabled since the last pass: nothing can be due.
    if (!_startsDue) return;
    // Cleared before the loop, so a component enabled by some Start raises it again and gets
    // another pass if this one has gone past its place.
    _startsDue = false;
    _startingPending = true;
    for (_startIndex = 0; _startIndex < _pendingStart.size(); ++_startIndex) {
        Component* c = _pendingStart[_startIndex];
        if (c->_started || !c->_enabledCalled || c->_destroyPending) continue;
        // Set before the call: if Start disables and re-enables its own component, NoteEnabled
        // then treats it as started and does not queue a second Start.
        c->_started = true;
        c->Start();
        if (c->IsAlive() && c->_enabledCalled && !c->_destroyPending) ListRunning(c);
    }
    _startingPending = false;
    // Components disabled before their Start leave too; enabling them lists them again.
    std::erase_if(_pendingStart, [](Component* c) {
        if (c->IsAlive() && !c->_started && c->_enabledCalled) return false;
        if (c->IsAlive()) c->_awaitingStart = false;
        return true;
    });
}

// Only enabled components wait for their Start, in creation order: idle pooled objects cost nothing.
void Engine::AwaitStart(Component* component) {
    if (component->_awaitingStart) return;
    component->_awaitingStart = true;
    const auto at =
        std::upper_bound(_pendingStart.begin(), _pendingStart.end(), component->_sequence,
                         [](uint64_t sequence, const Component* c) { return sequence < c->_sequence; });
    const auto index = static_cast<size_t>(at - _pendingStart.begin());
    _pendingStart.insert(at, component);
    // The same correction as in ListRunning: an older component inserted before the current one
    // must not make the loop visit the current one twice.
    if (_startingPending && index <= _startIndex) ++_startIndex;
}

GameObject* Engine::CreateObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    // Before the first load _activeScene is -1, which equals kPersistentScene. Raising it to 0
    // keeps objects made that early from surviving scene loads.
    raw->_scene = _buildingScene >= 0 ? _buildingScene : std::max(_activeScene, 0);
    _objects.push_back(std::move(object));
    if (parent) raw->SetParent(parent);
    return raw;
}

void Engine::RegisterComponent(Component* component) {
    _components.push_back(component);
    // Numbers only grow and are not reused, so they can serve as the sort key of the start and
    // running lists, even for a component enabled long after its creation.
    component->_sequence = _nextSequence++;
    // Room for every component in the lists it may join, taken now: enabling a pooled object the first
    // time, mid-level, then allocates nothing.
    if (_pendingStart.capacity() < _components.capacity()) {
        _pendingStart.reserve(_components.capacity());
        for (RunningList* list : {&_withFixedUpdate, &_withUpdate, &_withLateUpdate})
            list->components.reserve(_components.capacity());
    }
}

// Climbs to the root because UnloadActiveScene judges a tree by its root alone; marking a child
// therefore keeps its whole tree.
void Engine::MarkPersistent(GameObject* object) {
    GameObject* root = object;
    while (root->parent()) root = root->parent();
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) o->_scene = GameObject::kPersistentScene;
}

// The whole subtree is flagged at once, so its hooks stop running in this frame, but only the top
// object is queued. A later request for a flagged descendant returns early.
void Engine::RequestDestroy(GameObject* object) {
    if (object->_destroyPending) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->_destroyPending = true;
        for (auto& c : o->_components) c->_destroyPending = true;
    }
    _destroyObjects.push_back(object);
}

void Engine::RequestDestroy(Component* component) {
    if (component->_destroyPending) return;
    component->_destroyPending = true;
    _destroyComponents.push_back(component);
}

void Engine::ProcessDestroyQueue() {
    bool destroyed = false;
    // Destroy hooks may ask for more destruction; keep going until nothing is left.
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        destroyed = true;
        // The queue is moved out because hooks may append to it during the loop; new entries wait
        // for the next round. Components precede objects, and dead objects stay allocated until
        // CompactLists, so IsAlive can still be asked of queued pointers.
        auto components = std::move(_destroyComponents);
        _destroyComponents.clear();
        for (Component* c : components) {
            if (c->IsAlive()) DestroyNow(c);
        }
        auto objects = std::move(_destroyObjects);
        _destroyObjects.clear();
        for (GameObject* o : objects) {
            if (o->IsAlive()) DestroyNow(o);
        }
    }
    if (destroyed) CompactLists();
}

void Engine::DestroyNow(Component* component) {
    if (component->_enabledCalled) {
        component->_enabledCalled = false;
        component->OnDisable();
    }
    if (component->_awoken) component->OnDestroy();
    _tasks->OnComponentDestroyed(component);
    component->MarkDead();
    Unlist(component);
    // The slot is emptied instead of erased, so other entries keep their positions until
    // CompactLists.
    std::replace(_components.begin(), _components.end(), component, static_cast<Component*>(nullptr));
    if (const auto pending = std::find(_pendingStart.begin(), _pendingStart.end(), component);
        pending != _pendingStart.end()) {
        const auto index = static_cast<size_t>(pending - _pendingStart.begin());
        _pendingStart.erase(pending);
        // Unsigned wrap-around is intended: the loop's increment brings the index back to 0.
        if (_startingPending && index <= _startIndex) --_startIndex;
    }
    auto& owned = component->_gameObject->_components;
    // This frees the component, so it has to come after every list holding a raw pointer to it has
    // let go.
    std::erase_if(owned, [component](const std::unique_ptr<Component>& c) { return c.get() == component; });
}

void Engine::DestroyNow(GameObject* object) {
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    // Two passes: every OnDisable in the subtree runs before the first OnDestroy, while all of its
    // objects are still alive.
    for (GameObject* o : subtree) {
        o->_destroyPending = true;
        for (auto& c : o->_components) {
            c->_destroyPending = true;
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                c->OnDisable();
            }
        }
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->_components) {
            if (c->_awoken) c->OnDestroy();
            _tasks->OnComponentDestroyed(c.get());
            c->MarkDead();
        }
        _tweens->OnObjectDestroyed(o);
        o->MarkDead();
    }
    // Detached after the hooks, which can still see the parent. A surviving parent must not keep a
    // child pointer to an object that CompactLists frees.
    object->transform()->SetParent(nullptr);
}

// Objects own their components, so _objects goes last: the sweeps before it still read the dead
// components.
void Engine::CompactLists() {
    DropIdleFromRunningLists();
    std::erase_if(_components, [](Component* c) { return !c || !c->IsAlive(); });
    std::erase_if(_pendingStart, [](Component* c) { return !c->IsAlive(); });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

// Returns the earliest created match, or null. Inactive objects and those awaiting destruction are
// passed over.
GameObject* Engine::FindWithTag(const std::string& tag) const {
    for (const auto& o : _objects) {
        if (o->IsAlive() && !o->_destroyPending && o->activeInHierarchy() && o->CompareTag(tag))
            return o.get();
    }
    return nullptr;
}

GameObject* Engine::Find(const std::string& name) const {
    for (const auto& o : _objects) {
        if (o->IsAlive() && !o->_destroyPending && o->activeInHierarchy() && o->name() == name)
            return o.get();
    }
    return nullptr;
}

}  // namespace gf
