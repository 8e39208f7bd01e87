#pragma once
// A line that types itself letter by letter after a delay, naming why the level was lost.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace harbour {

class OnStartText : public engine::Component {
 public:
  float letterspeed = 0.1f;  // seconds per letter
  float Startdelay = 0;      // seconds before typing starts
  std::string mytext;        // the line to type
  std::vector<char> Mytextis;
  int i = 0;        // letters typed
  std::string str;  // typed so far

  void Start() override;

  void Startnow();
  void Strconcact();

 private:
  double nextLetterAt_ = 0;  // game time the next letter is due, so frames don't add up
};

}  // namespace harbour
