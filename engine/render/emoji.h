#pragma once
#include <string>
#include <vector>

namespace engine {

// The colour emoji font of Debian's fonts-noto-color-emoji.
inline constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Bakes each emoji (one UTF-8 emoji per entry) into one atlas image of the
// ImageLibrary, with a sprite per emoji named "emoji:<utf8>" (e.g. "emoji:🍔").
// Emoji baked by earlier calls stay in the atlas. Returns how many of the
// list have sprites afterwards; a missing font logs one error and bakes none.
int BakeEmojiSprites(const std::vector<std::string>& utf8List, const std::string& fontPath = kEmojiFontPath);

// The sprite name an emoji gets.
std::string EmojiSpriteName(const std::string& utf8);

}  // namespace engine
