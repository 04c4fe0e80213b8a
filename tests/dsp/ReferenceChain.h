// A plain scalar model of the whole signal chain, one channel at a time, with
// no vector types and none of the engine's classes: each formula written out
// in its stated operation order. The engine's double path must match it bit
// for bit.
//
// Its powers (2.71828^y in the drive, 10^y in the filter designs) are the
// exact powers rounded once to the nearest double, computed by MPFR
// (MpfrPower.h): the model is Linux-only, and the Windows builds compare the
// engine with renders of it made here (GoldenRenders.h).
//
// Besides the formulas it models the engine's guards against hostile input:
// - a lowpass or highpass frequency above 1 whose stages would be unstable
//   designs the edge 1 instead; the bounds below are where a root of
//   z^4 - c1 z^3 - c2 z^2 - c3 z - c4 leaves the unit circle, found once by
//   bisection on the roots from Durand-Kerner iteration;
// - the drive curve gives 1.75 where the power overflows to infinity;
// - resetNonFiniteStates() zeroes every filter channel whose state is not
//   finite; the caller runs it where the engine looks at its filters.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "MpfrPower.h"

namespace reference {

class Filter {
 public:
  Filter(int type, int order, double frequency, double resonance, double width) {
    resonant_ = false;
    order_ = 0;
    frequency_ = 0.5;
    resonance_ = 0.5;
    width_ = static_cast<double>(0.2f);
    type_ = type;
    design();
    if (!resonant_) {
      reset();
    }
    resonant_ = true;
    order_ = order;
    reset();
    frequency_ = frequency;
    design();
    resonance_ = resonance;
    design();
    width_ = width;
    design();
    reset();
  }

  void setFrequency(double frequency) {
    frequency_ = frequency;
    design();
  }

  void resetIfNotFinite() {
    for (int k = 0; k < 8; ++k) {
      for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(lowerState_[k][i]) || !std::isfinite(upperState_[k][i])) {
          reset();
          return;
        }
      }
    }
  }

  double process(double x) {
    const double inputOffset = 1.0000000116860974e-07;
    const double outputOffset = -1.0000000116860974e-07;
    double lowpassBelow = 0.0;
    double highpassAbove = 0.0;
    if (type_ != 1) {
      lowpassBelow = runChain(lowerCoefficients_, lowerState_, x + inputOffset) + outputOffset;
    }
    if (type_ > 0) {
      const double b = runChain(upperCoefficients_, upperState_, x + inputOffset);
      highpassAbove = x - (b + outputOffset);
    }
    if (type_ <= 0) {
      return lowpassBelow;
    }
    if (type_ == 1) {
      return highpassAbove;
    }
    if (type_ == 2) {
      return (x - lowpassBelow) - highpassAbove;
    }
    return x - ((x - lowpassBelow) - highpassAbove);
  }

 private:
  // The frequency above which the stage recursion is unstable, for the
  // resonances in use.
  static double stabilityBound(double resonance) {
    if (resonance == 0.5) {
      return 1.269924036;
    }
    if (resonance == 0.20000000298023224) {
      return 1.562097373;
    }
    if (resonance == 0.699999988079071) {
      return 1.176293981;
    }
    return 2.0;
  }

  void design() {
    if (type_ < 2) {
      double e = frequency_;
      if (resonant_ && e > stabilityBound(resonance_)) {
        e = 1.0;
      }
      coefficientsFor(e, lowerCoefficients_);
      for (int i = 0; i < 5; ++i) {
        upperCoefficients_[i] = lowerCoefficients_[i];
      }
    } else {
      coefficientsFor(clamp(frequency_ - width_), lowerCoefficients_);
      coefficientsFor(clamp(width_ + frequency_), upperCoefficients_);
    }
  }

  static double clamp(double edge) {
    if (edge < 9.999999974752427e-07) {
      edge = 9.999999974752427e-07;
    }
    if (edge > 0.9900000095367432) {
      edge = 0.9900000095367432;
    }
    return edge;
  }

  void coefficientsFor(double e, double* c) const {
    if (!resonant_) {
      c[0] = e;
      c[1] = 1.0 - e;
      c[2] = c[3] = c[4] = 0.0;
      return;
    }
    double d = 1.0 - e;
    double p = mpfrPower(10.0, d * 5.0 - 5.0);
    double g = mpfrPower(10.0, p * 5.0 - 5.0);
    double h = (1.0 - g) * 3.141590118408203 * resonance_;
    double l = (h * -0.5) * d;
    double m = (h * -0.33000001311302185) * l;
    double n = (h * -0.25) * m;
    c[0] = e;
    c[1] = d - l;
    c[2] = l - m;
    c[3] = m - n;
    c[4] = n;
  }

  double runChain(const double* c, double (*state)[4], double a) const {
    for (int k = 0; k < order_ + 1; ++k) {
      double* s = state[k];
      double y = c[0] * a + c[1] * s[0] + c[2] * s[1] + c[3] * s[2] + c[4] * s[3];
      s[3] = s[2];
      s[2] = s[1];
      s[1] = s[0];
      s[0] = y;
      a = y;
    }
    return a;
  }

  void reset() {
    for (int k = 0; k < 8; ++k) {
      for (int i = 0; i < 4; ++i) {
        lowerState_[k][i] = 0.0;
        upperState_[k][i] = 0.0;
      }
    }
  }

  int type_;
  bool resonant_;
  int order_;
  double frequency_;
  double resonance_;
  double width_;
  double lowerCoefficients_[5];
  double upperCoefficients_[5];
  double lowerState_[8][4];
  double upperState_[8][4];
};

