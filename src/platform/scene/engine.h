#pragma once
// The engine: owns every game object, the clocks, timed calls, routines, scenes and resources,
// and runs the frame loop in this order:
//   input → fixed steps due (Start pending, FixedUpdate, systems' fixed step with physics and
//   contact callbacks, routines waiting for the fixed step) → timed calls due → Update →
//   routines due → LateUpdate → systems' late frame → destroy queue → scene load → end of frame.
// At time scale 0 no fixed step runs, frame time is 0 and scaled waits are frozen; Update runs.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/input/input.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/game_object.h"
#include "platform/scene/resource_registry.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine_scheduler.h"
#include "platform/time/time_state.h"
#include "platform/time/timed_calls.h"

namespace wk {

// The components of one type an engine holds (derived types included), objects in creation
// order and each object's components in order: what FindObjectsOfType walks, without a scan
// of the scene. Components of inactive objects are included and those being destroyed stay
// until the end of the frame, so a walk tests IsDestroying() and activeInHierarchy() as it
// needs. Adding a component to a matching type changes the list: do not hold an iterator
// across code that may add components.
template <typename T>
class ComponentList {
 public:
  explicit ComponentList(const std::vector<Component*>& items) : items_(&items) {}
  class Iterator {
   public:
    explicit Iterator(std::vector<Component*>::const_iterator it) : it_(it) {}
    T* operator*() const { return static_cast<T*>(*it_); }
    Iterator& operator++() {
      ++it_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return it_ != o.it_; }

   private:
    std::vector<Component*>::const_iterator it_;
  };
  Iterator begin() const { return Iterator(items_->begin()); }
  Iterator end() const { return Iterator(items_->end()); }
  size_t size() const { return items_->size(); }
  T* operator[](size_t i) const { return static_cast<T*>((*items_)[i]); }

 private:
  const std::vector<Component*>* items_;
};

class Engine {
 public:
  Engine();  // becomes the current engine until destroyed
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* CurrentOrNull();

  // One frame of `unscaledDt` seconds.
  void Frame(double unscaledDt);
  // Runs frames of `dt` until `seconds` of frame time have passed (for tests and headless runs).
  void Run(double seconds, double dt = 1.0 / 60.0);

  TimeState& time() { return time_; }
  TimedCalls& timedCalls() { return timedCalls_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }
  ResourceRegistry& resources() { return resources_; }
  InputState& input() { return input_; }

  // Objects.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t);
  GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // Returns nullptr when no template is registered at `path`.
  GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
  // Deferred to the end of the frame (or `delay` seconds of scaled time later); safe to repeat.
  void Destroy(Object* obj, float delay = 0.0f);
  // The same after `delay` seconds of unscaled time: for things that run at time scale 0 too,
  // such as a sound played in the paused menu.
  void DestroyAfterRealtime(Object* obj, float delay);
  void DontDestroyOnLoad(GameObject* obj);
  // Destroys every object now, with its callbacks (the end of a session, before the services the
  // objects use go away).
  void DestroyAllObjects();
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Build batches: Awake/OnEnable of components created inside wait until the outermost closes.
  void BeginBatch() { ++batchDepth_; }
  void EndBatch();
  template <typename F>
  void Build(F&& f) {
    BeginBatch();
    f();
    EndBatch();
  }

  // Finding. Only objects active in the hierarchy, unless asked.
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <typename T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (T* t : ComponentsOfType<T>()) {
      if (Found(*t, includeInactive)) return t;
    }
    return nullptr;
  }
  template <typename T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (T* t : ComponentsOfType<T>()) {
      if (Found(*t, includeInactive)) out.push_back(t);
    }
    return out;
  }
  // Every component of type T, kept up to date as components come and go (see ComponentList).
  // The first call for a type builds its list; later calls and walks cost no scan.
  template <typename T>
  ComponentList<T> ComponentsOfType() const {
    static_assert(std::is_base_of_v<Component, T>);
    return ComponentList<T>(TypeList(&detail::kTypeKey<T>, [](Component* c) { return dynamic_cast<T*>(c) != nullptr; }));
  }

  // Systems driven by the frame loop, in the order added.
  template <typename T, typename... Args>
  T& AddSystem(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    systems_.push_back(std::move(owned));
    systemLookups_.clear();
    return ref;
  }
  template <typename T>
  T* GetSystem() const {
    const void* key = &detail::kTypeKey<T>;
    for (const SystemLookup& l : systemLookups_) {
      if (l.key == key) return static_cast<T*>(l.found);
    }
    T* found = nullptr;
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) {
        found = t;
        break;
      }
    }
    systemLookups_.push_back({key, found});
    return found;
  }

  // Application events raised by the host.
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  friend class GameObject;
  friend class Component;

  void OnAttached(Component& c);
  void Awaken(Component& c);
  void EnableIfReady(Component& c);
  void DisableIfLive(Component& c);
  void OnActiveChanged(GameObject& go, bool nowActive);
  void MarkDestroying(Component& c);
  void MarkDestroying(GameObject& go);
  void ProcessDestroyQueue();
  void DestroyCallbacks(GameObject& go);
  void FinishComponent(Component& c);
  void LoadPendingScene();
  void RunPendingStarts();
  template <typename F>
  void ForEachLiveBehaviour(const std::vector<Behaviour*>& list, F&& f);

  struct TypeListData {
    const void* key;
    bool (*matches)(Component*);
    std::vector<Component*> items;
  };
  struct SystemLookup {
    const void* key;
    EngineSystem* found;
  };
  const std::vector<Component*>& TypeList(const void* key, bool (*matches)(Component*)) const;
  void ListComponent(Component& c);
  void UnlistDestroyed();
  static bool Found(const Component& c, bool includeInactive);

  TimeState time_;
  TimedCalls timedCalls_;
  TimedCalls realtimeCalls_;  // on unscaled time
  RoutineScheduler routines_{time_};
  SceneManager scenes_;
  ResourceRegistry resources_;
  InputState input_;

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Behaviour*> behaviours_;
  // Those whose class has FixedUpdate, Update, LateUpdate: the frame loop walks only them.
  std::vector<Behaviour*> fixedUpdaters_;
  std::vector<Behaviour*> updaters_;
  std::vector<Behaviour*> lateUpdaters_;
  std::vector<Behaviour*> pendingStart_;
  std::vector<Component*> batchPending_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  mutable std::vector<SystemLookup> systemLookups_;
  mutable std::vector<std::unique_ptr<TypeListData>> typeLists_;
  uint64_t nextSerial_ = 0;
  std::vector<Behaviour*> startBatch_;  // RunPendingStarts' working lists, kept to reuse
  std::vector<Behaviour*> startWaiting_;
  int batchDepth_ = 0;
  bool quitRequested_ = false;
  Engine* previous_ = nullptr;
};

// Static helpers for game code, acting on the current engine.
void Destroy(Object* obj, float delay = 0.0f);
GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

}  // namespace wk
