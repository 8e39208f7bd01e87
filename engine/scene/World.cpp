/*
 * Keeps the scene's objects and drives them: Frame runs input, physics steps, updates, delayed
 * calls, routines, animation, GUI and rendering in a fixed order, then EndOfFrame frees what was
 * destroyed and switches scenes. Groups of objects are first staged by Build or by copying and
 * join the world in Attach, so a data error found while building leaves the running scene
 * untouched. A component is created, then enabled, then started, and a set of flags on it records
 * how far it got. Those flags decide whether it sits in the walk lists that the frame's callbacks
 * go through.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/core/Log.h"
#include "engine/data/Registry.h"
#include "engine/data/ResourceName.h"

namespace engine {

// Hands out 0, 1, 2 and so on from one counter shared by the whole process, so a slot number means
// the same thing in any world.
std::size_t detail::NextSystemSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

namespace {

// Runs independent jobs, on a few threads where the build has them (the browser's may not).
void RunSideBySide(const std::vector<std::function<void()>>& jobs) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  for (const auto& job : jobs) job();
#else
  // The count is capped by the jobs, the hardware and 8: 3 jobs on 16 hardware threads use 3
  // threads, 20 jobs use 8. hardware_concurrency may report 0, hence the floor of 1; with no jobs
  // the result is 0 and the plain loop does nothing.
  const size_t threads = std::min<size_t>({jobs.size(), std::max(1u, std::thread::hardware_concurrency()), 8});
  if (threads <= 1) {
    for (const auto& job : jobs) job();
    return;
  }
  // Threads claim jobs by incrementing this shared index, so a job is run by exactly one thread
  // and a slow job does not hold up the rest.
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next++) < jobs.size();) jobs[i]();
  };
  // Counting starts at 1 because the calling thread works too.
  std::vector<std::thread> helpers;
  for (size_t i = 1; i < threads; ++i) helpers.emplace_back(work);
  work();
  // The helpers use `next` and `jobs` by reference, so they must finish before this returns. Build
  // also relies on the jobs being complete when it goes on to validate.
  for (std::thread& t : helpers) t.join();
#endif
}

// The world constructed last or whose Frame began last, whichever is later.
World* gCurrent = nullptr;
// Limits the catch-up after a long frame. With a step of 0.02 s, a frame of 2 s runs 50 steps,
// which cover 1 s, and the other second is dropped.
constexpr int kMaxPhysicsStepsPerFrame = 50;
// Slack for time comparisons, since summed fractions fall slightly short: ten additions of 0.1 in
// double give just under 1, and a call due at 1 would slip by a frame.
constexpr double kEpsilon = 1e-9;
}  // namespace

World* World::Current() { return gCurrent; }

std::uint64_t World::NextComponentOrder() {
  // Shared by all worlds and only rising, so components added to an object later sort after its
  // earlier ones in the walk lists.
  static std::uint64_t next = 0;
  return ++next;
}

World::World(std::filesystem::path assetsRoot) : assetsRoot_(std::move(assetsRoot)) { gCurrent = this; }

World::~World() {
  // Free the scene while systems still exist: components unregister from them as they go.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
  // Emptied before the objects go, so the StopRoutines calls made while freeing find no handle
  // that was already destroyed.
  routines_.clear();
  // Everything goes: mark it all first so no script hears of the others leaving.
  std::vector<GameObject*> roots;
  for (auto& o : objects_) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) c->destroyPending_ = true;
    if (!o->parent_) roots.push_back(o.get());
  }
  // The trees are freed while objects_ still holds the objects, because the disabled and destroyed
  // callbacks run in here and systems are told of each object.
  for (GameObject* root : roots) FreeTree(*root);
  objects_.clear();
  systems_.clear();
  // Another world may have become current meanwhile; its pointer must stay.
  if (gCurrent == this) gCurrent = nullptr;
}

// ---------------------------------------------------------------- objects

GameObject& World::CreateObject(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(this, std::move(name)));
  GameObject& o = *objects_.back();
  // The order number has to exist before activation, since walk lists are sorted by it.
  Adopt(o);
  // The new transform starts out dirty and unwatched, so linking it needs neither the marking nor
  // the watched count that Attach has to take care of.
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
  }
  // A new object starts with activeInHierarchy_ false; this turns it on unless the parent is
  // inactive.
  RefreshActivation(o);
  return o;
}

void World::Destroy(GameObject& object, float delaySeconds) {
  if (object.destroyPending_) return;
  // The due moment is in game time, so the delay stretches with a slow time scale and stands still
  // at scale 0. EndOfFrame checks it; until then the object is not marked and lookups still find
  // it.
  if (delaySeconds > 0) {
    delayedDestroy_.emplace_back(time.time + delaySeconds, &object);
    return;
  }
  Restructured();
  // The whole subtree is marked at once, so lookups and walks pass over it from now on, while the
  // memory stays until FreePending. Pointers held by code running at the moment therefore survive
  // this call.
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    o.destroyPending_ = true;
    for (GameObject* c : o.children_) mark(*c);
  };
  mark(object);
  // Only the top object is queued; FreeTree takes the children along.
  pendingDestroy_.push_back(&object);
}

void World::Destroy(Component& component) {
  if (component.destroyPending_) return;
  // From here GetComponent and the walks skip it; FreePending runs its last callbacks and removes
  // it from its object.
  component.destroyPending_ = true;
  Restructured();
  pendingComponentDestroy_.push_back(&component);
}

void World::MarkPersistent(GameObject& object) {
  // SwitchTo looks at the persistent flag of roots only, so the object must become a root to
  // outlive a scene. Its children stay because it stays.
  if (object.parent_) object.SetParent(nullptr, true);
  object.persistent_ = true;
}

GameObject* World::Find(std::string_view name) const {
  if (name.find('/') != std::string_view::npos) {
    // "Ship/Door/Lock" looks for a root named "Ship" and asks it for "Door/Lock". If several roots
    // share the name, they are tried in turn until one has an active match.
    size_t slash = name.find('/');
    std::string_view rootName = name.substr(0, slash);
    for (auto& o : objects_)
      if (!o->parent_ && o->name == rootName && o->activeInHierarchy_ && !o->destroyPending_)
        if (GameObject* c = o->FindChild(name.substr(slash + 1)); c && c->activeInHierarchy_) return c;
    return nullptr;
  }
  // The first match in joining order wins when names repeat.
  for (auto& o : objects_)
    if (o->name == name && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

GameObject* World::FindIncludingInactive(std::string_view name) const {
  // The name is compared whole here: a slash is not read as a path.
  for (auto& o : objects_)
    if (o->name == name && !o->destroyPending_) return o.get();
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag == tag && o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

GameObject* World::FindWithComponent(std::string_view typeName) const {
  for (auto& o : objects_)
    if (o->activeInHierarchy_ && !o->destroyPending_ && o->GetComponent(typeName)) return o.get();
  return nullptr;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->parent_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

// ---------------------------------------------------------------- lifecycle

// A subtree that comes to life is marked active as a whole before any of its components
// hears of it (as when a scene is built), so a component's OnCreated finds the objects
// below and beside it; then the callbacks run, parents first. Going inactive is told
// object by object on the way down.
void World::RefreshActivation(GameObject& object) {
  // Objects that turned active, parents before children. Destroy only marks objects, so these
  // pointers outlast a callback that calls it.
  std::vector<GameObject*> woken;
  Restructured();
  RefreshActivationFlags(object, woken);
  Restructured();
  for (GameObject* o : woken) {
    // Index loops: callbacks may add components or children, or switch objects off again.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      // Tested again for each component, as the previous one's callback may have switched the
      // object off or destroyed it.
      if (!o->activeInHierarchy_ || o->destroyPending_) break;
      Component& c = *o->components_[i];
      if (c.destroyPending_) continue;
      // OnCreated runs once in a component's life, even for a disabled component; switching the
      // object off and on again brings only OnDisabled and OnEnabled.
      if (!c.created_) {
        c.created_ = true;
        c.OnCreated();
      }
      if (c.enabled_ && o->activeInHierarchy_) ComponentBecameEligible(c);
    }
  }
}

void World::RefreshActivationFlags(GameObject& object, std::vector<GameObject*>& woken) {
  // Reads the parent's flag, so the parent must be settled first; the recursion below keeps that
  // order. An object with its own flag on under an inactive parent comes out inactive.
  bool active = object.activeSelf_ && (!object.parent_ || object.parent_->activeInHierarchy_);
  if (active != object.activeInHierarchy_) {
    object.activeInHierarchy_ = active;
    if (active) {
      woken.push_back(&object);
    } else {
      for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyPending_ || !c.live_) continue;
        // Cleared and delisted before the callback, so if OnDisabled switches something off again,
        // this component is not told twice.
        c.live_ = false;
        Delist(c);
        c.OnDisabled();
      }
      // Covers the routines of disabled components too, which the loop above passes over.
      StopRoutinesOf(object);
    }
  }
  for (size_t i = 0; i < object.children_.size(); ++i) RefreshActivationFlags(*object.children_[i], woken);
}

void World::ComponentBecameEligible(Component& c) {
  // Makes repeated enabling harmless: OnEnabled runs once for each change from not live to live.
  if (c.live_) return;
  c.live_ = true;
  // Listed before OnEnabled, so that a component which disables itself inside the callback is
  // taken off the lists again. One not yet started waits for RunPendingStarts, which keeps its
  // Update from running before Start.
  if (c.started_) Enlist(c);
  c.OnEnabled();
  // The queued flag keeps a component that is toggled several times before its Start from being
  // queued more than once.
  if (!c.started_ && !c.startQueued_) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
  }
}

void World::SetComponentEnabled(Component& c, bool enabled) {
  Restructured();
  // On an inactive object nothing happens now; RefreshActivation reads enabled_ when the object
  // wakes. Disabling a component alone, unlike deactivating its object, leaves its routines
  // running.
  if (!c.owner_->activeInHierarchy_ || c.destroyPending_) return;
  if (enabled) {
    ComponentBecameEligible(c);
  } else if (c.live_) {
    c.live_ = false;
    Delist(c);
    c.OnDisabled();
  }
}

void World::RunPendingStarts() {
  // Starts may enable more components; those start in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    // The entry reads as null once the component has been freed while waiting.
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    // Cleared even when the start is skipped below, so that the next enabling can queue the
    // component again.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->destroyPending_) continue;  // a disabled one waits to be enabled again
    // Set and enlisted before Start runs, so a component that disables itself in Start is properly
    // delisted.
    c->started_ = true;
    Enlist(*c);
    c->Start();
  }
  pendingStarts_.clear();
}

void World::Adopt(GameObject& object) {
  object.inScene_ = true;
  // Part of the key under which components are listed. It must not change while any of them is
  // listed, or Remove would search for the wrong key.
  object.order_ = ++nextOrder_;
}

// The object decides first, then the component: {3, 9} comes before {4, 2}.
WalkList::Key World::KeyOf(const Component& c) { return {c.owner_->order_, c.order_}; }

// A started, live component joins the walks of the callbacks its class has (as far as the
// world knows yet); it leaves them when it stops being live.
void World::Enlist(Component& c) {
  // Leaves out callbacks the class is known to lack and lists already joined. Adding the same key
  // twice would raise the list's live count twice for one entry.
  const std::uint8_t wanted = Component::kEveryWalk & ~c.idle_ & ~c.listed_;
  // Staged objects have no order number yet, so their components must not be listed.
  if (!wanted || !c.owner_->inScene_) return;
  const WalkList::Key key = KeyOf(c);
  if (wanted & Component::kPhysicsStepCall) physicsSteps_.Add(&c, key);
  if (wanted & Component::kUpdateCall) updates_.Add(&c, key);
  if (wanted & Component::kAfterUpdateCall) afterUpdates_.Add(&c, key);
  if (wanted & Component::kGuiCall) guis_.Add(&c, key);
  c.listed_ |= wanted;
}

void World::Delist(Component& c) {
  if (!c.listed_) return;
  const WalkList::Key key = KeyOf(c);
  if (c.listed_ & Component::kPhysicsStepCall) physicsSteps_.Remove(key);
  if (c.listed_ & Component::kUpdateCall) updates_.Remove(key);
  if (c.listed_ & Component::kAfterUpdateCall) afterUpdates_.Remove(key);
  if (c.listed_ & Component::kGuiCall) guis_.Remove(key);
  c.listed_ = 0;
}

// One callback over its list. A component whose class turns out not to have the callback
// (the default ran) leaves the list for good.
template <class F>
void World::Walk(WalkList& list, std::uint8_t walk, F&& call) {
  list.Walk([&](Component& c) {
    const GameObject* o = c.owner_;
    // Checked on each visit because destroying an object or component only marks it and leaves it
    // in the lists until it is freed.
    if (!c.live_ || !c.started_ || c.destroyPending_ || !o->activeInHierarchy_ || o->destroyPending_) return;
    call(c);
    // Removing during the walk just blanks the entry, so the cursor stays right. Clearing the
    // listed bit keeps Delist from removing it again, and the idle bit keeps Enlist from bringing
    // it back.
    if (c.idle_ & walk) {
      list.Remove(KeyOf(c));
      c.listed_ &= ~walk;
    }
  });
}

// ---------------------------------------------------------------- routines

RoutineId World::StartRoutine(Component& owner, Routine routine) {
  // Takes the coroutine over from the Routine object; from here this world has to destroy it. An
  // id of 0 tells the caller that nothing was started.
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  if (!owner.owner_ || !owner.owner_->activeInHierarchy_) {
    h.destroy();  // like a routine stopped by deactivation: it never runs
    return 0;
  }
  RoutineEntry entry{nextRoutine_++, &owner, &owner, h, {}, 0, 0};
  h.resume();
  // A finished coroutine stays suspended at its end, so it can be asked whether it is done and has
  // to be destroyed by hand. The id returned then matches no entry, and stopping it does nothing.
  if (h.done()) {
    h.destroy();
    return entry.id;
  }
  entry.wait = std::move(h.promise().wait);
  // Turns the wait into a moment on the matching clock: WaitSeconds(7) at game time 12 is due at
  // 19.
  entry.due = (entry.wait.kind == RoutineWait::Kind::RealSeconds ? time.unscaledTime : time.time) + entry.wait.seconds;
  // Timed and frame waits need a later frame than this one, which is why a wait of 0 seconds still
  // lasts until the next frame.
  entry.frame = time.frameCount;
  routines_.push_back(std::move(entry));
  return routines_.back().id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id && r.handle) {
      // The entry is emptied rather than erased, because RunRoutines may be going through the
      // vector by index; it drops empty entries at its end.
      r.handle.destroy();
      r.handle = {};
    }
}

void World::StopRoutines(const Component& owner) {
  for (auto& r : routines_)
    if (r.raw == &owner && r.handle) {
      r.handle.destroy();
      r.handle = {};
    }
}

void World::StopRoutinesOf(const GameObject& object) {
  if (routines_.empty()) return;
  for (auto& c : object.components_) StopRoutines(*c);
}

void World::ResumeRoutine(RoutineEntry& entry) {
  Routine::Handle h = entry.handle;
  h.resume();
  // The routine may have been stopped from inside (its own object deactivated).
  if (!entry.handle) return;
  if (h.done()) {
    h.destroy();
    entry.handle = {};
    return;
  }
  // The next wait counts from now, not from the previous due time: a routine due at 1.0 but
  // resumed at 1.01 that waits another second is due at 2.01.
  entry.wait = std::move(h.promise().wait);
  entry.due = (entry.wait.kind == RoutineWait::Kind::RealSeconds ? time.unscaledTime : time.time) + entry.wait.seconds;
  entry.frame = time.frameCount;
}

void World::RunRoutines() {
  // Only routines that were waiting before this pass; ones started now wait for next frame.
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    RoutineEntry* e = &routines_[i];
    if (!e->handle) continue;
    // Routines of a component that is gone or about to go are ended without being resumed.
    if (!e->owner || e->owner->destroying()) {
      e->handle.destroy();
      e->handle = {};
      continue;
    }
    bool ready = false;
    switch (e->wait.kind) {
      case RoutineWait::Kind::None:
      case RoutineWait::Kind::Frame:
        ready = time.frameCount > e->frame;
        break;
      case RoutineWait::Kind::Seconds:
        ready = time.frameCount > e->frame && time.time + kEpsilon >= e->due;
        break;
      case RoutineWait::Kind::RealSeconds:
        ready = time.frameCount > e->frame && time.unscaledTime + kEpsilon >= e->due;
        break;
      case RoutineWait::Kind::Load:
        // A missing load counts as done. EndOfFrame sets isDone, after this pass, so a waiting
        // routine goes on in the following frame at the earliest.
        ready = !e->wait.load || e->wait.load->isDone;
        break;
      case RoutineWait::Kind::Until:
        ready = !e->wait.until || e->wait.until();
        break;
    }
    if (!ready) continue;
    // Resuming may start routines and grow the vector: resume through a copy of the handle
    // and find the entry again by id afterwards.
    RoutineId id = e->id;
    RoutineEntry copy = *e;
    copy.wait = {};
    ResumeRoutine(copy);
    for (auto& r : routines_)
      if (r.id == id) {
        if (!r.handle) break;  // stopped while it ran
        r = std::move(copy);
        break;
      }
  }
  // Entries are removed after the loop so that the indices used in it stay put.
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.handle; }),
                  routines_.end());
}

// ---------------------------------------------------------------- building

std::unique_ptr<World::Staged> World::Build(const SceneData& data) {
  // Works in passes: create all objects and components, read the fields, load what components ask
  // for, then validate. Fields come second so that a reference can point to an object later in the
  // data. A DataError discards the staged objects, since none has joined the world.
  auto staged = std::make_unique<Staged>();
  std::unordered_map<std::string, GameObject*> ids;
  ReadContext ctx;
  ctx.assetsRoot = assetsRoot_;
  struct Pending {
    Component* component;
    const ComponentData* data;
  };
  std::vector<Pending> pending;

  std::function<GameObject*(const ObjectData&, GameObject*)> make = [&](const ObjectData& d, GameObject* parent) {
    staged->objects.push_back(std::make_unique<GameObject>(this, d.name));
    GameObject* o = staged->objects.back().get();
    o->tag = d.tag;
    o->layer = d.layer;
    o->activeSelf_ = d.active;
    o->transform.localPosition_ = d.position;
    o->transform.localRotation_ = d.rotation;
    o->transform.localScale_ = d.scale;
    if (parent) {
      o->parent_ = parent;
      parent->children_.push_back(o);
    }
    if (!d.id.empty()) ids[d.id] = o;
    for (const ComponentData& cd : d.components) {
      auto c = cd.type->create();
      c->enabled_ = cd.enabled;
      c->owner_ = o;
      c->order_ = NextComponentOrder();
      // The component lives on the heap, so this pointer stays good when its owner moves into the
      // object's list.
      pending.push_back({c.get(), &cd});
      o->components_.push_back(std::move(c));
    }
    for (const ObjectData& child : d.children) make(child, o);
    return o;
  };
  for (const ObjectData& root : data.roots) staged->roots.push_back(make(root, nullptr));

  ctx.resolve = [&](const std::string& ref) -> GameObject* {
    // An id takes precedence over a path. Otherwise "Ship/Door" means the child "Door" of the
    // staged root "Ship", and a text without a slash is a root name; null is returned when neither
    // fits.
    if (auto it = ids.find(ref); it != ids.end()) return it->second;
    size_t slash = ref.find('/');
    std::string rootName = ref.substr(0, slash);
    for (GameObject* r : staged->roots)
      if (r->name == rootName) return slash == std::string::npos ? r : r->FindChild(ref.substr(slash + 1));
    return nullptr;
  };
  for (const Pending& p : pending) {
    ctx.self = p.component->owner_;
    for (auto& [key, value] : p.data->fields.items()) {
      const FieldInfo* field = p.data->type->FindField(key);
      // Filled in before reading, so that an error names the component type and field it came
      // from.
      ctx.where = p.data->where;
      ctx.where.field = p.data->type->name + "." + key;
      try {
        field->read(*p.component, value, ctx);
      } catch (const FieldError& e) {
        throw DataError(ctx.where.Describe(e.what()));
      }
    }
  }
  ctx.RunFixups();
  std::vector<std::function<void()>> reads;
  // Components only add jobs here. All jobs have ended before the validation loop starts, so
  // Validate may look at what they loaded.
  for (const Pending& p : pending) p.component->Prefetch(reads);
  RunSideBySide(reads);
  for (const Pending& p : pending) {
    try {
      p.component->Validate();
    } catch (const FieldCheck& e) {
      DataLocation where = p.data->where;
      where.field = p.data->type->name + "." + e.field;
      throw DataError(where.Describe(e.what()));
    }
  }
  return staged;
}

void World::Attach(Staged& staged, GameObject* parent) {
  for (auto& o : staged.objects) {
    // Objects are numbered in staging order, which puts a parent before its children in the frame
    // order.
    Adopt(*o);
    objects_.push_back(std::move(o));
  }
  for (GameObject* root : staged.roots)
    if (parent) {
      root->parent_ = parent;
      parent->children_.push_back(root);
      // Ancestors must count the watched transforms of the subtree they gain, or moving them would
      // skip a watcher below. Marking then drops any world pose computed while the root had no
      // parent.
      Transform::CountWatched(parent, int(root->transform.watched_));
      root->transform.MarkDirty();
    }
  // Every new object counts as active before any of them is created, so a component's
  // OnCreated can find objects that come later in the file.
  std::function<void(GameObject&)> mark = [&](GameObject& o) {
    // Goes from the top down, because each object's result needs its parent's.
    o.activeInHierarchy_ = o.activeSelf_ && (!o.parent_ || o.parent_->activeInHierarchy_);
    for (GameObject* c : o.children_) mark(*c);
  };
  for (GameObject* root : staged.roots) mark(*root);
  Restructured();
  for (GameObject* root : staged.roots) RunActivationCallbacks(*root);
}

void World::RunActivationCallbacks(GameObject& object) {
  // An inactive object ends the descent: everything below it is inactive too and gets its
  // callbacks when it is activated.
  if (!object.activeInHierarchy_ || object.destroyPending_) return;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.destroyPending_) continue;
    if (!c.created_) {
      c.created_ = true;
      c.OnCreated();
    }
    if (c.enabled_ && object.activeInHierarchy_) ComponentBecameEligible(c);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) RunActivationCallbacks(*object.children_[i]);
}

GameObject* World::Instantiate(const SceneData& prefab, GameObject* parent) {
  auto staged = Build(prefab);
  // The caller gets the first root even if the prefab has several, or null if it has none.
  GameObject* first = staged->roots.empty() ? nullptr : staged->roots.front();
  Attach(*staged, parent);
  return first;
}

GameObject* World::Instantiate(const SceneData& prefab, const Vec3& position, const Quat& rotation) {
  auto staged = Build(prefab);
  // Placed before Attach, so OnCreated already sees the final position. With several roots, all
  // get the same position and rotation.
  for (GameObject* root : staged->roots) {
    root->transform.localPosition_ = position;
    root->transform.localRotation_ = rotation;
  }
  GameObject* first = staged->roots.empty() ? nullptr : staged->roots.front();
  Attach(*staged, nullptr);
  return first;
}

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  Staged staged;
  std::unordered_map<Object*, Object*> map;
  std::vector<std::pair<Component*, const TypeInfo*>> copies;
  std::function<GameObject*(const GameObject&, GameObject*)> copy = [&](const GameObject& src, GameObject* p) {
    staged.objects.push_back(std::make_unique<GameObject>(this, src.name));
    GameObject* o = staged.objects.back().get();
    // Records original and copy, for objects here and for components below, so that references can
    // be redirected once the whole tree is copied.
    map[const_cast<GameObject*>(&src)] = o;
    o->tag = src.tag;
    o->layer = src.layer;
    o->activeSelf_ = src.activeSelf_;
    o->transform.localPosition_ = src.transform.localPosition_;
    o->transform.localRotation_ = src.transform.localRotation_;
    o->transform.localScale_ = src.transform.localScale_;
    if (p) {
      o->parent_ = p;
      p->children_.push_back(o);
    }
    for (auto& c : src.components_) {
      if (c->destroyPending_) continue;
      const TypeInfo* type = c->typeInfo();
      std::unique_ptr<Component> clone = type && type->clone ? type->clone(*c) : nullptr;
      if (!clone) {
        LOG_WARN("scene", "%s: component of an unregistered or uncopyable class left out of the copy",
                 src.Path().c_str());
        continue;
      }
      clone->owner_ = o;
      clone->order_ = NextComponentOrder();
      map[c.get()] = clone.get();
      copies.emplace_back(clone.get(), type);
      o->components_.push_back(std::move(clone));
    }
    for (GameObject* child : src.children_)
      if (!child->destroyPending_) copy(*child, o);
    return o;
  };
  GameObject* root = copy(original, nullptr);
  staged.roots.push_back(root);
  Remapper remap = [&](Object* target) {
    // A reference to something inside the copied tree moves to its copy; one to anything outside
    // stays. A copied crane points to its own copied hook but still to the same harbour.
    auto it = map.find(target);
    return it == map.end() ? target : it->second;
  };
  // Runs after the whole tree is copied, so later objects are in the map, and before Attach, so
  // callbacks see the redirected references.
  for (auto& [component, type] : copies)
    type->ForEachField([&, c = component](const FieldInfo& f) {
      if (f.remap) f.remap(*c, remap);
    });
  Attach(staged, parent);
  return root;
}

const SceneData& World::Prefab(std::string_view name) {
  std::string key(name);
  // A prefab is read once and then served from the cache. The data sits behind a pointer, so
  // references handed out earlier survive the map growing.
  if (auto it = prefabs_.find(key); it != prefabs_.end()) return *it->second;
  if (!IsResourceName(key)) throw DataError("prefab " + ResourceNameProblem(key));
  // Read before the map is touched: if reading throws, no empty entry is left behind.
  auto data = std::make_unique<SceneData>(
      ReadSceneFile(assetsRoot_ / "resources" / (key + ".json"), assetsRoot_ / "resources"));
  return *(prefabs_[key] = std::move(data));
}

// The built objects are thrown away at once; what remains is the DataError if something is wrong.
void World::CheckPrefab(std::string_view name) { Build(Prefab(name)); }

// ---------------------------------------------------------------- scenes

std::filesystem::path World::ScenePath(std::string_view name) const {
  return assetsRoot_ / "scenes" / (std::string(name) + ".json");
}

std::unique_ptr<World::Staged> World::BuildScene(const std::string& name) {
  // Scene names come from game data; keep them to plain names inside the scenes folder.
  if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos)
    throw DataError("scene \"" + name + "\": not a scene name");
  SceneData data = ReadSceneFile(ScenePath(name), assetsRoot_ / "scenes");
  data.name = name;
  return Build(data);
}

// Takes effect in EndOfFrame. A second request in the same frame replaces the first.
void World::LoadScene(std::string name) { pendingLoad_ = std::move(name); }

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string name) {
  asyncLoad_ = std::make_shared<SceneLoad>();
  asyncLoad_->scene = std::move(name);
  // A scene staged for an earlier request is dropped, since one background load is kept at a time.
  asyncStaged_.reset();
  return asyncLoad_;
}

void World::StartScene(std::string name) {
  // Built before the old scene is touched, so a DataError here leaves it running. Unlike
  // LoadScene, the switch happens within this call.
  auto staged = BuildScene(name);
  SwitchTo(std::move(staged), name);
}

void World::CheckScene(const SceneData& scene) { Build(scene); }

void World::StartScene(const SceneData& scene) { SwitchTo(Build(scene), scene.name); }

void World::SwitchTo(std::unique_ptr<Staged> staged, const std::string& name) {
  std::vector<GameObject*> doomed;
  // Only roots are gathered, as children go with them; persistent roots stay with all they carry.
  for (auto& o : objects_)
    if (!o->parent_ && !o->persistent_) doomed.push_back(o.get());
  for (GameObject* root : doomed) Destroy(*root);
  // The old scene is freed here, not at the end of the frame, so systems told of the unloading no
  // longer find it.
  FreePending();
  // Timers of objects just freed are dropped; those of persistent objects run on.
  delayedDestroy_.erase(
      std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(), [](auto& d) { return !d.second; }),
      delayedDestroy_.end());
  for (auto& s : systems_) s->OnSceneUnloaded(*this);
  sceneName_ = name;
  time.sceneLoadTime = time.time;
  Attach(*staged, nullptr);
  for (auto& s : systems_) s->OnSceneLoaded(*this);
  LOG_INFO("scene", "scene \"%s\" loaded (%zu objects)", name.c_str(), objects_.size());
}

void World::Fail(const std::string& message) {
  LOG_ERROR("data", "%s", message.c_str());
  // The first error is kept, while later ones are just logged.
  if (!dataError_) dataError_ = message;
}

// ---------------------------------------------------------------- the frame

void World::Frame(double frameSeconds) {
  gCurrent = this;
  time.unscaledDeltaTime = float(frameSeconds);
  time.unscaledTime += frameSeconds;
  // At a time scale of 0.5 a frame of 0.02 s advances game time by 0.01 s. At 0 physics and
  // game-time waits stand still, but updates and real-time waits go on.
  time.deltaTime = float(frameSeconds * time.timeScale);
  time.time += frameSeconds * time.timeScale;
  ++time.frameCount;

  // 1. input
  input.BeginFrame();
  // Moved out first, so an action queued by another action waits for the next frame instead of
  // changing the list being run.
  auto actions = std::move(inputActions_);
  inputActions_.clear();
  for (auto& action : actions) action(*this);
  for (auto& s : systems_) s->OnInput(*this);

  // 2. physics steps for the game time that passed
  int steps = 0;
  // Physics time catches up in whole steps: with a step of 0.02 s and 0.05 s to cover, two steps
  // run and 0.01 s is left for the next frame.
  while (time.fixedTime + time.fixedDeltaTime <= time.time + kEpsilon) {
    if (++steps > kMaxPhysicsStepsPerFrame) {
      time.fixedTime = time.time;  // drop the backlog rather than spiral
      break;
    }
    time.fixedTime += time.fixedDeltaTime;
    RunPendingStarts();
    time.inPhysicsStep = true;
    Walk(physicsSteps_, Component::kPhysicsStepCall, [](Component& c) { c.PhysicsStep(); });
    for (auto& s : systems_) s->OnPhysicsStep(*this, time.fixedDeltaTime);
    time.inPhysicsStep = false;
  }

  // 3. updates
  RunPendingStarts();
  Walk(updates_, Component::kUpdateCall, [](Component& c) { c.Update(); });

  // 4. delayed calls and routines
  delayed_.RunDue(time.time);
  RunRoutines();

  // 5. tweens
  for (auto& s : systems_) s->OnAnimate(*this);

  // 6. after-frame updates
  Walk(afterUpdates_, Component::kAfterUpdateCall, [](Component& c) { c.AfterUpdate(); });

  // 7. GUI passes
  GuiPass layout(GuiPass::Kind::Layout);
  // Layout and repaint are separate walks, so all components finish the first before any gets the
  // second; labels are taken from the repaint alone.
  Walk(guis_, Component::kGuiCall, [&](Component& c) { c.OnGui(layout); });
  GuiPass repaint(GuiPass::Kind::Repaint);
  Walk(guis_, Component::kGuiCall, [&](Component& c) { c.OnGui(repaint); });
  guiLabels = repaint.labels();

  // 8. render
  for (auto& s : systems_) s->OnRender(*this);

  // 9. end of frame
  EndOfFrame();
}

void World::EndOfFrame() {
  // Destroy without a delay does not touch delayedDestroy_, so the loop may call it.
  for (auto& [due, object] : delayedDestroy_)
    if (object && due <= time.time + kEpsilon) Destroy(*object);
  delayedDestroy_.erase(std::remove_if(delayedDestroy_.begin(), delayedDestroy_.end(),
                                       [](auto& d) { return !d.second || d.second->destroyPending_; }),
                        delayedDestroy_.end());
  FreePending();

  try {
    if (pendingLoad_) {
      std::string name = std::move(*pendingLoad_);
      // Cleared before the switch, so a scene load requested by the new scene's callbacks is kept
      // for the next frame.
      pendingLoad_.reset();
      // A direct load overrides a background one, whose staged objects are discarded.
      if (asyncLoad_) {
        asyncLoad_.reset();
        asyncStaged_.reset();
      }
      SwitchTo(BuildScene(name), name);
    } else if (asyncLoad_) {
      // A background load takes at least two frames: one builds and stages the scene and reports
      // 0.9, a later one switches once activation is allowed.
      if (!asyncStaged_) {
        asyncStaged_ = BuildScene(asyncLoad_->scene);
        asyncLoad_->progress = 0.9f;
      } else if (asyncLoad_->allowSceneActivation) {
        // The request is moved into locals before switching, so a callback of the new scene can
        // start another background load without it being wiped here.
        auto load = asyncLoad_;
        auto staged = std::move(asyncStaged_);
        asyncLoad_.reset();
        SwitchTo(std::move(staged), load->scene);
        load->progress = 1;
        load->isDone = true;
      }
    }
  } catch (const DataError& e) {
    // The failed request is dropped so that it is not tried again every frame.
    asyncLoad_.reset();
    asyncStaged_.reset();
    Fail(e.what());
  }
}

void World::FreePending() {
  // Callbacks run while freeing may destroy more; keep going until nothing is left.
  for (int round = 0; round < 64 && (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()); ++round) {
    // Taken out of the member first: callbacks below may call Destroy, and those additions go to a
    // fresh list handled in the next round. After 64 rounds the remainder waits for the next call.
    auto components = std::move(pendingComponentDestroy_);
    pendingComponentDestroy_.clear();
    for (Component* c : components) {
      if (c->owner_->destroyPending_) continue;  // goes with its object
      FreeComponent(*c);
      auto& list = c->owner_->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }), list.end());
    }
    auto objects = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    bool any = false;
    for (GameObject* o : objects) {
      if (o->parent_ && o->parent_->destroyPending_) continue;  // freed with its parent
      FreeTree(*o);
      any = true;
    }
    if (any)
      objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyPending_; }),
                     objects_.end());
  }
}

void World::FreeComponent(Component& c) {
  Restructured();
  // Needs the owner's order number to find the entries, so it comes while the component still
  // belongs to its object.
  Delist(c);
  if (c.live_) {
    c.live_ = false;
    c.OnDisabled();
  }
  // A component whose object was never active was not created and hears nothing.
  if (c.created_) c.OnDestroyed();
  // Routines and delayed calls go after the callbacks, so anything OnDisabled or OnDestroyed
  // started or scheduled is dropped as well.
  StopRoutines(c);
  delayed_.CancelAll(c);
}

void World::FreeTree(GameObject& object) {
  object.destroyPending_ = true;
  Restructured();
  // Children first get their disabled/destroyed callbacks, then the object itself.
  for (size_t i = 0; i < object.children_.size(); ++i) {
    GameObject& child = *object.children_[i];
    // Subtracted while the object is still linked to its parent, so that all ancestors are
    // corrected too: a child counting 2 watched transforms takes 2 off the object and everything
    // above it.
    Transform::CountWatched(&object, -int(child.transform.watched_));
    child.parent_ = nullptr;  // detach so FreeTree does not edit our list
    FreeTree(child);
  }
  object.children_.clear();
  for (size_t i = 0; i < object.components_.size(); ++i) {
    object.components_[i]->destroyPending_ = true;
    FreeComponent(*object.components_[i]);
  }
  // Systems are told while the components still exist, so they can look them up one last time.
  for (auto& s : systems_) s->OnObjectFreed(object);
  if (object.parent_) {
    auto& siblings = object.parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    // The children's share is gone already; what is left is the object's own watcher, if it has
    // one.
    Transform::CountWatched(object.parent_, -int(object.transform.watched_));
    object.parent_ = nullptr;
  }
  // Components go now; the object itself is freed when objects_ is compacted.
  object.components_.clear();
}

}  // namespace engine
