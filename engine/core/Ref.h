#pragma once
// Object is the base of scene objects and components: it carries an instance id and an
// anchor that weak references (Ref<T>) watch. When the object is freed the anchor is
// cleared, so every Ref to it reads as empty instead of dangling.
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Object;

namespace detail {
struct Anchor {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object();
  Object(const Object&);             // a copy is a new object with its own anchor and id
  Object& operator=(const Object&);  // assignment keeps identity
  virtual ~Object();

  std::uint64_t instanceId() const { return id_; }
  const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
  std::uint64_t id_;
};

// How a Ref<T> turns the anchored Object into a T. Specialised for types that are not
// Objects themselves but live inside one (a scene object's transform).
template <class T, class = void>
struct RefCast {
  static T* From(Object* o) { return static_cast<T*>(o); }
  static Object* To(T* t) { return t; }
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) anchor_ = RefCast<T>::To(target)->anchor();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  T* get() const { return anchor_ && anchor_->target ? RefCast<T>::From(anchor_->target) : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { anchor_.reset(); }

 private:
  std::shared_ptr<detail::Anchor> anchor_;
};

}  // namespace engine
