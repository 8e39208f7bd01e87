#pragma once
// Identifies a member function by its class and its pointer, so code that names an operation
// as `&ShipResponse::DoorOpen` finds the same registered operation a scene names by string.
#include <array>
#include <cstring>
#include <typeindex>

namespace engine {

struct MethodKey {
  std::type_index type = typeid(void);
  std::array<unsigned char, 2 * sizeof(void*)> bytes{};

  template <class T, class R, class... A>
  static MethodKey Of(R (T::*method)(A...)) {
    static_assert(sizeof(method) <= sizeof(bytes), "member function pointers fit the key");
    MethodKey key;
    key.type = typeid(T);
    std::memcpy(key.bytes.data(), &method, sizeof(method));
    return key;
  }
  bool operator==(const MethodKey&) const = default;
};

struct MethodKeyHash {
  size_t operator()(const MethodKey& k) const {
    size_t h = k.type.hash_code();
    for (unsigned char b : k.bytes) h = h * 131 + b;
    return h;
  }
};

}  // namespace engine
