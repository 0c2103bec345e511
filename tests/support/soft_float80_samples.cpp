/*
 * Draws seeded operands, runs the software 80-bit arithmetic on them and folds each result into a
 * running digest. Where long double is the x87 format, the same operands also go through hardware
 * instructions and the results are compared bit for bit. The hardware part draws nothing from the
 * source and adds nothing to the digest, so one seed gives the same digest with or without it. The
 * digest depends on the order of the draws and of the results, so moving either changes it.
 */
#include "soft_float80_samples.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace calc5::soft_float80_samples {

namespace {

// The integer bit of the significand. The extended format stores it, so encodings with it clear
// exist and have to be built separately.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
// The same condition guards these functions, Checker::Same and the comparison block in Compare;
// the three must change together.
constexpr bool kHardware = true;

// Out of line, so that the compiler folds nothing: each is one x87 instruction.
[[gnu::noinline]] long double HardAdd(long double a, long double b) {
  return a + b;
}
[[gnu::noinline]] long double HardSubtract(long double a, long double b) {
  return a - b;
}
[[gnu::noinline]] long double HardMultiply(long double a, long double b) {
  return a * b;
}
[[gnu::noinline]] long double HardDivide(long double a, long double b) {
  return a / b;
}
[[gnu::noinline]] long double HardSquareRoot(long double a) {
  return __builtin_sqrtl(a);
}
[[gnu::noinline]] long double HardNegate(long double a) {
  return -a;
}
[[gnu::noinline]] unsigned HardCompare(long double a, long double b) {
  return (a == b ? 1u : 0u) | (a < b ? 2u : 0u) | (a <= b ? 4u : 0u) | (a != b ? 8u : 0u);
}
[[gnu::noinline]] double HardToDouble(long double a) {
  return static_cast<double>(a);
}
[[gnu::noinline]] long double HardFromDouble(double d) {
  return d;
}
[[gnu::noinline]] long double HardFromUInt64(std::uint64_t n) {
  return static_cast<long double>(n);
}
[[gnu::noinline]] long double HardFromInt(int n) {
  return n;
}
#else
constexpr bool kHardware = false;
#endif

// Packs four relations into one number: equal gives 5, less gives 14, greater gives 8. HardCompare
// must use the same bit for each relation, because Compare matches the two numbers whole.
unsigned SoftCompare(SoftFloat80 a, SoftFloat80 b) {
  return (a == b ? 1u : 0u) | (a < b ? 2u : 0u) | (a <= b ? 4u : 0u) | (a != b ? 8u : 0u);
}

// Called only from the hardware comparison, hence unused in a build without it.
[[maybe_unused]] std::string Hex(SoftFloat80 x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04x:%016llx", x.SignAndExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

class Checker {
 public:
  explicit Checker(Tally& tally) : tally_(tally) {}

  // Takes the value byte by byte, lowest first, by shifting, so the digest does not depend on the
  // byte order of the machine.
  void Mix(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      tally_.digest ^= (value >> (8 * i)) & 0xFF;
      tally_.digest *= 1099511628211u;
    }
  }
  void Result(SoftFloat80 x) {
    ++tally_.operations;
    Mix(x.Significand());
    Mix(x.SignAndExponent());
  }
  void Result(std::uint64_t bits) {
    ++tally_.operations;
    Mix(bits);
  }
  // Counts every difference but keeps the text of the first one only.
  void Differs(const std::string& what) {
    if (tally_.differences++ == 0)
      tally_.firstDifference = what;
  }

#if defined(__x86_64__) && LDBL_MANT_DIG == 64
  // Compares encodings rather than values: == would take +0 and -0 as equal and would report a NaN
  // as different from itself. The operands a and b serve only the message.
  void Same(const char* operation, SoftFloat80 a, SoftFloat80 b, SoftFloat80 soft,
            long double hard) {
    const SoftFloat80 expected(hard);
    if (expected.Significand() != soft.Significand() ||
        expected.SignAndExponent() != soft.SignAndExponent())
      Differs(std::string(operation) + " " + Hex(a) + " " + Hex(b) + ": soft " + Hex(soft) +
              ", x87 " + Hex(expected));
  }
#endif

 private:
  Tally& tally_;
};

}  // namespace

