#include "engine/data/json_scan.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine::json_scan {
namespace {

constexpr char kEndOfText[] = "unexpected end of text";

bool IsDigit(const char* p, const char* end) { return p != end && *p >= '0' && *p <= '9'; }

const char* SkipDigits(const char* p, const char* end) {
  while (IsDigit(p, end)) ++p;
  return p;
}

// Returns false so that bool scanners can return the call itself; pointer scanners follow it with
// a comma and nullptr. A stop at `end` replaces the caller's message, so truncated input is
// reported as such.
bool Stop(ScanError& error, const char* at, const char* end, const char* message) {
  error.at = at;
  error.message = at == end ? kEndOfText : message;
  return false;
}

const char* ScanFraction(const char* p, const char* end, NumberToken& token, ScanError& error) {
  if (p == end || *p != '.') return p;
  ++p;
  if (!IsDigit(p, end)) return Stop(error, p, end, "malformed number: expected a digit after '.'"), nullptr;
  token.integral = false;
  return SkipDigits(p, end);
}

const char* ScanExponent(const char* p, const char* end, NumberToken& token, ScanError& error) {
  if (p == end || (*p != 'e' && *p != 'E')) return p;
  ++p;
  if (p != end && (*p == '+' || *p == '-')) ++p;
  if (!IsDigit(p, end)) return Stop(error, p, end, "malformed number: expected a digit in the exponent"), nullptr;
  token.integral = false;
  return SkipDigits(p, end);
}

}  // namespace

bool ScanNumber(const char* p, const char* end, NumberToken& token, ScanError& error) {
  // The token's end stays at its beginning until the whole number has passed, so a failed scan
  // leaves an empty range.
  token = NumberToken{p, p, false, true};
  if (p != end && *p == '-') {
    token.negative = true;
    ++p;
  }
  if (!IsDigit(p, end)) return Stop(error, p, end, "malformed number");
  if (*p == '0') {
    ++p;
    // "0" and "0.5" pass, while "01" stops at the 1.
    if (IsDigit(p, end)) return Stop(error, p, end, "malformed number: leading zero");
  } else {
    p = SkipDigits(p, end);
  }
  p = ScanFraction(p, end, token, error);
  // Null means the fraction has already filled in the error; ScanExponent would dereference it.
  if (p) p = ScanExponent(p, end, token, error);
  if (!p) return false;
  token.end = p;
  return true;
}

