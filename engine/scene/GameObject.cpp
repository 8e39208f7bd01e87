/*
 * Implements the scene object's links: its place among parents and children, its active flag and
 * its component list. Parent and child pointers are plain and must change together, which
 * SetParent does along with the watched counts of the ancestors. Changes to structure are reported
 * to the World, and for an object in the running scene the World also works out activation again.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World* world, std::string n) : name(std::move(n)), world_(world) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (inScene_) world_->RefreshActivation(*this);
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

GameObject* GameObject::GetChild(int index) const {
  return index >= 0 && index < int(children_.size()) ? children_[index] : nullptr;
}

// Takes one path part per round: "a/b" looks for "a" here, then for "b" below it. The first live
// match is final, so a later sibling of the same name is not tried if the rest of the path fails.
// An empty path gives null.
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->name == part && !c->destroyPending_) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

// An object counts as a child of itself here.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  if (newParent && newParent->IsChildOf(*this)) return;  // would make a loop
  // The world pose must be read before the links change; afterwards it would be worked out from
  // the new parent.
  Vec3 pos = transform.position();
  Quat rot = transform.rotation();
  Vec3 scale = transform.lossyScale();
  // This count covers the whole subtree, so it leaves every old ancestor and joins every new one.
  const int watched = int(transform.watched_);
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    Transform::CountWatched(parent_, -watched);
  }
  parent_ = newParent;
  if (parent_) {
    parent_->children_.push_back(this);
    Transform::CountWatched(parent_, watched);
  }
  if (world_) world_->Restructured();
  transform.MarkDirty();
  if (worldPositionStays) {
    transform.SetPosition(pos);
    transform.SetRotation(rot);
    Vec3 parentScale = parent_ ? parent_->transform.lossyScale() : Vec3(1);
    // Divides by the parent's scale, kept at least 1e-6 in size so that zero gives a finite
    // result, and puts the sign back. World scale 3 under a parent scale of -2 gives 3 / 2 * -1 =
    // -1.5, and -1.5 * -2 is 3 again.
    transform.SetLocalScale(scale / glm::max(glm::abs(parentScale), Vec3(1e-6f)) *
                            glm::sign(parentScale + Vec3(1e-9f)));
  }
  if (inScene_) world_->RefreshActivation(*this);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name : name; }

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->owner_ = this;
  c->order_ = World::NextComponentOrder();
  components_.push_back(std::move(component));
  if (world_) world_->Restructured();
  if (inScene_ && activeInHierarchy_) {
    c->created_ = true;
    c->OnCreated();
    // The flags are tested again because OnCreated may have disabled or destroyed the component or
    // deactivated the object.
    if (c->enabled_ && !c->destroyPending_ && activeInHierarchy_) world_->ComponentBecameEligible(*c);
  }
  return c;
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* type = Registry::Get().Find(typeName);
  if (!type || !type->create) return nullptr;
  return AddComponent(type->create());
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* wanted = Registry::Get().Find(typeName);
  if (!wanted) return nullptr;
  for (auto& c : components_)
    if (!c->destroyPending_ && c->typeInfo() && c->typeInfo()->IsA(*wanted)) return c.get();
  return nullptr;
}

int GameObject::SendMessage(std::string_view operation, const OpArg& arg) {
  int count = 0;
  // Goes by index and reads the size each round, because a called operation may add components and
  // move the vector's storage; those added are called too.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyPending_ && c->Call(operation, arg)) ++count;
  }
  return count;
}

}  // namespace engine
