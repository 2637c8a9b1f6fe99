#pragma once

#include <string>

namespace engine {

// Appends the shortest decimal text that reads back to exactly `value`, in
// the layout of std::to_chars (plain or exponent form, whichever is shorter).
// A plain whole number keeps a ".0" so it still reads as a floating value
// ("100.0"); exponent forms ("1e+20") get nothing added. JSON has no NaN or
// infinity, so those are written as 0.0: a harmless value instead of text no
// reader accepts.
void AppendFloatText(std::string& out, float value);
void AppendDoubleText(std::string& out, double value);

// The same text written to `out`, which must have room for kMaxFloatText
// characters; returns the end of what was written. For callers that gather
// a value with its punctuation into one append.
inline constexpr int kMaxFloatText = 32;
char* WriteFloatText(char* out, float value);
char* WriteDoubleText(char* out, double value);

namespace detail {
// The path used where the standard library has no floating std::to_chars
// (Emscripten's libc++ 13). Kept callable everywhere so tests can compare it
// with std::to_chars.
void AppendFloatTextPortable(std::string& out, float value);
void AppendDoubleTextPortable(std::string& out, double value);
}  // namespace detail

}  // namespace engine
