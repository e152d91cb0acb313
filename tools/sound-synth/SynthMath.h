#pragma once
// The few transcendental functions the synthesiser needs, built from additions,
// multiplications and exact library operations (floor, ldexp) only. The
// committed sound files must come out byte for byte the same from every build
// (debug, optimised, sanitised) and every C library: a platform sine or
// exponential may differ in its last bit, and a compiler may fold a constant
// call with a different rounding than the run-time call, either of which can
// move a rounded sample.

namespace soundsynth {

// sin(2 pi x): x in cycles, so the range reduction is exact.
double Sine(double cycles);
// cos(2 pi x).
double Cosine(double cycles);
// e^x; 0 below -700.
double Exp(double x);
// 2^x.
double Pow2(double x);

} // namespace soundsynth
