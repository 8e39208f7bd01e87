#include "engine/core/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace engine {

bool ParseFiniteDouble(std::string_view text, double& out) {
  std::string_view digits = text.substr(!text.empty() && text[0] == '-' ? 1 : 0);
  if (digits.empty() || !(std::isdigit((unsigned char)digits[0]) || digits[0] == '.')) return false;
  // strtod also reads words, hex and blanks: only what a decimal number is made of gets to it.
  for (char c : digits)
    if (!std::isdigit((unsigned char)c) && c != '.' && c != 'e' && c != 'E' && c != '-' && c != '+') return false;
  std::string copy(text);
  char* end = nullptr;
  out = std::strtod(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

}  // namespace engine
