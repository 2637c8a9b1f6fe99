#include "engine/data/float_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <version>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENGINE_HAS_FLOAT_TO_CHARS 1
#else
#define ENGINE_HAS_FLOAT_TO_CHARS 0
#endif

namespace engine {
namespace {

char* WriteNonFinite(char* out) {
  std::memcpy(out, "0.0", 3);
  return out + 3;
}

// A plain whole number must still read as a floating value.
char* KeepPoint(char* begin, char* end) {
  for (const char* p = begin; p != end; ++p) {
    if (*p == '.' || *p == 'e') return end;
  }
  end[0] = '.';
  end[1] = '0';
  return end + 2;
}

template <class F>
F ParseBack(const char* text) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

// Fewest significant digits that read back to `value`, in "%.*e" form.
template <class F>
int WriteShortestScientific(char (&buffer)[48], F value, int maxDigits) {
  int length = 0;
  for (int digits = 1; digits <= maxDigits; ++digits) {
    length = std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, static_cast<double>(value));
    if (ParseBack<F>(buffer) == value) break;
  }
  return length;
}

struct Decimal {
  bool negative = false;
  char digits[24] = {};
  int count = 0;
  int exponent = 0;  // of the first digit
};

Decimal SplitScientific(const char* text) {
  Decimal d;
  const char* p = text;
  if (*p == '-') {
    d.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  d.exponent = std::atoi(p + 1);
  return d;
}

// Plain layout of the same digits, as std::to_chars lays it out: a whole
// number shows its exact integer value, not the shortest digits padded with zeros.
int WritePlain(char (&buffer)[400], const Decimal& d, double value) {
  if (d.exponent >= d.count - 1) return std::snprintf(buffer, sizeof buffer, "%.0f", value);
  int n = 0;
  if (d.negative) buffer[n++] = '-';
  if (d.exponent < 0) {
    buffer[n++] = '0';
    buffer[n++] = '.';
    for (int i = -1; i > d.exponent; --i) buffer[n++] = '0';
    for (int i = 0; i < d.count; ++i) buffer[n++] = d.digits[i];
  } else {
    for (int i = 0; i < d.count; ++i) {
      buffer[n++] = d.digits[i];
      if (i == d.exponent) buffer[n++] = '.';
    }
  }
  return n;
}

// Plain form is chosen only when no longer than the exponent form, so the
// result always fits kMaxFloatText.
template <class F>
char* WritePortable(char* out, F value, int maxDigits) {
  if (!std::isfinite(value)) return WriteNonFinite(out);
  char scientific[48];
  const int scientificLength = WriteShortestScientific(scientific, value, maxDigits);
  char plain[400];  // enough for DBL_MAX or the smallest subnormal in plain form
  const int plainLength = WritePlain(plain, SplitScientific(scientific), static_cast<double>(value));
  const bool usePlain = plainLength <= scientificLength;
  const int length = usePlain ? plainLength : scientificLength;
  std::memcpy(out, usePlain ? plain : scientific, static_cast<std::size_t>(length));
  return KeepPoint(out, out + length);
}

#if ENGINE_HAS_FLOAT_TO_CHARS
template <class F>
char* WriteWithToChars(char* out, F value) {
  if (!std::isfinite(value)) return WriteNonFinite(out);
  const auto result = std::to_chars(out, out + kMaxFloatText - 2, value);
  return KeepPoint(out, result.ptr);
}
#endif

}  // namespace

namespace detail {
void AppendFloatTextPortable(std::string& out, float value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WritePortable(buffer, value, 9));
}
void AppendDoubleTextPortable(std::string& out, double value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WritePortable(buffer, value, 17));
}
}  // namespace detail

#if ENGINE_HAS_FLOAT_TO_CHARS
char* WriteFloatText(char* out, float value) { return WriteWithToChars(out, value); }
char* WriteDoubleText(char* out, double value) { return WriteWithToChars(out, value); }
#else
char* WriteFloatText(char* out, float value) { return WritePortable(out, value, 9); }
char* WriteDoubleText(char* out, double value) { return WritePortable(out, value, 17); }
#endif

void AppendFloatText(std::string& out, float value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WriteFloatText(buffer, value));
}

void AppendDoubleText(std::string& out, double value) {
  char buffer[kMaxFloatText];
  out.append(buffer, WriteDoubleText(buffer, value));
}

}  // namespace engine
