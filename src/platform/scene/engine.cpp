/*
 * Drives the scene: keeps the objects, advances the clocks and delivers the lifecycle callbacks. A
 * component enters through OnAttached, is woken and enabled once its batch has closed and its
 * object is active, and a behaviour then waits in pendingStart_ until a phase runs its Start.
 * Destruction has two stages: MarkDestroying sets flags and cancels calls straight away, while
 * ProcessDestroyQueue later delivers OnDisable and OnDestroy and frees the memory. Callbacks can
 * re-enter this code, so state flags are set before the callback they stand for, and lists are
 * moved aside, copied or walked by index.
 */
#include "platform/scene/engine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace wk {
namespace {
Engine* g_current = nullptr;
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Engines nest: the one current until now is remembered and becomes current again, with its clock,
// when this one is destroyed.
Engine::Engine() : previous_(g_current) {
  g_current = this;
  Time::Install(&time_);
}

Engine::~Engine() {
  // Tear the scene down with its callbacks so components can unregister from systems.
  DestroyAllObjects();
  // Objects are freed before the systems, so a component's destructor still runs while they exist.
  objects_.clear();
  systems_.clear();
  g_current = previous_;
  Time::Install(previous_ ? &previous_->time_ : nullptr);
}

Engine& Engine::Current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

Engine* Engine::CurrentOrNull() { return g_current; }

// ---- Lifecycle -------------------------------------------------------------------------------

void Engine::OnAttached(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    behaviours_.push_back(b);
    pendingStart_.push_back(b);
  }
  if (batchDepth_ > 0) {
    c.awaitingBatch_ = true;
    batchPending_.push_back(&c);
    // Awake and OnEnable are left to EndBatch; the behaviour already holds its place in the update
    // and Start order.
    return;
  }
  if (c.owner_->activeInHierarchy()) {
    Awaken(c);
    EnableIfReady(c);
  }
}

void Engine::Awaken(Component& c) {
  if (c.awake_ || c.awaitingBatch_ || c.destroying_) return;
  // Set before the call so that an Awake which activates its own object cannot run a second time.
  c.awake_ = true;
  c.Awake();
}

void Engine::EnableIfReady(Component& c) {
  if (c.live_ || !c.awake_ || !c.enabled_ || c.destroying_ || !c.owner_->activeInHierarchy()) return;
  // Set before OnEnable: a component that disables itself inside it is then seen as live and gets
  // the matching OnDisable.
  c.live_ = true;
  c.OnEnable();
}

void Engine::DisableIfLive(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

void Engine::OnActiveChanged(GameObject& go, bool nowActive) {
  // Index loop: a callback may add components to this object.
  for (size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (nowActive) {
      Awaken(c);
      EnableIfReady(c);
    } else {
      DisableIfLive(c);
      // Routines stop here and not in DisableIfLive, because set_enabled(false) also goes through
      // that and must leave them running.
      if (auto* b = dynamic_cast<Behaviour*>(&c)) routines_.StopAll(b);
    }
  }
}

void Engine::EndBatch() {
  if (batchDepth_ <= 0) throw std::logic_error("EndBatch without BeginBatch");
  // An inner batch only lowers the depth; the outermost one delivers the callbacks.
  if (--batchDepth_ > 0) return;
  while (!batchPending_.empty()) {
    // The list is moved out because an Awake may open a batch of its own, which fills and drains
    // batchPending_ during this walk.
    std::vector<Component*> pending = std::move(batchPending_);
    batchPending_.clear();
    // All flags are cleared before the first Awake, since Awaken refuses a component still
    // waiting: one Awake may activate another object of the same batch.
    for (Component* c : pending) c->awaitingBatch_ = false;
    for (Component* c : pending) {
      // Components on inactive objects are dropped from the list here; OnActiveChanged wakes them
      // when the object is activated.
      if (c->destroying_ || !c->owner_->activeInHierarchy()) continue;
      Awaken(*c);
      EnableIfReady(*c);
    }
  }
}

void Engine::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  std::vector<Behaviour*> list = std::move(pendingStart_);
  pendingStart_.clear();
  std::vector<Behaviour*> waiting;
  for (Behaviour* b : list) {
    if (b->destroying_ || b->started_) continue;
    // Not enabled or not active yet, so its Start is kept for a later phase.
    if (!b->live_) {
      waiting.push_back(b);
      continue;
    }
    b->started_ = true;
    b->Start();
  }
  // Behaviours created by a Start wait for the next phase, after those still waiting.
  waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
  // Example: with A and B pending and B disabled, A's Start creates C; the list becomes B, C.
  pendingStart_ = std::move(waiting);
}