// The integer bit is set in each branch. Next relies on this when it shifts a significand into a
// subnormal, and clears the bit itself for an unnormal.
std::uint64_t OperandSource::Significand() {
  switch (Below(8)) {
    case 0:
    case 1:
    case 2:
      return random_() | kTop;
    case 3: {  // a few bits set
      std::uint64_t s = kTop;
      for (std::uint64_t n = Below(4); n-- > 0;)
        s |= std::uint64_t{1} << Below(63);
      return s;
    }
    case 4:
    case 5: {  // a short odd integer at the top: products and sums that need rounding by a bit
      const int bits = 1 + static_cast<int>(Below(40));
      // The number has exactly `bits` binary digits with the first and last set, then moves up to
      // bit 63. With bits = 3 it is 5 or 7, giving 0xA000000000000000 or 0xE000000000000000.
      const std::uint64_t odd = (random_() >> (64 - bits)) | 1 | (std::uint64_t{1} << (bits - 1));
      return odd << (64 - bits);
    }
    case 6: {  // halfway and near-halfway patterns for the store to double
      // A store to double drops the low 11 bits of a 64-bit significand. 0x400 is exactly half of
      // the last kept bit, with 0x3FF and 0x401 just beside it; 0xC00 is the same tie with the
      // last kept bit odd, so ties-to-even rounds up.
      const std::uint64_t low[] = {0x400, 0x3FF, 0x401, 0x7FF, 0, 0xC00};
      const std::uint64_t high = (random_() | kTop) & ~std::uint64_t{0x7FF};
      return high | low[Below(6)];
    }
    default: {
      const std::uint64_t fixed[] = {kTop,
                                     kTop | 1,
                                     ~std::uint64_t{0},
                                     ~std::uint64_t{0} - 1,
                                     0xC000000000000000u,
                                     0xFFFFFFFF00000000u};
      return fixed[Below(6)];
    }
  }
}

SoftFloat80 OperandSource::Next() {
  const std::uint16_t sign = Below(2) != 0 ? 0x8000 : 0;
  int biased;
  switch (Below(16)) {
    case 0:
    case 1:
    case 2:
      biased = 1 + static_cast<int>(Below(0x7FFE));
      break;
    case 3:
    case 4:
    case 5:
      biased = 16383 - 80 + static_cast<int>(Below(161));
      break;
    case 6:
      biased = 1 + static_cast<int>(Below(80));  // the bottom of the normal range
      break;
    case 7:
      biased = 0x7FFE - static_cast<int>(Below(80));  // the top
      break;
    case 8: {  // the edges of the double range, subnormal doubles included
      const int edges[] = {16383 + 1023, 16383 - 1022, 16383 - 1074};
      const int edge = edges[Below(3)];
      // Three exponents to either side of the edge: for the first one, 17406, the draw gives 17403
      // to 17409.
      biased = edge - 3 + static_cast<int>(Below(7));
      break;
    }
    case 9: {  // subnormal, zero, pseudo-denormal
      const std::uint64_t r = Below(8);
      // One draw in eight is zero. With r == 1 the integer bit stays set under a zero exponent, a
      // pseudo-denormal; otherwise the shift of 1 to 63 gives a subnormal that cannot become zero,
      // since the top bit is set before it.
      std::uint64_t s = r == 0 ? 0 : Significand();
      if (r > 1)
        s >>= 1 + Below(63);
      return SoftFloat80::FromBits(s, sign);
    }
    case 10: {  // infinity, NaNs, pseudo-NaNs
      const std::uint64_t r = Below(8);
      if (r < 2)
        return SoftFloat80::FromBits(kTop, sign | 0x7FFF);
      std::uint64_t s = random_();
      s >>= Below(64);
      // With no bit set below bit 62, setting the integer bit could produce the encoding of
      // infinity instead of a NaN, so a low bit is forced in.
      if (s << 2 == 0 && r != 7)
        s |= 1;
      s = r == 7 ? s & ~kTop : s | kTop;  // r == 7: an unsupported encoding
      // Bit 62 marks a quiet NaN. Draws 5 and 6 leave it as it came, so the NaN is signalling when
      // the bit is clear.
      if (r < 5)
        s |= std::uint64_t{1} << 62;
      return SoftFloat80::FromBits(s, sign | 0x7FFF);
    }
    case 11:
      // One time in eight; the other seven fall through to the exponents around 1.0.
      if (Below(8) == 0)  // an unnormal
      {
        const std::uint64_t significand = Significand() & ~kTop;
        return SoftFloat80::FromBits(significand,
                                     static_cast<std::uint16_t>(sign | (1 + Below(0x7FFE))));
      }
      [[fallthrough]];
    default:
      biased = 16383 - 20 + static_cast<int>(Below(41));
      break;
  }
  return SoftFloat80::FromBits(Significand(), static_cast<std::uint16_t>(sign | biased));
}

