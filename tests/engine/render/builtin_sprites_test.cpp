/*
 * Tests the sprites the engine makes for itself: interface shapes drawn in code and pictures taken
 * from an emoji font. Baking puts them into the shared ImageLibrary under names such as "ui:ring"
 * or "emoji:🍔". The tests then find them by name and look at single pixels, so a bake has to come
 * before the lookups. As the library is shared, sprites from earlier calls stay in it.
 */
#include "engine/render/builtin_sprites.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/log.h"
#include "engine/render/emoji.h"
#include "engine/render/image_library.h"

namespace engine {
namespace {

// RGBA of a sprite's pixel, with x, y from its bottom-left corner.
glm::ivec4 Pixel(const Sprite& s, int x, int y) {
  // A sprite is a part of a larger image, and uv gives the part's corner as a fraction of the
  // image size. Scaling it by the width and height gives whole pixels, and the offset within the
  // sprite is added to that. Each pixel takes four bytes.
  const Image* image = ImageLibrary::Instance().Get(s.image);
  const int px = static_cast<int>(s.uv.x * static_cast<float>(image->width)) + x;
  const int py = static_cast<int>(s.uv.y * static_cast<float>(image->height)) + y;
  const uint8_t* p =
      &image->rgba[(static_cast<size_t>(py) * static_cast<size_t>(image->width) + static_cast<size_t>(px)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// A missing name fails the test without stopping it, and the static empty sprite gives the
// returned reference something that outlives the call.
const Sprite& Find(const std::string& name) {
  const Sprite* s = ImageLibrary::Instance().FindSprite(name);
  EXPECT_NE(s, nullptr) << name;
  static const Sprite none;
  return s ? *s : none;
}

TEST(BuiltinSpritesTest, ShapesAreFilledInTheMiddleAndClearAtTheCorners) {
  EXPECT_EQ(BakeBuiltinSprites(), 6);
  const struct {
    const char* name;
    int size;
    bool filledCentre;
  } cases[] = {
      {"ui:round", 128, true},   {"ui:rounded", 96, true}, {"ui:ring", 128, false},
      {"ui:soft-dot", 64, true}, {"ui:star", 128, true},   {"ui:coin", 128, true},
  };
  for (const auto& c : cases) {
    const Sprite& s = Find(c.name);
    ASSERT_EQ(s.size, glm::vec2(static_cast<float>(c.size))) << c.name;
    const int mid = c.size / 2;
    EXPECT_EQ(Pixel(s, 1, 1).a, 0) << c.name << " corner";
    // An alpha above 200 counts as filled. The ring is the one shape expected to fail that at its
    // centre.
    EXPECT_EQ(Pixel(s, mid, mid).a > 200, c.filledCentre) << c.name << " centre";
  }
  // The ring is solid on its band; the rounded rectangle is sliced outside its corners.
  EXPECT_EQ(Pixel(Find("ui:ring"), 64, 64 + 55).a, 255);
  EXPECT_EQ(Find("ui:rounded").border, glm::vec4(32));
  EXPECT_EQ(Pixel(Find("ui:rounded"), 48, 2).a, 255);  // the straight edge reaches the border
}

TEST(BuiltinSpritesTest, TheSoftDotFadesOutAndTheCoinIsGold) {
  BakeBuiltinSprites();
  const Sprite& dot = Find("ui:soft-dot");
  // Starts above the highest possible alpha, so the first sample passes. The samples run from the
  // centre at x 32 out to x 60, and none may be more opaque than the one before.
  int last = 256;
  for (int x = 32; x < 64; x += 4) {
    const int a = Pixel(dot, x, 32).a;
    EXPECT_LE(a, last) << "x " << x;
    last = a;
  }
  EXPECT_LT(last, 10);
  EXPECT_EQ(Pixel(dot, 63, 32).a, 0);
  const glm::ivec4 coin = Pixel(Find("ui:coin"), 64, 30);
  EXPECT_GT(coin.r, 200);
  EXPECT_GT(coin.g, 120);
  EXPECT_LT(coin.b, 100);
  EXPECT_EQ(coin.a, 255);
}

TEST(EmojiTest, BakesColourPicturesIntoOneAtlas) {
  if (!std::filesystem::exists(kEmojiFontPath)) GTEST_SKIP() << "no emoji font at " << kEmojiFontPath;
  EXPECT_EQ(BakeEmojiSprites({"🍔", "🍟", "🥤"}), 3);
  const Sprite& burger = Find("emoji:🍔");
  const Sprite& fries = Find("emoji:🍟");
  // Both pictures share one image and differ only in their place within it, which is what makes it
  // an atlas.
  EXPECT_EQ(burger.image, fries.image);
  EXPECT_NE(burger.uv, fries.uv);
  EXPECT_GE(burger.size.x, 128);
  EXPECT_GE(burger.size.y, 120);
  // Coloured, opaque in the middle, clear at the edge.
  const glm::ivec4 centre = Pixel(burger, static_cast<int>(burger.size.x) / 2, static_cast<int>(burger.size.y) / 2);
  EXPECT_EQ(centre.a, 255);
  EXPECT_FALSE(centre.r == centre.g && centre.g == centre.b);
  EXPECT_EQ(Pixel(burger, 0, 0).a, 0);

  // A later call keeps the earlier pictures and adds its own; the variation selector is skipped.
  EXPECT_EQ(BakeEmojiSprites({"😋", "🍔", "☕\xEF\xB8\x8F"}), 3);
  EXPECT_NE(ImageLibrary::Instance().FindSprite("emoji:🥤"), nullptr);
  EXPECT_EQ(Find("emoji:😋").image, Find("emoji:🍔").image);
}

TEST(EmojiTest, AMissingFontOrPictureIsReportedAndBakesNothing) {
  LogCapture log;
  EXPECT_EQ(BakeEmojiSprites({"🍕"}, "/nonexistent/emoji.ttf"), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/emoji.ttf"));
  // The missing font can be tested on any machine, but the rest needs the real one. There, a
  // character without a picture gives a warning and not an error.
  if (!std::filesystem::exists(kEmojiFontPath)) return;
  EXPECT_EQ(BakeEmojiSprites({"q"}), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no picture for 'q'"));
}

}  // namespace
}  // namespace engine
