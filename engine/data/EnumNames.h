#pragma once
// Enums are written in data by name, never as numbers. An enum read from data names its
// values once, next to its declaration:
//
//   template <>
//   struct EnumNames<FillMethod> {
//     static constexpr std::pair<FillMethod, std::string_view> kNames[] = {
//         {FillMethod::None, "none"}, {FillMethod::Horizontal, "horizontal"}, ...};
//   };
//
// Field codecs (engine/data/Codec.h) then read and write it by these names.
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

template <class T>
struct EnumNames;

template <class T>
std::optional<T> EnumFromName(std::string_view name) {
  for (const auto& [value, n] : EnumNames<T>::kNames)
    if (n == name) return value;
  return std::nullopt;
}

// "\"left\", \"center\" or \"right\"", for messages.
template <class T>
std::string EnumNameList() {
  std::string out;
  const size_t n = std::size(EnumNames<T>::kNames);
  for (size_t i = 0; i < n; ++i) {
    if (i > 0) out += i + 1 == n ? " or " : ", ";
    out += "\"" + std::string(EnumNames<T>::kNames[i].second) + "\"";
  }
  return out;
}

}  // namespace engine
