#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sound {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// xorshift32: a fixed seed keeps the file identical from run to run.
class Noise {
 public:
  double Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

// One-pole low-pass coefficient for a corner frequency.
double OnePole(double hz) { return 1.0 - std::exp(-kTau * hz / kRate); }

void Normalise(std::vector<double>& s, double peak) {
  double m = 0;
  for (double v : s) m = std::max(m, std::abs(v));
  if (m > 0)
    for (double& v : s) v *= peak / m;
}

// A raised-cosine fade over the last samples so the sound ends on zero.
void FadeOut(std::vector<double>& s, double seconds) {
  const std::size_t n = std::min(s.size(), static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / static_cast<double>(n);
    s[s.size() - n + i] *= 0.5 * (1 + std::cos(std::numbers::pi * t));
  }
}

}  // namespace

std::vector<double> DealSnap() {
  // Band-limited noise with a sharp attack for the card's slap on the felt,
  // over a short low thump for its weight.
  const double seconds = 0.09;
  std::vector<double> s(static_cast<std::size_t>(seconds * kRate));
  Noise noise;
  double low1 = 0, low2 = 0, slow = 0;
  const double aHigh = OnePole(5200), aLow = OnePole(900);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double n = noise.Next();
    low1 += aHigh * (n - low1);
    low2 += aHigh * (low1 - low2);  // two poles: softer top end
    slow += aLow * (low2 - slow);
    const double band = low2 - slow;  // roughly 0.9 to 5 kHz
    const double attack = std::min(1.0, t / 0.0008);
    const double snap = band * attack * std::exp(-t / 0.011);
    const double thump =
        0.35 * std::sin(kTau * 140 * t) * std::min(1.0, t / 0.002) * std::exp(-t / 0.018);
    s[i] = snap + thump;
  }
  Normalise(s, 0.8);
  FadeOut(s, 0.01);
  return s;
}

std::vector<double> WinChime() {
  // A rising arpeggio of small bells. Bell partials sit at inharmonic
  // ratios and the higher ones die away faster.
  struct Partial {
    double ratio, gain, decay;
  };
  const Partial bell[] = {
      {1.0, 1.0, 0.55}, {2.0, 0.35, 0.35}, {2.76, 0.45, 0.25},
      {5.40, 0.22, 0.12}, {8.93, 0.10, 0.06},
  };
  const double notes[] = {1046.50, 1318.51, 1567.98, 2093.00};  // C6 E6 G6 C7
  const double spacing = 0.11;
  const double seconds = 1.6;
  std::vector<double> s(static_cast<std::size_t>(seconds * kRate), 0.0);
  for (int k = 0; k < 4; ++k) {
    const double start = k * spacing;
    const double loud = k == 3 ? 1.0 : 0.8;  // the top note rings out
    const double ring = k == 3 ? 1.8 : 1.0;
    for (const Partial& p : bell) {
      const double f = notes[k] * p.ratio;
      if (f > 0.4 * kRate) continue;  // keep well below Nyquist
      for (std::size_t i = static_cast<std::size_t>(start * kRate); i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate - start;
        const double attack = std::min(1.0, t / 0.002);
        s[i] += loud * p.gain * attack * std::exp(-t / (p.decay * ring)) * std::sin(kTau * f * t);
      }
    }
  }
  Normalise(s, 0.85);
  FadeOut(s, 0.15);
  return s;
}

}  // namespace sound