template <typename F>
void Engine::ForEachLiveBehaviour(F&& f) {
  // Starts run at the head of each phase, so a behaviour has had Start before its first per-frame
  // callback.
  RunPendingStarts();
  const size_t count = behaviours_.size();  // behaviours added now wait for the next phase
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i];
    // Tested at the moment of the call: a behaviour disabled or destroyed by an earlier one in
    // this phase is skipped.
    if (b->started_ && b->live_ && !b->destroying_) f(*b);
  }
}

// ---- Frame loop ------------------------------------------------------------------------------

void Engine::Frame(double unscaledDt) {
  TimeState& t = time_;
  ++t.frameCount;
  t.unscaledDeltaTime = static_cast<float>(unscaledDt);
  t.unscaledTime += unscaledDt;
  t.realtime += unscaledDt;
  // The cap applies before the scale: with a maximum of 0.1 and a time scale of 2, a frame of 0.5
  // s advances scaled time by 0.2 s.
  const double scaledDt = std::min(unscaledDt, static_cast<double>(t.maximumDeltaTime)) * t.timeScale;
  const double newTime = t.frameTime + scaledDt;
  t.frameDeltaTime = static_cast<float>(scaledDt);

  // Index loops: a component may add a system from inside a system's callback (the first
  // animator or audio source created by a contact callback, say); it joins the running phase.
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();

  if (scaledDt > 0.0) {
    // Runs the steps that fit and carries the rest over: with a step of 0.02 and a new time of
    // 0.05, steps run at 0.02 and 0.04, and the next is due at 0.06. The epsilon keeps rounding
    // from pushing a step that is just due into the next frame.
    while (t.fixedTime + t.fixedDeltaTime <= newTime + kTimeEpsilon) {
      t.fixedTime += t.fixedDeltaTime;
      // During a step, time and deltaTime show the fixed clock; they are set back to frame values
      // after the loop.
      t.time = t.fixedTime;
      t.deltaTime = t.fixedDeltaTime;
      t.inFixedStep = true;
      ++t.fixedStepCount;
      ForEachLiveBehaviour([](Behaviour& b) { b.FixedUpdate(); });
      for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFixedStep(t.fixedDeltaTime);
      routines_.ResumeFixedStep();
      t.inFixedStep = false;
    }
  }

  t.frameTime = newTime;
  t.time = newTime;
  t.deltaTime = static_cast<float>(scaledDt);

  timedCalls_.RunDue(t.frameTime);
  // Unscaled time advances at time scale 0 too, so these calls still come due while the game is
  // paused.
  realtimeCalls_.RunDue(t.unscaledTime);
  ForEachLiveBehaviour([](Behaviour& b) { b.Update(); });
  routines_.ResumeFrame();
  ForEachLiveBehaviour([](Behaviour& b) { b.LateUpdate(); });
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnLateFrame();

  ProcessDestroyQueue();
  if (scenes_.hasPendingLoad()) LoadPendingScene();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnEndOfFrame();
  input_.BeginFrame();
}

void Engine::Run(double seconds, double dt) {
  // Rounds to the nearest whole number of frames, so a quotient such as 59.9999 gives 60 and not
  // 59.
  const long frames = static_cast<long>(seconds / dt + 0.5);
  for (long i = 0; i < frames && !quitRequested_; ++i) Frame(dt);
}

// ---- Objects ---------------------------------------------------------------------------------

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  // The vector holds owning pointers, so this address stays valid when the vector grows.
  GameObject* go = objects_.back().get();
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

GameObject* Engine::Instantiate(const Template& t) { return Instantiate(t, t.position, t.rotation, nullptr); }

GameObject* Engine::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  // The batch holds back Awake and OnEnable until the object is placed, built and parented. Inside
  // an outer batch they wait for that one to close.
  BeginBatch();
  GameObject* root = CreateGameObject(t.name);
  root->transform().SetPositionAndRotation(position, rotation);
  if (t.build) t.build(*root);
  if (parent) root->transform().SetParent(parent, true);
  EndBatch();
  return root;
}

