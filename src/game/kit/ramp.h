// An exponential ramp from one value to another in a given number of steps, advanced by one
// multiplication a step: the synthesisers' envelopes and glides, with no power taken per sample.
#pragma once

#include <cmath>

namespace Tessivar::Game {

class Ramp {
 public:
  // Value() at step i is start × (end / start)^(i / steps); start and end must have the same sign.
  Ramp(double start, double end, int steps)
      : value_(start), factor_(steps > 0 ? std::pow(end / start, 1.0 / steps) : 1.0) {}

  double Value() const { return value_; }
  void Step() { value_ *= factor_; }

 private:
  double value_;
  double factor_;
};

}  // namespace Tessivar::Game
