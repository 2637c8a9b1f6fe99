/*
 * Checks how a material stores and derives its properties, and how a mesh renderer carries them.
 * The first tests use a bare material: values set by property name, fallbacks, and the derived
 * emission, outline width and ring arc. The fixture's tests go through a host, reading components
 * from JSON, writing them back, cloning them and asking for their mesh id.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/core/host.h"
#include "engine/data/json_reader.h"
#include "engine/data/json_writer.h"
#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_types.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

TEST(MaterialTest, PropertiesReadBackAndFallBackWhenUnset) {
  Material m;
  EXPECT_EQ(m.GetColor("_EmissionColor", glm::vec4(7)), glm::vec4(7));
  EXPECT_EQ(m.GetFloat("_OutlineWidth", 3), 3);
  m.SetColor("_EmissionColor", {0.6f, 0.6f, 0.6f, 1});
  m.SetFloat("_OutlineWidth", 1.5f);
  EXPECT_EQ(m.GetColor("_EmissionColor"), glm::vec4(0.6f, 0.6f, 0.6f, 1));
  EXPECT_EQ(m.Emission(), glm::vec3(0.6f));
  EXPECT_EQ(m.OutlineWidth(), 1.5f);
  // The main colour answers to its usual property name.
  m.SetColor("_Color", {1, 0, 0, 1});
  // The name leads to the color field itself, so code using either way sees the same value.
  EXPECT_EQ(m.color, glm::vec4(1, 0, 0, 1));
  EXPECT_EQ(m.GetColor("_Color"), glm::vec4(1, 0, 0, 1));
}

TEST(MaterialTest, RingArcComesFromEitherPropertyClamped) {
  // With nothing set the ring is whole. _RingArc is a share clamped to 0..1, so 4 gives 1 and -1
  // gives 0, while _Arc1 is in degrees: 90 / 360 = 0.25.
  const struct {
    const char* property;
    float value;
    float arc;
  } cases[] = {
      {nullptr, 0, 1}, {"_RingArc", 0.25f, 0.25f}, {"_RingArc", 4, 1}, {"_RingArc", -1, 0}, {"_Arc1", 90, 0.25f},
  };
  for (const auto& c : cases) {
    Material m;
    if (c.property) m.SetFloat(c.property, c.value);
    EXPECT_FLOAT_EQ(m.RingArc(), c.arc) << (c.property ? c.property : "none") << " " << c.value;
  }
}

TEST(MaterialTest, OutlineLitHasAnOutlineUntilTurnedOff) {
  Material m;
  m.shader = ShaderKind::OutlineLit;
  EXPECT_GT(m.OutlineWidth(), 0);
  // A stored 0 must win over the shader's default width, so zero and unset have to be told apart.
  m.SetFloat("_OutlineWidth", 0);
  EXPECT_EQ(m.OutlineWidth(), 0);
  m.shader = ShaderKind::Lit;
  // Otherwise the 0 stored above would answer for Lit too, and its own default would go untested.
  m.floats.clear();
  EXPECT_EQ(m.OutlineWidth(), 0);
}

class RendererComponentTest : public ::testing::Test {
 protected:
  Host host;
  // Uses the reader registered under the component's name. A failed read is reported with EXPECT
  // because ASSERT works just in functions that return void.
  MeshRenderer* Read(const std::string& values) {
    auto* r = host.CreateObject("Dish")->AddComponent<MeshRenderer>();
    JsonReader reader(values);
    EXPECT_TRUE(ComponentTypes::Find("MeshRenderer")->read(*r, reader)) << reader.Error();
    return r;
  }
};

TEST_F(RendererComponentTest, SceneValuesDescribeMeshAndMaterialByName) {
  MeshRenderer* r = Read(
      R"({"mesh":{"kind":"roundedBox","size":[2,1,1],"radius":0.15},"material":{"shader":"ring",)"
      R"("color":[1,0.5,0.2,1],"floats":{"_RingArc":0.5},"colors":{"_EmissionColor":[0.1,0.2,0.3,1]}},"castShadows":false})");
  EXPECT_EQ(r->mesh.kind, MeshKind::RoundedBox);
  EXPECT_EQ(r->mesh.size, glm::vec3(2, 1, 1));
  EXPECT_FLOAT_EQ(r->mesh.radius, 0.15f);
  EXPECT_EQ(r->material.shader, ShaderKind::Ring);
  EXPECT_EQ(r->material.color, glm::vec4(1, 0.5f, 0.2f, 1));
  EXPECT_FLOAT_EQ(r->material.RingArc(), 0.5f);
  EXPECT_EQ(r->material.Emission(), glm::vec3(0.1f, 0.2f, 0.3f));
  EXPECT_FALSE(r->castShadows);
  // The JSON does not name this one, so it keeps its default.
  EXPECT_TRUE(r->receiveShadows);

  JsonWriter writer;
  ComponentTypes::Find("MeshRenderer")->write(*r, writer);
  EXPECT_NE(writer.Text().find(R"("kind":"roundedBox")"), std::string::npos) << writer.Text();
  EXPECT_NE(writer.Text().find(R"("shader":"ring")"), std::string::npos) << writer.Text();
}

TEST_F(RendererComponentTest, AnUnknownKindIsNamedAndTheDefaultKept) {
  LogCapture log;
  // One kind is an unknown name, the other a number out of range. Read() still expects success:
  // such values give warnings, not a read error.
  MeshRenderer* r = Read(R"({"mesh":{"kind":"dodecahedron","size":[1,2,3]},"material":{"shader":7}})");
  EXPECT_EQ(r->mesh.kind, MeshKind::Box);
  EXPECT_EQ(r->mesh.size, glm::vec3(1, 2, 3));  // the rest still reads
  EXPECT_EQ(r->material.shader, ShaderKind::Lit);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown mesh kind 'dodecahedron'"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "shader kind 7 is out of range"));
}

TEST_F(RendererComponentTest, EachRendererOwnsItsMaterial) {
  auto* original = host.CreateObject("Burger")->AddComponent<MeshRenderer>();
  original->material.color = {1, 0.5f, 0, 1};
  MeshRenderer* copy = Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->material.color, original->material.color);
  copy->GetMaterial().SetColor("_EmissionColor", {0.6f, 0.6f, 0.6f, 1});
  copy->GetMaterial().color = {0, 0, 1, 1};
  // If the two shared one material, the copy's edits would show up here.
  EXPECT_EQ(original->material.Emission(), glm::vec3(0));
  EXPECT_EQ(original->material.color, glm::vec4(1, 0.5f, 0, 1));
}

TEST_F(RendererComponentTest, MeshIdFollowsTheDescription) {
  auto* r = host.CreateObject("Box")->AddComponent<MeshRenderer>();
  const int box = r->MeshId();
  EXPECT_EQ(r->MeshId(), box);
  r->mesh.kind = MeshKind::Sphere;
  // The id must follow the current description, so one remembered from the first call would fail
  // here; going back to Box must then find the first id again.
  EXPECT_NE(r->MeshId(), box);
  r->mesh.kind = MeshKind::Box;
  EXPECT_EQ(r->MeshId(), box);
}

}  // namespace
}  // namespace engine