GameObject* Engine::Instantiate(std::string_view path, Vector3 position, Quaternion rotation, Transform* parent) {
  const Template* t = resources_.FindTemplate(path);
  return t ? Instantiate(*t, position, rotation, parent) : nullptr;
}

void Engine::MarkDestroying(Component& c) {
  if (c.destroying_) return;
  c.destroying_ = true;
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    // Cancelled at the mark, not at the end of the frame, so nothing scheduled by a doomed
    // behaviour fires in between.
    timedCalls_.CancelAll(b);
    routines_.StopAll(b);
  }
}

void Engine::MarkDestroying(GameObject& go) {
  go.destroying_ = true;
  for (auto& c : go.components_) MarkDestroying(*c);
  // Descendants are only marked; Destroy queues the top object alone, and DestroyCallbacks reaches
  // the rest through it.
  for (Transform* child : go.transform().children()) MarkDestroying(child->gameObject());
}

void Engine::Destroy(Object* obj, float delay) {
  if (!obj || obj->destroying_) return;
  if (delay > 0.0f) {
    // The handle reads empty if the object goes before the delay is over, and Destroy then returns
    // at once.
    Ref<Object> ref(obj);
    // Scheduled under the engine, so destroying the behaviour that asked for it does not cancel
    // the call.
    timedCalls_.Schedule(this, "", [this, ref] { Destroy(ref.get()); }, time_.time + delay, 0.0);
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    MarkDestroying(*go);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    MarkDestroying(*c);
  }
  destroyQueue_.push_back(Ref<Object>(obj));
}

void Engine::DestroyAllObjects() {
  for (auto& go : objects_) {
    // Roots are enough, as their children go with them. Destroy only marks and queues here, so
    // objects_ keeps its length during the walk.
    if (!go->transform().parent()) Destroy(go.get());
  }
  ProcessDestroyQueue();
}

void Engine::DestroyAfterRealtime(Object* obj, float delay) {
  if (!obj || obj->destroying_) return;
  Ref<Object> ref(obj);
  realtimeCalls_.Schedule(this, "", [this, ref] { Destroy(ref.get()); }, time_.unscaledTime + delay, 0.0);
}

void Engine::DontDestroyOnLoad(GameObject* obj) {
  // Set on the root because LoadPendingScene looks only at roots; naming a child therefore keeps
  // its whole tree.
  if (obj) obj->transform().root()->gameObject().persistent_ = true;
}

void Engine::FinishComponent(Component& c) {
  // Repeated here for components added after their object was marked; for the others it does
  // nothing.
  MarkDestroying(c);
  DisableIfLive(c);
  // A component that was never woken gets no OnDestroy. The flag keeps it to one call when both
  // the component and its object were queued.
  if (c.awake_ && !c.destroyCalled_) {
    c.destroyCalled_ = true;
    c.OnDestroy();
  }
}

void Engine::DestroyCallbacks(GameObject& go) {
  if (go.finished_) return;
  // Set first, so an object queued both by itself and through its parent is handled once.
  go.finished_ = true;
  go.destroying_ = true;
  for (size_t i = 0; i < go.components_.size(); ++i) FinishComponent(*go.components_[i]);
  // A copy, because a callback may change the parent of a child and so alter the original list.
  std::vector<Transform*> kids = go.transform().children();
  for (Transform* child : kids) {
    MarkDestroying(child->gameObject());
    DestroyCallbacks(child->gameObject());
  }
}