// The parameters as the chain reads them (the derived values).
struct Settings {
  double inputGain = 1.0;
  int32_t inputMode = 0;
  bool driveOn = false;
  bool overdriveOn = false;
  bool lowBoostOn = false;
  bool highBoostOn = false;
  bool bypassOn = false;
  double outputGain = 1.0;
};

// One channel of the drive stage; channel 0 (left) uses the cubic's
// single-precision constants, channel 1 (right) the double ones.
class Drive {
 public:
  Drive(double sampleRate, int channel)
      : channel_(channel),
        first_(0, 2, (48000.0 / sampleRate) * 0.44999998807907104, 0.20000000298023224, 0.0),
        second_(0, 7, (48000.0 / sampleRate) * 0.30000001192092896, 0.699999988079071, 0.0) {}

  void setSampleRate(double sampleRate) {
    first_.setFrequency((48000.0 / sampleRate) * 0.44999998807907104);
    second_.setFrequency((48000.0 / sampleRate) * 0.30000001192092896);
  }

  void resetNonFiniteStates() {
    first_.resetIfNotFinite();
    second_.resetIfNotFinite();
  }

  double process(double x, bool driveOn, bool overdriveOn) {
    if (!driveOn) {
      return x;
    }
    const double driveGain = 7.040000209808351;
    const double overdriveGain = 53.24000158667565;
    const double shapeBlend = 0.0;
    const double wetMix = 0.5;
    double u = (x * driveGain) * 0.25;
    double E = mpfrPower(2.71828, u * 2.0);
    double T = ((-1.0 + E) / (1.0 + E)) * 1.75;
    if (E == std::numeric_limits<double>::infinity()) {
      T = 1.75;
    }
    double S = u * u < 1.0 ? u * u : 1.0;
    if (u < 0.0) {
      S = 0.0 - S;
    }
    double D = (1.0 - shapeBlend) * T + shapeBlend * S;
    if (overdriveOn) {
      double P = (overdriveGain * 0.25) * D;
      double q = (P * 0.5) + (P * 0.5);
      double a = q;
      if (q < 0.0) {
        a = q + q * -2.0;
      }
      double t = (a + 3.0) * a + 6.0;
      double y = (q * t) / (a * t + 12.0);
      double y1 = first_.process(y);
      double z = y1 * 0.5 + P * 0.20000000298023224;
      if (z <= -0.6643829941749573) {
        z = -0.6643829941749573;
      }
      if (!(z < 1.0257315635681152)) {
        z = 1.0257315635681152;
      }
      double b2 = channel_ == 0 ? -0.21108555793762207 : -0.21108556;
      double b1 = channel_ == 0 ? -0.7961857318878174 : -0.79618573;
      double w = ((z * 0.3894403278827667 + b2) * z + b1) * z;
      double r = (0.0 - w) * 1.618565559387207;
      double r1 = second_.process(r);
      D = y1 * 0.5 + r1 * 0.25;
    }
    return (1.0 - wetMix) * x + wetMix * D;
  }

