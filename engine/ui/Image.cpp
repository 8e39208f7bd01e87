#include "engine/ui/Image.h"

#include <array>

#include "engine/data/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/Picture.h"

namespace engine {
namespace {
constexpr std::array<const char*, 4> kFillNames = {"none", "horizontal", "vertical", "radial360"};
}

void Codec<FillMethod>::Read(const json& j, FillMethod& v, ReadContext&) {
  if (j.is_string())
    for (size_t i = 0; i < kFillNames.size(); ++i)
      if (j.get<std::string>() == kFillNames[i]) {
        v = FillMethod(i);
        return;
      }
  throw FieldError("expected \"none\", \"horizontal\", \"vertical\" or \"radial360\", got " +
                   (j.is_string() ? "\"" + j.get<std::string>() + "\"" : JsonKind(j)));
}

json Codec<FillMethod>::Write(FillMethod v) { return kFillNames[size_t(v)]; }

void Image::Validate() const {
  if (sprite.empty() || IsShapeSprite(sprite)) return;
  // A world without an assets folder (built in memory) has no pictures to check against.
  const std::filesystem::path& root = world().assetsRoot();
  if (root.empty()) return;
  if (std::string problem = Pictures::Problem(root, sprite); !problem.empty()) throw FieldCheck("sprite", problem);
}

ENGINE_COMPONENT(Image) {
  r.Field("color", &Image::color);
  r.Field("sprite", &Image::sprite);
  r.Field("fillAmount", &Image::fillAmount);
  r.Field("fillMethod", &Image::fillMethod);
  r.Field("fillOrigin", &Image::fillOrigin);
  r.Field("fillClockwise", &Image::fillClockwise);
  r.Field("raycastTarget", &Image::raycastTarget);
  r.Field("preserveAspect", &Image::preserveAspect);
}

}  // namespace engine
