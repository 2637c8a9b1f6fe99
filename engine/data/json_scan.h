#pragma once

// The lexical pieces of JSON the reader and the syntax check share: numbers
// and strings, scanned straight from the text.

#include <cstdint>
#include <string>

namespace engine::json_scan {

// Where and why a scan stopped; `message` stays null while all is well.
struct ScanError {
  const char* at = nullptr;
  const char* message = nullptr;
};

struct NumberToken {
  const char* begin = nullptr;
  const char* end = nullptr;
  bool negative = false;
  bool integral = true;  // no fraction and no exponent
};

// Scans the number starting at `p` ('-' or a digit) in the strict JSON grammar.
bool ScanNumber(const char* p, const char* end, NumberToken& token, ScanError& error);

// The magnitude of an integral token; false when it does not fit 64 bits.
bool IntegerMagnitude(const NumberToken& token, std::uint64_t& magnitude);

// Nearest float / double. Magnitudes beyond the type's range become its
// largest finite value (never infinity, which JSON cannot carry back out);
// ones too small become zero or a subnormal.
float ToFloat(const NumberToken& token);
double ToDouble(const NumberToken& token);

// Reads a plain decimal of few digits ("-12.5", "3", "0.125") at `p`, the
// common case, in one pass; returns the position after it, or null (with
// `value` untouched) for anything else, which then goes through ScanNumber.
const char* ReadShortDecimal(const char* p, const char* end, float& value);
const char* ReadShortDecimal(const char* p, const char* end, double& value);

// Scans the string whose opening quote is at `p` and returns the position
// after its closing quote, or null on error. Escapes, \uXXXX and surrogate
// pairs included, are decoded into `out` as UTF-8; with `out` null the string
// is only checked.
const char* ScanString(const char* p, const char* end, std::string* out, ScanError& error);

// Appends `codePoint` (at most 0x10FFFF) encoded as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t codePoint);

}  // namespace engine::json_scan
