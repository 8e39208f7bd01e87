// Cameras, materials and skies as scene data.
#include <gtest/gtest.h>

#include "engine/data/Registry.h"
#include "engine/data/SceneFile.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Checks render components and settings both as set from code and as read from JSON: which camera
// counts as the main one, how cull distances fall back, and how materials and the sky take their
// values. The material test loads a scene through World and then changes the component at run
// time, while the sky test writes a static field through Registry and has to put it back.
TEST(RenderCamera, MainIsTheEnabledCameraOnTheMainCameraObject) {
  World w;
  w.CreateObject("Minimap").AddComponent<Camera>();
  GameObject& main = w.CreateObject("Main Camera");
  main.tag = "MainCamera";
  auto* off = main.AddComponent<Camera>();
  off->SetEnabled(false);
  auto* on = main.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), on);
  on->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(RenderCamera, LayerCullDistanceZeroMeansFarClip) {
  Camera c;
  c.farClip = 500;
  // Layer 8 alone gets a distance; layers 0 and 40 fall back to the far clip of 500.
  c.layerCullDistances[8] = 120;
  EXPECT_FLOAT_EQ(c.CullDistance(8), 120);
  EXPECT_FLOAT_EQ(c.CullDistance(0), 500);
  EXPECT_FLOAT_EQ(c.CullDistance(40), 500);
}

// Properties something reads: here, this test.
const MaterialProperty kProgress = MaterialProperty::Register("_Progress");
// Both properties are registered during static initialisation, before any test parses a scene that
// names them.
const MaterialProperty kMainTex = MaterialProperty::Register("_MainTex");

TEST(RenderMaterial, ReadFromSceneDataAndChangedAtRunTime) {
  World w;
  w.StartScene(ParseSceneText(R"({"objects": [{"name": "Belt", "components": [
    {"type": "MeshRenderer", "mesh": "cylinder",
     "material": {"color": "#ff0000", "pattern": "stripes", "offsets": {"_MainTex": [0, 0.5]}, "floats": {"_Progress": 0.25}}}]}]})",
                              "inline", {}));
  auto* r = w.Find("Belt")->GetComponent<MeshRenderer>();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->mesh, PrimitiveMesh::Cylinder);
  EXPECT_EQ(r->material.pattern, SurfacePattern::Stripes);
  EXPECT_EQ(r->GetColor(), Color(1, 0, 0, 1));
  EXPECT_EQ(r->material.GetTextureOffset(kMainTex), Vec2(0, 0.5f));
  EXPECT_FLOAT_EQ(r->material.GetFloat(kProgress), 0.25f);
  r->material.SetFloat(kProgress, 1);
  r->material.SetTextureOffset(kMainTex, {0.5f, 0});
  EXPECT_FLOAT_EQ(r->material.GetFloat(kProgress), 1);
  EXPECT_EQ(r->material.GetTextureOffset(kMainTex), Vec2(0.5f, 0));
  EXPECT_FALSE(r->material.HasFloat(MaterialProperty::Register("_Missing")));
}

TEST(RenderSky, SkyIsAClassWideFieldSetByName) {
  const TypeInfo* t = Registry::Get().Find("RenderSettings");
  ASSERT_TRUE(t && t->FindStatic("skybox"));
  // The sky is shared by the whole process, so it is saved here and restored at the end to keep
  // later tests unaffected.
  SkyMaterial saved = RenderSettings::skybox;
  t->FindStatic("skybox")->set(json::parse(R"({"name": "Dusk", "top": "#000000"})"));
  EXPECT_EQ(RenderSettings::skybox.name, "Dusk");
  EXPECT_EQ(RenderSettings::skybox.top, Color(0, 0, 0, 1));
  // A key absent from the JSON keeps its earlier value.
  EXPECT_EQ(RenderSettings::skybox.bottom, saved.bottom);
  RenderSettings::skybox = saved;
}

}  // namespace
