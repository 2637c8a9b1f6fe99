/*
 * Builds small interfaces and inspects the draw list made from them: batches of vertices and
 * indices, each with one image and one clip rectangle. Nothing is rendered and no frame is run; a
 * test changes the scene, calls Draw() and reads the result. An image gives four vertices and six
 * indices, with vertex 0 at its lower-left corner and vertex 2 at the opposite one, so these two
 * are enough to check its place and uv.
 */
#include <gtest/gtest.h>

#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/render/image_library.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

class DrawList : public UiTest {
 protected:
  // Passes on the reference from BuildDrawList. Tests that build again and compare keep their own
  // copy with plain auto.
  const engine::UiDrawList& Draw() { return ui().BuildDrawList(); }
};

TEST_F(DrawList, AnImageIsAColouredQuadInScreenPixels) {
  // At this screen size a canvas unit is half a pixel: the box spans 100 to 400 by 200 to 300 in
  // units, so 50 to 200 by 100 to 150 on screen.
  host.GetInput().SetScreenSize({540, 960});
  Image* image = AddImage(MakeCanvas(), "Box", {100, 200, 300, 100});
  image->color = {0.2f, 0.4f, 0.6f, 1};
  const auto& list = Draw();
  ASSERT_EQ(list.batches.size(), 1u);
  const auto& b = list.batches[0];
  EXPECT_EQ(b.image, 0) << "no sprite: the white image";
  ASSERT_EQ(b.vertices.size(), 4u);
  EXPECT_EQ(b.indices.size(), 6u);
  EXPECT_EQ(b.vertices[0].position, glm::vec2(50, 100)) << "half scale";
  EXPECT_EQ(b.vertices[2].position, glm::vec2(200, 150));
  EXPECT_EQ(b.vertices[0].color, image->color);
  // The clip holds x, y, width and height, so a negative width stands for no clipping.
  EXPECT_LT(b.clip.z, 0) << "no clipping";
}

TEST_F(DrawList, ConsecutiveMeshesWithOneImageShareABatchInDrawingOrder) {
  // The front canvas is created first on purpose: drawing in creation order would put F at the
  // start and fail.
  Canvas* front = MakeCanvas(1, "Front");
  Canvas* back = MakeCanvas(0, "Back");
  // Each image has a colour channel of its own, so one channel of vertices 0, 4 and 8 tells which
  // image was drawn first, second and third.
  AddImage(front, "F", {0, 0, 10, 10})->color = {1, 0, 0, 1};
  AddImage(back, "B1", {0, 0, 10, 10})->color = {0, 1, 0, 1};
  AddImage(back, "B2", {0, 0, 10, 10})->color = {0, 0, 1, 1};
  auto list = Draw();
  ASSERT_EQ(list.batches.size(), 1u);
  ASSERT_EQ(list.batches[0].vertices.size(), 12u);
  EXPECT_EQ(list.batches[0].vertices[0].color.g, 1) << "the lower canvas first";
  EXPECT_EQ(list.batches[0].vertices[4].color.b, 1);
  EXPECT_EQ(list.batches[0].vertices[8].color.r, 1);
  // Index 6 is the first one of the second quad. It must point at vertex 4, since the first quad
  // holds vertices 0 to 3.
  EXPECT_EQ(list.batches[0].indices[6], 4u) << "indices offset into the shared batch";

  // A label between two images needs its own atlas batch.
  Text* label = AddRect(back, "Label", {0, 0, 200, 50})->Object().AddComponent<Text>();
  label->text = "Hi";
  // Moves the label between B1 and B2. They can no longer share a batch, because merging them
  // would change what is drawn over what.
  label->GetTransform().SetSiblingIndex(1);
  list = Draw();
  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_NE(list.batches[1].image, 0);
  EXPECT_EQ(list.batches[2].vertices.size(), 8u) << "B2 and F merge again";
}

TEST_F(DrawList, HiddenThingsAreNotDrawn) {
  Canvas* canvas = MakeCanvas();
  Image* a = AddImage(canvas, "A", {0, 0, 10, 10});
  Image* b = AddImage(canvas, "B", {0, 0, 10, 10});
  a->Object().SetActive(false);
  b->SetEnabled(false);
  EXPECT_TRUE(Draw().batches.empty());
  // Only b comes back; a still belongs to an inactive object.
  b->SetEnabled(true);
  EXPECT_EQ(Draw().batches.size(), 1u);
  // The image b is itself still enabled here, so the canvas alone hides it.
  canvas->SetEnabled(false);
  EXPECT_TRUE(Draw().batches.empty());
}