SoftFloat80 OperandSource::NextPartner(SoftFloat80 first) {
  const int firstBiased = first.SignAndExponent() & 0x7FFF;
  switch (Below(10)) {
    case 0:
    case 1:
    case 2:
    case 3: {  // near in exponent: alignment, carries, cancellation, ties
      const std::uint16_t sign = Below(2) != 0 ? 0x8000 : 0;
      // Up to 70 either way goes past the 64 bits of a significand, so the smaller operand may
      // matter only for rounding. The clamp keeps the partner normal even when the first operand
      // is zero, infinite or NaN.
      int biased = firstBiased + static_cast<int>(Below(141)) - 70;
      biased = biased < 1 ? 1 : biased > 0x7FFE ? 0x7FFE : biased;
      return SoftFloat80::FromBits(Significand(), static_cast<std::uint16_t>(sign | biased));
    }
    case 4: {  // the same magnitude, either sign
      const std::uint16_t flip = Below(2) != 0 ? 0x8000 : 0;
      return SoftFloat80::FromBits(first.Significand(),
                                   static_cast<std::uint16_t>(first.SignAndExponent() ^ flip));
    }
    case 5: {  // one unit in the last place away
      const std::uint64_t s = first.Significand() + (Below(2) != 0 ? 1 : -1);
      // The first operand's integer bit is put back in case the step carried it away: all ones
      // plus 1 wraps to 0 and becomes kTop under the same exponent.
      return SoftFloat80::FromBits(s | (first.Significand() & kTop), first.SignAndExponent());
    }
    case 6: {  // a power of two: exact scaling into and out of the subnormals
      const std::uint16_t sign = Below(2) != 0 ? 0x8000 : 0;
      return SoftFloat80::FromBits(kTop, static_cast<std::uint16_t>(sign | (1 + Below(0x7FFE))));
    }
    default:
      return Next();
  }
}

std::uint64_t OperandSource::NextDoubleBits() {
  if (Below(4) == 0) {
    const std::uint64_t special[] = {0,
                                     1,
                                     0x000FFFFFFFFFFFFFu,
                                     0x0010000000000000u,
                                     0x7FEFFFFFFFFFFFFFu,
                                     0x7FF0000000000000u,
                                     0x7FF0000000000001u,
                                     0x7FF8000000000000u};
    const std::uint64_t bits = special[Below(8)];
    return bits | (Below(2) << 63);
  }
  return random_();
}

std::uint64_t OperandSource::NextInteger() {
  const std::uint64_t bits = random_();
  // The random shift spreads the integers over all bit lengths; unshifted, half of them would have
  // bit 63 set.
  return bits >> Below(64);
}

bool HaveHardwareReference() {
  return kHardware;
}