void Engine::ProcessDestroyQueue() {
  // A callback may destroy more objects; they land in the emptied queue and are handled by another
  // round of this loop.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch = std::move(destroyQueue_);
    destroyQueue_.clear();
    std::vector<GameObject*> roots;
    std::vector<Component*> parts;
    for (auto& ref : batch) {
      Object* obj = ref.get();
      if (!obj) continue;
      if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyCallbacks(*go);
        roots.push_back(go);
      } else if (auto* c = dynamic_cast<Component*>(obj)) {
        FinishComponent(*c);
        parts.push_back(c);
      }
    }
    // Objects marked with a destroyed parent but moved out of it since are destroyed too.
    for (size_t i = 0; i < objects_.size(); ++i) {
      GameObject* go = objects_[i].get();
      if (go->destroying_ && !go->finished_) {
        DestroyCallbacks(*go);
        roots.push_back(go);
      }
    }
    // Forget the doomed behaviours before their memory goes.
    auto doomed = [](Behaviour* b) { return b->destroying_; };
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), doomed), behaviours_.end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(), doomed), pendingStart_.end());
    batchPending_.erase(std::remove_if(batchPending_.begin(), batchPending_.end(), [](Component* c) { return c->destroying_; }),
                        batchPending_.end());
    // Components destroyed on their own are removed from an owner that lives on.
    for (Component* c : parts) {
      if (c->owner_->destroying_) continue;  // goes with its object
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
    }
    for (GameObject* go : roots) {
      // A surviving parent holds a plain pointer to this transform, so it is unlinked before the
      // memory goes.
      if (Transform* p = go->transform().parent(); p && !p->gameObject().destroying_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &go->transform()), siblings.end());
        go->transform().parent_ = nullptr;
      }
    }
    // Freed after all callbacks of the round, so these can still reach each other's objects. The
    // test is finished_, not destroying_: an object marked late in the round still awaits its
    // callbacks.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](const auto& go) { return go->finished_; }),
                   objects_.end());
  }
}

void Engine::LoadPendingScene() {
  std::string name = std::move(scenes_.pending_);
  // Emptied before any callback runs, so a load requested during this one is not wiped and waits
  // for the next frame.
  scenes_.pending_.clear();
  for (auto& go : objects_) {
    if (!go->transform().parent() && !go->persistent_) Destroy(go.get());
  }
  // The old scene is gone before the new one is built, and its OnDestroy callbacks still see the
  // old active name.
  ProcessDestroyQueue();
  scenes_.previous_ = std::exchange(scenes_.active_, name);
  ++scenes_.loadCount_;
  auto it = scenes_.recipes_.find(name);
  // As a batch, so no Awake runs until the whole recipe has. Listeners of sceneLoaded come after
  // Awake and OnEnable but before Start.
  Build([&] { it->second(); });
  scenes_.sceneLoaded.Raise(name);
}

// ---- Finding ---------------------------------------------------------------------------------

GameObject* Engine::Find(std::string_view name) const {
  for (const auto& go : objects_) {
    // Destroyed objects stay listed until the queue is processed, hence the first test. With equal
    // names, the earliest created wins.
    if (!go->destroying_ && go->activeInHierarchy() && go->name() == name) return go.get();
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (const auto& go : objects_) {
    if (!go->destroying_ && go->activeInHierarchy() && go->tag() == tag) return go.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& go : objects_) {
    if (!go->destroying_ && go->activeInHierarchy() && go->tag() == tag) out.push_back(go.get());
  }
  return out;
}

// ---- Application -----------------------------------------------------------------------------

void Engine::SendApplicationPause(bool paused) {
  // Handles to a snapshot: a handler may create behaviours, which are not called this time, or
  // remove some, whose handles then read empty.
  std::vector<Ref<Behaviour>> targets(behaviours_.begin(), behaviours_.end());
  for (auto& b : targets) {
    if (b && b->isActiveAndEnabled()) b->DispatchApplicationPause(paused);
  }
}

void Engine::SendApplicationQuit() {
  std::vector<Ref<Behaviour>> targets(behaviours_.begin(), behaviours_.end());
  for (auto& b : targets) {
    if (b && b->isActiveAndEnabled()) b->DispatchApplicationQuit();
  }
}

// ---- Static helpers --------------------------------------------------------------------------

void Destroy(Object* obj, float delay) { Engine::Current().Destroy(obj, delay); }

GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
  return Engine::Current().Instantiate(t, position, rotation, parent);
}

// Like the other helpers here, throws std::logic_error through Current when no engine is running.
bool Input::GetKeyDown(Key k) { return Engine::Current().input().GetKeyDown(k); }
bool Input::GetKey(Key k) { return Engine::Current().input().GetKey(k); }
bool Input::GetKeyUp(Key k) { return Engine::Current().input().GetKeyUp(k); }

}  // namespace wk
