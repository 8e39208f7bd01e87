/*
 * Holds the codec parts that need no template: locations for messages, relative references,
 * deferred fixups, and checked reading of numbers, colours and layer masks. Readers throw a
 * FieldError that knows only the value. For deferred work, RunFixups adds the location saved by
 * Defer and rethrows it as a DataError.
 */
#include "engine/data/Codec.h"

namespace engine {

// Empty parts are left out, so a problem with an object-level key reads "file: object "A/B":
// message".
std::string DataLocation::Describe(const std::string& message) const {
  std::string out = file.empty() ? "<data>" : file;
  if (!objectPath.empty()) out += ": object \"" + objectPath + "\"";
  if (!field.empty()) out += ": field \"" + field + "\"";
  return out + ": " + message;
}

// Walks one step per slash: "../Door" goes to the parent, then to its child Door. Empty steps are
// skipped, so "./A//B" equals "./A/B". The walk ends with null as soon as a step leads nowhere.
GameObject* ResolveRelativeRef(GameObject* from, const std::string& ref) {
  size_t start = 0;
  while (from && start <= ref.size()) {
    size_t end = ref.find('/', start);
    std::string_view step =
        std::string_view(ref).substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (step == "..")
      from = from->parent();
    else if (step != "." && !step.empty())
      from = from->FindChild(step);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return from;
}

// Copies `where` now, because it will have moved on to other fields by the time the fixup runs.
void ReadContext::Defer(std::function<void()> fixup) { fixups_.emplace_back(where, std::move(fixup)); }

void ReadContext::RunFixups() {
  // The list is moved out first, so a fixup that defers another adds to the fresh list and not to
  // the one being looped over. The first failure throws, and the remaining fixups are discarded.
  auto pending = std::move(fixups_);
  fixups_.clear();
  for (auto& [loc, fix] : pending) {
    try {
      fix();
    } catch (const FieldError& e) {
      throw DataError(loc.Describe(e.what()));
    }
  }
}

std::string JsonKind(const json& j) {
  switch (j.type()) {
    case json::value_t::null:
      return "null";
    case json::value_t::boolean:
      return j.get<bool>() ? "true" : "false";
    case json::value_t::string:
      return "the string \"" + j.get<std::string>() + "\"";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
      return "the number " + j.dump();
    case json::value_t::array:
      return "a list of " + std::to_string(j.size());
    case json::value_t::object:
      return "an object";
    default:
      return "an unsupported value";
  }
}

std::optional<long long> WholeNumber(const json& j) {
  // Must come before the is_number_integer test, which is also true for unsigned values: there a
  // value above the long long maximum would wrap to a negative number.
  if (j.is_number_unsigned()) {
    unsigned long long u = j.get<unsigned long long>();
    if (u > (unsigned long long)std::numeric_limits<long long>::max()) return std::nullopt;
    return (long long)u;
  }
  if (j.is_number_integer()) return j.get<long long>();
  if (j.is_number_float()) {
    double d = j.get<double>();
    // 2^63 itself is out: it is the first double a long long cannot hold.
    if (d != std::floor(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) return std::nullopt;
    return (long long)d;
  }
  return std::nullopt;
}

float FiniteFloat(const json& j, const std::string& what) {
  if (!j.is_number()) throw FieldError("expected " + what + ", got " + JsonKind(j));
  double d = j.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused as well.
  if (!(std::abs(d) <= double(std::numeric_limits<float>::max())))
    throw FieldError("number " + j.dump() + " is out of range (a float holds up to about 3.4e38)");
  return float(d);
}

// `out` must have room for `count` floats. Items are stored as they are read, so a bad item 2
// leaves items 0 and 1 already overwritten.
void ReadFloats(const json& j, float* out, int count, const char* what) {
  if (!j.is_array() || int(j.size()) != count)
    throw FieldError(std::string("expected ") + what + ", got " + JsonKind(j));
  for (int i = 0; i < count; ++i) {
    if (!j[i].is_number())
      throw FieldError(std::string("expected ") + what + ", item " + std::to_string(i) + " is " + JsonKind(j[i]));
    try {
      out[i] = FiniteFloat(j[i], what);
    } catch (const FieldError& e) {
      throw FieldError("item " + std::to_string(i) + ": " + e.what());
    }
  }
}

void Codec<Vec4>::Read(const json& j, Vec4& v, ReadContext&) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    auto hex = [&](size_t at) -> float {
      unsigned n = 0;
      for (size_t i = at; i < at + 2; ++i) {
        char c = s[i];
        // Relies on the check below having run before any call, since whatever is not 0-9 or a-f
        // is taken as A-F. "80" gives 8 * 16 + 0 = 128, about 0.502.
        n = n * 16 + (c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c - 'A' + 10);
      }
      return float(n) / 255.0f;
    };
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + JsonKind(j));
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  // Three numbers are taken as an opaque colour, with w set to 1.
  if (j.is_array() && j.size() == 3) {
    ReadFloats(j, &v.x, 3, "[r, g, b]");
    v.w = 1;
    return;
  }
  ReadFloats(j, &v.x, 4, "[x, y, z, w] or a colour \"#rrggbb\"");
}

void Codec<LayerMask>::Read(const json& j, LayerMask& v, ReadContext&) {
  if (j.is_number()) {
    std::optional<long long> bits = WholeNumber(j);
    if (!bits || *bits < 0 || *bits > (long long)std::numeric_limits<unsigned>::max())
      throw FieldError("layer mask " + j.dump() + " is out of range (0 to 4294967295)");
    v.value = unsigned(*bits);
    return;
  }
  if (!j.is_array()) throw FieldError("expected a layer mask (a number or a list of layers), got " + JsonKind(j));
  // Bits are added one by one, so the old value has to go first. An empty list gives 0, and a
  // repeated layer changes nothing: [8, 8] gives 256.
  v.value = 0;
  for (const auto& item : j) {
    std::optional<int> layer;
    if (item.is_string())
      layer = layers::Find(item.get<std::string>());
    else if (auto n = WholeNumber(item); n && *n >= 0 && *n < 32)
      layer = int(*n);
    if (!layer) throw FieldError("unknown layer " + item.dump());
    v.value |= 1u << *layer;
  }
}

}  // namespace engine