// Each pair counts 15 operations: eleven extended results, the comparison mask and three values
// rounded to double. Zero pairs leave the tally at its initial values.
Tally Compare(std::uint64_t seed, std::uint64_t pairs) {
  Tally tally;
  Checker check(tally);
  OperandSource source(seed);
  for (std::uint64_t i = 0; i < pairs; ++i) {
    const SoftFloat80 a = source.Next();
    const SoftFloat80 b = source.NextPartner(a);
    const SoftFloat80 sum = a + b, difference = a - b, product = a * b, quotient = a / b;
    const SoftFloat80 root = SquareRoot(a), negated = -a;
    const unsigned order = SoftCompare(a, b);
    const std::uint64_t stored = std::bit_cast<std::uint64_t>(RoundToDouble(a));
    const std::uint64_t quotientStored = std::bit_cast<std::uint64_t>(QuotientToDouble(a, b));
    const std::uint64_t doubleBits = source.NextDoubleBits();
    const SoftFloat80 loaded = SoftFloat80(std::bit_cast<double>(doubleBits));
    // The shortcuts for double operands.
    const double d = std::bit_cast<double>(doubleBits),
                 e = std::bit_cast<double>(source.NextDoubleBits());
    const SoftFloat80 productOfDoubles = SoftFloat80::ProductOfDoubles(d, e);
    const SoftFloat80 productWithDouble = SoftFloat80::ProductWithDouble(a, e);
    const std::uint64_t quotientOfDoubles =
        std::bit_cast<std::uint64_t>(SoftFloat80::QuotientOfDoublesToDouble(d, e));
    const std::uint64_t integer = source.NextInteger();
    const SoftFloat80 fromInteger = SoftFloat80::FromUInt64(integer);
    // Keeps the low 32 bits, so negative numbers occur too: 0xFFFFFFFF becomes -1.
    const SoftFloat80 fromInt = SoftFloat80(static_cast<int>(integer));
    for (const SoftFloat80 r : {sum, difference, product, quotient, root, negated, loaded,
                                fromInteger, fromInt, productOfDoubles, productWithDouble})
      check.Result(r);
    check.Result(order);
    check.Result(stored);
    check.Result(quotientStored);
    check.Result(quotientOfDoubles);
#if defined(__x86_64__) && LDBL_MANT_DIG == 64
    const long double x = ToLongDouble(a), y = ToLongDouble(b);
    check.Same("+", a, b, sum, HardAdd(x, y));
    check.Same("-", a, b, difference, HardSubtract(x, y));
    check.Same("*", a, b, product, HardMultiply(x, y));
    check.Same("/", a, b, quotient, HardDivide(x, y));
    check.Same("sqrt", a, a, root, HardSquareRoot(x));
    check.Same("neg", a, a, negated, HardNegate(x));
    if (order != HardCompare(x, y))
      check.Differs("compare " + Hex(a) + " " + Hex(b));
    if (stored != std::bit_cast<std::uint64_t>(HardToDouble(x)))
      check.Differs("to double " + Hex(a));
    // The reference rounds twice, first to the 64-bit significand and then to double, so
    // QuotientToDouble has to match that result and not a single direct rounding.
    if (quotientStored != std::bit_cast<std::uint64_t>(HardToDouble(HardDivide(x, y))))
      check.Differs("quotient to double " + Hex(a) + " " + Hex(b));
    // A conversion has no extended operands to report, so its result stands in for them in the
    // message.
    check.Same("from double", loaded, loaded, loaded,
               HardFromDouble(std::bit_cast<double>(doubleBits)));
    const SoftFloat80 wideD(d), wideE(e);
    check.Same("double * double", wideD, wideE, productOfDoubles,
               HardMultiply(HardFromDouble(d), HardFromDouble(e)));
    check.Same("* double", a, wideE, productWithDouble, HardMultiply(x, HardFromDouble(e)));
    if (quotientOfDoubles != std::bit_cast<std::uint64_t>(
                                 HardToDouble(HardDivide(HardFromDouble(d), HardFromDouble(e)))))
      check.Differs("double / double to double " + Hex(wideD) + " " + Hex(wideE));
    check.Same("from uint64", fromInteger, fromInteger, fromInteger, HardFromUInt64(integer));
    check.Same("from int", fromInt, fromInt, fromInt, HardFromInt(static_cast<int>(integer)));
#endif
  }
  return tally;
}

}  // namespace calc5::soft_float80_samples
