#include "tools/sound-synth/SynthMath.h"

#include <cmath>

namespace soundsynth {
namespace {

constexpr double TwoPi = 6.283185307179586476925;
constexpr double Ln2 = 0.693147180559945309417;

// Taylor series of sin(y) for |y| <= pi/2, summed from the smallest term; the
// first term left out is below 1e-11.
double SineNearZero(double y) {
    // sin(y) / y = sum of (-1)^k y^2k / (2k + 1)!
    constexpr double Coefficients[] = {1.0,
                                       -1.0 / 6.0,
                                       1.0 / 120.0,
                                       -1.0 / 5040.0,
                                       1.0 / 362880.0,
                                       -1.0 / 39916800.0,
                                       1.0 / 6227020800.0,
                                       -1.0 / 1307674368000.0};
    const double y2 = y * y;
    double sum = 0.0;
    for (int k = 7; k >= 0; --k)
        sum = Coefficients[k] + y2 * sum;
    return y * sum;
}

} // namespace

double Sine(double cycles) {
    double x = cycles - std::floor(cycles); // [0, 1)
    if (x >= 0.5) x -= 1.0;                 // [-0.5, 0.5)
    // Fold onto the quarter wave around zero, where the series converges fast.
    if (x > 0.25) x = 0.5 - x;
    if (x < -0.25) x = -0.5 - x;
    return SineNearZero(TwoPi * x);
}

double Cosine(double cycles) {
    return Sine(cycles + 0.25);
}

double Exp(double x) {
    if (x < -700.0) return 0.0;
    // e^x = 2^k e^r with |r| <= ln2 / 2, where the series needs few terms.
    const double k = std::floor(x / Ln2 + 0.5);
    const double r = x - k * Ln2;
    double sum = 1.0;
    for (int n = 16; n >= 1; --n)
        sum = 1.0 + sum * r / n;
    return std::ldexp(sum, static_cast<int>(k));
}

double Pow2(double x) {
    return Exp(x * Ln2);
}

} // namespace soundsynth
