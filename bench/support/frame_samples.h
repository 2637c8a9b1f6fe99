#pragma once
#include <algorithm>
#include <chrono>
#include <type_traits>
#include <vector>

namespace bench {

// Wall-clock times of single steps, for figures that must survive a busy
// machine: the median ignores the frames a neighbour's burst slowed down.
class FrameSamples {
 public:
  // Runs the step once and keeps its time; returns what the step returns.
  template <class F>
  auto Time(F&& step) {
    const auto begin = std::chrono::steady_clock::now();
    if constexpr (std::is_void_v<decltype(step())>) {
      step();
      Since(begin);
    } else {
      auto result = step();
      Since(begin);
      return result;
    }
  }
  void Add(double microseconds) { samples_.push_back(microseconds); }
  size_t Count() const { return samples_.size(); }
  double MedianMicroseconds() const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
    return sorted[sorted.size() / 2];
  }
  double MeanMicroseconds() const {
    double sum = 0;
    for (double s : samples_) sum += s;
    return samples_.empty() ? 0 : sum / static_cast<double>(samples_.size());
  }

 private:
  void Since(std::chrono::steady_clock::time_point begin) {
    samples_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
  }

  std::vector<double> samples_;
};

// A 60 fps frame, the budget every figure is held against.
constexpr double kFrameBudgetMicroseconds = 1e6 / 60;

}  // namespace bench
