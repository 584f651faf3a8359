// A sound as data: single-channel float samples at a fixed rate, named.
#pragma once

#include <string>
#include <vector>

namespace Tessivar::Runtime {

struct AudioClip {
  std::string name;
  int sampleRate = 32000;
  std::vector<float> samples;  // one channel, each in [-1, 1]

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace Tessivar::Runtime
