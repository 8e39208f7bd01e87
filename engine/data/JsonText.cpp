#include "engine/data/JsonText.h"

#include "engine/core/FileRead.h"

namespace engine {
namespace {

// Builds the document like nlohmann's own parser but stops at the depth limit and keeps
// the first error with where it happened, instead of throwing from inside the parser.
class LimitedDom {
 public:
  explicit LimitedDom(json& root) : dom_(root, false) {}

  bool null() { return dom_.null(); }
  bool boolean(bool v) { return dom_.boolean(v); }
  bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
  bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
  bool number_float(json::number_float_t v, const std::string& s) { return dom_.number_float(v, s); }
  bool string(std::string& v) { return dom_.string(v); }
  bool binary(json::binary_t& v) { return dom_.binary(v); }
  bool key(std::string& v) { return dom_.key(v); }
  bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
  bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t byte, const std::string& token, const Exception& e) {
    if (message_.empty()) {
      // The parser reports the byte after the token; point at where the token starts.
      byte_ = byte > token.size() ? byte - token.size() : 0;
      message_ = e.what();
      // Keep nlohmann's own wording after its "[json.exception...] " prefix.
      if (auto p = message_.find("] "); p != std::string::npos) message_ = message_.substr(p + 2);
    }
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  size_t byte() const { return byte_; }
  const std::string& message() const { return message_; }

 private:
  bool Deeper() {
    if (++depth_ <= kMaxJsonDepth) return true;
    tooDeep_ = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<json> dom_;
  int depth_ = 0;
  bool tooDeep_ = false;
  size_t byte_ = 0;
  std::string message_;
};

}  // namespace

std::string LineAndColumn(const std::string& text, size_t byte) {
  int line = 1, col = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

json ParseJsonText(const std::string& text, const std::string& file) {
  json doc;
  LimitedDom dom(doc);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &dom);
  } catch (const json::exception& e) {
    // Only size limits of nlohmann's containers throw past the handler.
    throw DataError(file + ": malformed JSON: " + e.what());
  }
  if (ok) return doc;
  if (dom.tooDeep())
    throw DataError(file + ": malformed JSON: lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) +
                    " levels");
  throw DataError(file + ": malformed JSON at " + LineAndColumn(text, dom.byte()) + ": " + dom.message());
}

json ReadJsonFile(const std::filesystem::path& file) {
  std::string text, why;
  if (!ReadRegularFile(file, text, why)) throw DataError(file.string() + ": cannot be read (" + why + ")");
  return ParseJsonText(text, file.string());
}

}  // namespace engine