// Expects an integral token: every character after the sign is taken as a digit. The sign itself
// is left for the caller to apply.
bool IntegerMagnitude(const NumberToken& token, std::uint64_t& magnitude) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  magnitude = 0;
  for (const char* p = token.begin + (token.negative ? 1 : 0); p != token.end; ++p) {
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    // Tests before multiplying, so the sum cannot wrap. With 1844674407370955161 read so far, a
    // final 5 gives exactly the 64-bit maximum and passes, while a 6 is refused.
    if (magnitude > (kMax - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  return true;
}

namespace {

template <class F>
bool ParseWithFromChars([[maybe_unused]] const NumberToken& token, [[maybe_unused]] F& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto result = std::from_chars(token.begin, token.end, value);
  // An out-of-range result counts as failure too, so ParseWithStrto gets to settle overflow and
  // underflow.
  return result.ec == std::errc();
#else
  return false;  // no floating from_chars in this standard library
#endif
}

// strtod needs a terminated string and tells overflow apart from underflow.
template <class F>
F ParseWithStrto(const NumberToken& token) {
  const auto length = static_cast<std::size_t>(token.end - token.begin);
  char shortText[64];
  std::string longText;
  const char* text = shortText;
  // Strictly less, to leave a byte for the terminator: 63 characters fit the stack buffer, 64 go
  // to the string.
  if (length < sizeof shortText) {
    std::memcpy(shortText, token.begin, length);
    shortText[length] = '\0';
  } else {
    longText.assign(token.begin, length);
    text = longText.c_str();
  }
  F value;
  if constexpr (std::is_same_v<F, float>) {
    value = std::strtof(text, nullptr);
  } else {
    value = std::strtod(text, nullptr);
  }
  // Overflow comes back as infinity and is clamped with its sign kept: "-1e400" becomes the lowest
  // finite double.
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<F>::max(), value);
  return value;
}

// Plain decimals with few digits ("-12.5", "0.125") are most numbers in a
// save. When the digits form an integer N that the type holds exactly and
// the point sits d places in, with 10^d exact too, N / 10^d rounds once, in
// one correctly rounded division, to the nearest value. Anything else
// (exponents, long digit runs, malformed text) is left to the general scan.
template <class F>
const char* ReadShortDecimalAs(const char* p, const char* end, F& value) {
  constexpr bool kIsFloat = std::is_same_v<F, float>;
  // Up to 2^24 for float and 2^53 for double, every integer is held exactly.
  constexpr std::uint64_t kExactLimit = kIsFloat ? (1ull << 24) : (1ull << 53);
  // 10^d is exact while 5^d fits the significand.
  constexpr int kMaxDecimals = kIsFloat ? 10 : 22;
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const bool negative = p != end && *p == '-';
  if (negative) ++p;
  if (!IsDigit(p, end)) return nullptr;
  std::uint64_t digits = 0;
  if (*p == '0') {
    ++p;
    if (IsDigit(p, end)) return nullptr;  // a leading zero: the general scan names it
  } else {
    for (; IsDigit(p, end); ++p) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      // Checking after each digit also keeps `digits` far from wrapping in the next
      // multiplication.
      if (digits > kExactLimit) return nullptr;
    }
  }
  int decimals = 0;
  if (p != end && *p == '.') {
    ++p;
    if (!IsDigit(p, end)) return nullptr;
    for (; IsDigit(p, end); ++p, ++decimals) {
      digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
      // `decimals` does not count the current digit yet, so a double accepts 22 decimals and
      // refuses the 23rd, which keeps the table index in range.
      if (digits > kExactLimit || decimals == kMaxDecimals) return nullptr;
    }
  }
  // Without this, "1e5" would be read as 1, with the exponent left behind.
  if (p != end && (*p == 'e' || *p == 'E')) return nullptr;
  // "12.5" arrives as digits 125 and decimals 1, giving 125 / 10.
  const F magnitude = static_cast<F>(digits) / static_cast<F>(kPowersOfTen[decimals]);
  // Negating the finished magnitude lets "-0" keep its sign as negative zero.
  value = negative ? -magnitude : magnitude;
  return p;
}

template <class F>
bool ParseShortDecimal(const NumberToken& token, F& value) {
  return ReadShortDecimalAs(token.begin, token.end, value) == token.end;
}

template <class F>
F ToFloating(const NumberToken& token) {
  // The attempts run in order, and a failed one leaves the result to the next.
  F value{};
  if (ParseShortDecimal(token, value)) return value;
  if (ParseWithFromChars(token, value)) return value;
  return ParseWithStrto<F>(token);
}

// Marks the bytes that end a plain run in a string: control characters, the quote and the
// backslash. Bytes from 0x80 up are unmarked, so UTF-8 sequences are copied unchanged.
constexpr std::array<bool, 256> MakeStringStopTable() {
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = true;
  table['\\'] = true;
  return table;
}

constexpr std::array<bool, 256> kStringStop = MakeStringStopTable();

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the four hex digits after "\u" at `p`.
bool ReadHex4(const char* p, const char* end, std::uint32_t& unit, ScanError& error) {
  unit = 0;
  for (int i = 0; i < 4; ++i) {
    // Running out of text counts as a bad digit, and Stop then reports the end of text.
    const int digit = p + i == end ? -1 : HexValue(p[i]);
    if (digit < 0) return Stop(error, p + i, end, "invalid \\u escape: expected four hex digits");
    unit = unit * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

bool IsHighSurrogate(std::uint32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// `p` is at the 'u' of "\uXXXX"; returns the position after the escape (and its pair).
const char* ScanUnicodeEscape(const char* p, const char* end, std::string* out, ScanError& error) {
  // Surrogate errors point at the backslash, not at the digits.
  const char* const escapeStart = p - 1;
  std::uint32_t unit = 0;
  if (!ReadHex4(p + 1, end, unit, error)) return nullptr;
  p += 5;
  if (IsLowSurrogate(unit)) return Stop(error, escapeStart, end, "unpaired surrogate in \\u escape"), nullptr;
  if (IsHighSurrogate(unit)) {
    std::uint32_t low = 0;
    // The text ends where the second half could still have begun, so this is truncation and not an
    // unpaired surrogate.
    const bool cutShort = p == end || (end - p == 1 && *p == '\\');
    if (cutShort) return Stop(error, end, end, ""), nullptr;
    if (end - p < 2 || p[0] != '\\' || p[1] != 'u') {
      return Stop(error, escapeStart, end, "unpaired surrogate in \\u escape"), nullptr;
    }
    if (!ReadHex4(p + 2, end, low, error)) return nullptr;
    if (!IsLowSurrogate(low)) return Stop(error, escapeStart, end, "unpaired surrogate in \\u escape"), nullptr;
    // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600.
    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    p += 6;
  }
  if (out) AppendUtf8(*out, unit);
  return p;
}

char NamedEscape(char c) {
  switch (c) {
    case '"': return '"';
    case '\\': return '\\';
    case '/': return '/';
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return 0;
  }
}

// `p` is at the backslash; returns the position after the escape.
const char* ScanEscape(const char* p, const char* end, std::string* out, ScanError& error) {
  ++p;
  if (p == end) return Stop(error, p, end, ""), nullptr;
  if (*p == 'u') return ScanUnicodeEscape(p, end, out, error);
  const char decoded = NamedEscape(*p);
  if (decoded == 0) return Stop(error, p - 1, end, "invalid escape in string"), nullptr;
  if (out) out->push_back(decoded);
  return p + 1;
}

}  // namespace

const char* ReadShortDecimal(const char* p, const char* end, float& value) { return ReadShortDecimalAs(p, end, value); }
const char* ReadShortDecimal(const char* p, const char* end, double& value) {
  return ReadShortDecimalAs(p, end, value);
}

float ToFloat(const NumberToken& token) { return ToFloating<float>(token); }
double ToDouble(const NumberToken& token) { return ToFloating<double>(token); }

const char* ScanString(const char* p, const char* end, std::string* out, ScanError& error) {
  // `run` marks the first byte not yet copied to `out`, here just past the opening quote.
  const char* run = ++p;
  for (;;) {
    while (p != end && !kStringStop[static_cast<unsigned char>(*p)]) ++p;
    if (p == end) return Stop(error, p, end, ""), nullptr;
    // Appends without clearing, so earlier content of `out` stays, and a failed scan leaves the
    // part decoded so far.
    if (out) out->append(run, p);
    if (*p == '"') return p + 1;
    if (*p != '\\') return Stop(error, p, end, "control character in string (must be escaped)"), nullptr;
    p = ScanEscape(p, end, out, error);
    if (!p) return nullptr;
    // The escape has added its own decoded bytes, so the next run starts after it.
    run = p;
  }
}

// The lead byte holds the top bits and each following byte six more: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t codePoint) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

}  // namespace engine::json_scan
