#pragma once
// A two-pole state-variable filter. Low-pass is the main use; the same state gives
// band-pass and high-pass. The cutoff may change every sample (sweeps) without blowing up.
namespace sounds {

class Filter {
 public:
  struct Output {
    float low, band, high;
  };

  explicit Filter(double cutoff = 1000, double q = 0.707) { Set(cutoff, q); }
  // Cutoff in Hz (kept below the Nyquist limit); q about 0.5 (soft) to 5 (ringing).
  void Set(double cutoff, double q = 0.707);
  Output Process(float x);
  float LowPass(float x) { return Process(x).low; }

 private:
  double a1_ = 0, a2_ = 0, a3_ = 0, k_ = 0;
  double s1_ = 0, s2_ = 0;
};

}  // namespace sounds
