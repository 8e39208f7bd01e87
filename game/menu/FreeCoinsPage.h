#pragma once
// The free-coins page: three one-time rewards of 1000 coins, each paid the moment its link
// (the social page, the video channel, the photo page, from assets/links.json) is opened,
// once per installation; a button whose reward was taken is dimmed. The download button
// pays nothing.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace harbour {

class FreeCoinsPage : public engine::Component {
 public:
  static int FreeCoins;

  engine::Ref<engine::Image> FB_Btn;
  engine::Ref<engine::Image> Subscibe_Btn;
  engine::Ref<engine::Image> Follow_Btn;
  engine::Ref<engine::Image> DownLoad_Btn;

  void Start() override;

  void Fb_Like();
  void Subscribe();
  void Follow();
  void DownLoadFreeGame() {}
  void HidePage();

 private:
  void Reward(const std::string& key, const char* link, const engine::Ref<engine::Image>& button);
};

}  // namespace harbour