TEST_F(DrawList, SpritesGiveTheImageAndUvAndAMissingOneDrawsWhite) {
  engine::Image picture;
  picture.width = picture.height = 4;
  // 4 by 4 pixels of four bytes each make 64 bytes.
  picture.rgba.assign(64, 255);
  const int id = engine::ImageLibrary::Instance().Add("test:ui-sheet", picture);
  // The sprite is one quarter of the picture: u from 0.5 to 1, v from 0 to 0.5, and 2 by 2 pixels
  // in size, without borders.
  engine::ImageLibrary::Instance().AddSprite({"test:ui-coin", id, {0.5f, 0, 1, 0.5f}, {2, 2}, {0, 0, 0, 0}});
  Image* coin = AddImage(MakeCanvas(), "Coin", {0, 0, 10, 10});
  coin->sprite = "test:ui-coin";
  auto list = Draw();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].image, id);
  EXPECT_EQ(list.batches[0].vertices[0].uv, glm::vec2(0.5f, 0));
  EXPECT_EQ(list.batches[0].vertices[2].uv, glm::vec2(1, 0.5f));
  // The preferred size is that of the sprite, not the 10 units of the rectangle.
  EXPECT_FLOAT_EQ(coin->PreferredSize(Axis::Horizontal), 2);

  engine::LogCapture log;
  coin->sprite = "test:no-such-sprite";
  list = Draw();
  // The second build is there for the warning count: a warning on each build would make it 2.
  list = Draw();
  EXPECT_EQ(list.batches[0].image, 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "reported once";
}

TEST_F(DrawList, AMaskClipsItsSubtreeToItsScreenRect) {
  host.GetInput().SetScreenSize({540, 960});
  RectTransform* viewport = AddRect(MakeCanvas(), "Viewport", {100, 100, 200, 200});
  viewport->Object().AddComponent<RectMask>();
  // The row is twice as wide as the viewport. The mask spans 100 to 300 in units, which at half
  // scale is a clip at 50 with a size of 100.
  AddImage(viewport, "Row", {0, 0, 400, 50});
  const auto& list = Draw();
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].clip, glm::vec4(50, 50, 100, 100));
}

TEST_F(DrawList, WorldSpaceCanvasesAreProjectedThroughTheMainCamera) {
  engine::SceneObject* cameraObject = host.CreateObject("Camera");
  cameraObject->SetTag("MainCamera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  cameraObject->GetTransform().SetPosition({0, 0, -10});

  engine::SceneObject* board = host.CreateObject("Board");
  board->AddComponent<RectTransform>()->sizeDelta = {4, 2};
  board->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
  // The board is 4 by 2 world units and centred on x = 1, so its corners are (-1, -1) and (3, 1),
  // the points projected below.
  board->GetTransform().SetPosition({1, 0, 0});
  Image* image = AddImage(board->GetComponent<Canvas>(), "Sign", {});
  image->GetComponent<RectTransform>()->Stretch();

  const auto& list = Draw();
  ASSERT_EQ(list.batches.size(), 1u);
  // The expected pixels come from the camera itself, so the test does not depend on its field of
  // view.
  const glm::vec3 lowerLeft = camera->WorldToScreenPoint({-1, -1, 0});
  const glm::vec3 upperRight = camera->WorldToScreenPoint({3, 1, 0});
  EXPECT_NEAR(list.batches[0].vertices[0].position.x, lowerLeft.x, 1e-2f);
  EXPECT_NEAR(list.batches[0].vertices[0].position.y, lowerLeft.y, 1e-2f);
  EXPECT_NEAR(list.batches[0].vertices[2].position.x, upperRight.x, 1e-2f);
  EXPECT_NEAR(list.batches[0].vertices[2].position.y, upperRight.y, 1e-2f);

  // The camera stands at z = -10 and looks towards larger z. A board behind it must give no batch
  // at all.
  board->GetTransform().SetPosition({0, 0, -20});  // behind the camera
  EXPECT_TRUE(Draw().batches.empty());
}

}  // namespace
}  // namespace ui_test
