/*
 * Pins down the exact text that amounts of money turn into. Most tests go through Short, which
 * uses the short form with a group suffix, while the others call Format directly with a single
 * number format. Captured log output shows which inputs are reported besides being displayed.
 */
#include "game/economy/large_numbers_formater.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <tuple>

#include "engine/platform/log.h"

namespace {

using game::LargeNumbersFormater;

// \"N0\" is used when the scaled amount is whole and \"N2\" otherwise: 3000 gives 3 and \"3K\",
// 3250 gives 3.25 and \"3.25K\".
std::string Short(double amount) { return LargeNumbersFormater::FormatNumber(amount, "N0", "N2"); }

TEST(LargeNumbers, ShortFormOfTheGameAmounts) {
  const std::pair<double, const char*> table[] = {
      {0, "0"},
      {150, "150"},
      {999, "999"},
      {1'000, "1K"},
      {1'500, "1.50K"},
      {2'500, "2.50K"},
      {999'999, "1,000.00K"},  // the group comes from the amount before rounding
      {1'000'000, "1M"},
      {1'234'567, "1.23M"},
      {2'147'483'647, "2.15B"},
  };
  for (auto [amount, text] : table) EXPECT_EQ(Short(amount), text) << amount;
}

TEST(LargeNumbers, WholeGroupsDropTheDecimalsOthersKeepTwo) {
  const std::pair<double, const char*> table[] = {
      {3'000, "3K"}, {3'250, "3.25K"}, {1'125, "1.13K"},  // an exact half goes up
      {1e15, "1Q"},  {1e24, "1N"},     {0.4, "0"},       {0.5, "1"},
  };
  for (auto [amount, text] : table) EXPECT_EQ(Short(amount), text) << amount;
}

TEST(LargeNumbers, AmountsPastTheLastSuffixShowAQuestionMarkAndWarn) {
  engine::LogCapture log;
  EXPECT_EQ(Short(1e24), "1N");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
  EXPECT_EQ(Short(2.5e27), "2.50?");
  // 1e30 is a thousand times 1e27 and still shows 1, so scaling goes on past the last suffix and
  // only the letter is replaced.
  EXPECT_EQ(Short(1e30), "1?");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Out of suffixes, add more!"));
}

TEST(LargeNumbers, PlainFormatsGroupThousandsAndRound) {
  // \"N\" groups thousands and defaults to two decimals, while \"F\" does not group. Halves round
  // away from zero, so -1234.5 becomes -1,235.
  const std::tuple<double, const char*, const char*> table[] = {
      {1234567.891, "N2", "1,234,567.89"},
      {1234567.891, "N0", "1,234,568"},
      {1234567.891, "F1", "1234567.9"},
      {999.995, "N2", "1,000.00"},
      {12, "N", "12.00"},
      {-1234.5, "N0", "-1,235"},
  };
  for (auto [amount, format, text] : table) EXPECT_EQ(LargeNumbersFormater::Format(amount, format), text) << format;
}

TEST(LargeNumbers, BadInputIsReportedAndShownSafely) {
  engine::LogCapture log;
  EXPECT_EQ(LargeNumbersFormater::Format(1500, "X9"), "1,500") << "an unknown format falls back to N0";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown number format 'X9'"));
  EXPECT_EQ(Short(std::nan("")), "?");
  EXPECT_EQ(Short(std::numeric_limits<double>::infinity()), "?");
  EXPECT_EQ(Short(-2500), "-2.50K");
}

}  // namespace
