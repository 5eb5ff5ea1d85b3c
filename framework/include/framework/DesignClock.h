// Values derived from a design clock at compile time: its frequency, the decimal form in which
// the records show a rate, and the longest time a tick register holds.
#pragma once

namespace kor::design_clock {

// The clock's frequency in Hz, from its tick in ns.
constexpr double hertz(long double tickNs) {
  return static_cast<double>(1e9L / tickNs);
}

// `value` (positive, below 10^digits) to `digits` significant decimal digits, rounded to
// nearest: the double a decimal literal of that many digits reads as.
constexpr double significant(double value, int digits) {
  double scale = 1.0;  // a power of ten, exact while below 10^22
  double top = 1.0;
  for (int i = 0; i < digits; ++i) top *= 10.0;
  while (value * scale * 10.0 < top) scale *= 10.0;
  const auto whole = static_cast<long long>(value * scale + 0.5);
  return static_cast<double>(whole) / scale;
}

// The largest double below `value` (positive and normal): a bound that the value itself must not reach.
constexpr double below(double value) {
  double power = 1.0;  // the power of two at or below value
  while (power * 2.0 <= value) power *= 2.0;
  while (power > value) power /= 2.0;
  const double unit = power * 0x1p-52;  // the spacing of the doubles from power upwards
  return value == power ? value - unit / 2.0 : value - unit;
}

// The longest time in microseconds that a register of `bits` bits (1 to 63) counting ticks of
// `tickNs` holds: its largest count, converted as a count read back is (count x tick / 1000 in
// extended precision, then a double).
constexpr double longestCountMicroseconds(long double tickNs, unsigned bits) {
  const auto count = static_cast<long double>((1ULL << bits) - 1);
  return static_cast<double>(count * tickNs / 1000.0L);
}

}  // namespace kor::design_clock