 private:
  int channel_;
  Filter first_;
  Filter second_;
};

class Chain {
 public:
  explicit Chain(double sampleRate)
      : sampleRate_(sampleRate),
        drive_{Drive(sampleRate, 0), Drive(sampleRate, 1)},
        lowBoost_{lowBoostFor(sampleRate), lowBoostFor(sampleRate)},
        highBoost_{highBoostFor(sampleRate), highBoostFor(sampleRate)} {}

  void setSampleRate(double sampleRate) {
    sampleRate_ = sampleRate;
    for (int channel = 0; channel < 2; ++channel) {
      lowBoost_[channel].setFrequency((48000.0 / sampleRate) * 0.15000000596046448);
      highBoost_[channel].setFrequency((48000.0 / sampleRate) * 0.699999988079071);
      drive_[channel].setSampleRate(sampleRate);
    }
  }

  void resetNonFiniteStates() {
    for (int channel = 0; channel < 2; ++channel) {
      drive_[channel].resetNonFiniteStates();
      lowBoost_[channel].resetIfNotFinite();
      highBoost_[channel].resetIfNotFinite();
    }
  }

  std::pair<double, double> process(double L, double R, const Settings& settings) {
    double s = R + L;
    if (-0.00001 < s && s < 0.00001) {
      silenceCount_ += 1;
    } else {
      silenceCount_ = 0;
    }
    silent_ = silenceCount_ > static_cast<int32_t>(sampleRate_ * 5.0);
    if (settings.bypassOn || silent_) {
      return {L, R};
    }
    double in[2];
    if (settings.inputMode > 3) {
      in[0] = L - R;
      in[1] = 0.0 - (L - R);
    } else if (settings.inputMode > 2) {
      in[0] = R + L;
      in[1] = R + L;
    } else if (settings.inputMode > 1) {
      in[0] = R;
      in[1] = R;
    } else if (settings.inputMode > 0) {
      in[0] = L;
      in[1] = L;
    } else {
      in[0] = L;
      in[1] = R;
    }
    double out[2];
    for (int channel = 0; channel < 2; ++channel) {
      double v = in[channel] * settings.inputGain;
      v = drive_[channel].process(v, settings.driveOn, settings.overdriveOn);
      if (settings.lowBoostOn) {
        v = v + lowBoost_[channel].process(v);
      }
      if (settings.highBoostOn) {
        v = v + highBoost_[channel].process(v);
      }
      out[channel] = v * settings.outputGain;
    }
    return {out[0], out[1]};
  }

 private:
  static Filter lowBoostFor(double sampleRate) {
    return Filter(0, 4, (48000.0 / sampleRate) * 0.15000000596046448, 0.5, 0.5);
  }
  static Filter highBoostFor(double sampleRate) {
    return Filter(1, 4, (48000.0 / sampleRate) * 0.699999988079071, 0.5, 0.5);
  }

  double sampleRate_;
  int32_t silenceCount_ = 0;
  bool silent_ = false;
  Drive drive_[2];
  Filter lowBoost_[2];
  Filter highBoost_[2];
};

}  // namespace reference
