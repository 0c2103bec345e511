// Writes every generated table of the core into DIRECTORY:
//
//   calc5-generate-tables core     regenerates core/functions/exact_tables.cpp and
//                                  core/number_text/powers_of_ten.h
//
// ctest's exact.tables_current writes them into a temporary folder and compares them byte
// for byte with the committed files.
//
// Every entry is an integer decided exactly: a rational value by integer arithmetic, any other
// from an MPFR lower and an upper bound that must round to the same integer. Each table carries
// a line with its error bound. A new table of a function at i/2^k is one AddFunctionTable()
// line (and its declaration in the header); any other is a loop that appends Rounded() entries
// under a bound line.
#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "exact_tables.h"
#include "mpfr_real.h"

namespace calc5 {
namespace {

constexpr mpfr_prec_t kPrecision = 512;  // far beyond the 256 bits of the widest entry

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "calc5-generate-tables: %s\n", why.c_str());
  std::exit(1);
}

// An mpz_t that frees itself.
class Integer {
 public:
  Integer() { mpz_init(value_); }
  explicit Integer(unsigned long value) { mpz_init_set_ui(value_, value); }
  Integer(const Integer& other) { mpz_init_set(value_, other.value_); }
  Integer& operator=(const Integer& other) {
    mpz_set(value_, other.value_);
    return *this;
  }
  ~Integer() { mpz_clear(value_); }
  mpz_ptr get() { return value_; }
  mpz_srcptr get() const { return value_; }
  bool operator==(const Integer& other) const { return mpz_cmp(value_, other.value_) == 0; }

  int Bits() const {
    return mpz_sgn(value_) == 0 ? 0 : static_cast<int>(mpz_sizeinbase(value_, 2));
  }
  // The 64-bit word `index` (0 the lowest) of a non-negative value.
  std::uint64_t Word(int index) const {
    Integer shifted;
    mpz_fdiv_q_2exp(shifted.get(), value_, 64 * index);
    return Low64Bits(shifted.get());
  }

 private:
  mpz_t value_;
};

enum class Rounding { kNearest, kFloor };

// numerator / denominator rounded to an integer; to nearest, a tie is an error (no entry has one).
Integer Quotient(const Integer& numerator, const Integer& denominator, Rounding rounding) {
  Integer quotient, remainder;
  mpz_fdiv_qr(quotient.get(), remainder.get(), numerator.get(), denominator.get());
  if (rounding == Rounding::kNearest) {
    mpz_mul_2exp(remainder.get(), remainder.get(), 1);
    const int side = mpz_cmp(remainder.get(), denominator.get());
    if (side == 0)
      Fail("a tie to round");
    if (side > 0)
      mpz_add_ui(quotient.get(), quotient.get(), 1);
  }
  return quotient;
}

Integer Power(unsigned long base, unsigned long exponent) {
  Integer result;
  mpz_ui_pow_ui(result.get(), base, exponent);
  return result;
}

Integer TwoTo(int exponent) {
  Integer result(1);
  mpz_mul_2exp(result.get(), result.get(), exponent);
  return result;
}

// Computes a value rounded the given way (MPFR_RNDD: a lower bound, MPFR_RNDU: an upper one).
using Bounded = std::function<void(mpfr_ptr result, mpfr_rnd_t direction)>;

// value × 2^scale rounded to an integer, when both bounds round to the same one.
Integer Rounded(const Bounded& value, int scale, Rounding rounding) {
  Integer ends[2];
  const mpfr_rnd_t directions[2] = {MPFR_RNDD, MPFR_RNDU};
  for (int end = 0; end < 2; ++end) {
    Real bound(kPrecision);
    value(bound.get(), directions[end]);
    mpfr_mul_2si(bound.get(), bound.get(), scale, MPFR_RNDN);  // exact
    mpfr_get_z(ends[end].get(), bound.get(),
               rounding == Rounding::kNearest ? MPFR_RNDN : MPFR_RNDD);
  }
  if (ends[0] != ends[1])
    Fail("a rounding the working precision does not decide");
  return ends[0];
}

// The generated text, written out at the end.
class Source {
 public:
  explicit Source(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  const std::string& text() const { return text_; }

  void Add(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    va_list arguments, again;
    va_start(arguments, format);
    va_copy(again, arguments);
    const std::size_t length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string added(length + 1, '\0');
    std::vsnprintf(added.data(), added.size(), format, again);
    va_end(again);
    added.pop_back();
    text_ += added;
  }

 private:
  std::string name_;
  std::string text_;
};

// A value below 2^128 as the two words of Wide(high, low).
std::string WideText(const Integer& value) {
  if (value.Bits() > 128)
    Fail("an entry wider than 128 bits");
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "Wide(0x%016llXu, 0x%016llXu)",
                static_cast<unsigned long long>(value.Word(1)),
                static_cast<unsigned long long>(value.Word(0)));
  return buffer;
}

std::string WordText(const Integer& value) {
  if (value.Bits() > 64)
    Fail("an entry wider than 64 bits");
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "0x%016llXu",
                static_cast<unsigned long long>(value.Word(0)));
  return buffer;
}

void Pi(mpfr_ptr result, mpfr_rnd_t direction) {
  mpfr_const_pi(result, direction);
}

void Ln2(mpfr_ptr result, mpfr_rnd_t direction) {
  mpfr_const_log2(result, direction);
}

mpfr_rnd_t Opposite(mpfr_rnd_t direction) {
  return direction == MPFR_RNDD ? MPFR_RNDU : MPFR_RNDD;
}

// numerator / divisor(), with divisor() a bound computed the opposite way.
Bounded Reciprocal(unsigned long numerator, void (*divisor)(mpfr_ptr, mpfr_rnd_t)) {
  return [numerator, divisor](mpfr_ptr result, mpfr_rnd_t direction) {
    Real bound(kPrecision);
    divisor(bound.get(), Opposite(direction));
    mpfr_ui_div(result, numerator, bound.get(), direction);
  };
}

// f(k / 2^shift) for a correctly rounded MPFR function f; the argument is exact.
Bounded OfFraction(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long k, int shift) {
  return [f, k, shift](mpfr_ptr result, mpfr_rnd_t direction) {
    Real argument(kPrecision);
    mpfr_set_si_2exp(argument.get(), k, -shift, MPFR_RNDN);
    f(result, argument.get(), direction);
  };
}

// ---------------------------------------------------------------- core/functions/exact_tables.cpp

// Row i of the logarithm's reduction: 2^11/(1 + i/128) = 2^18/(128 + i), rounded to nearest.
std::uint64_t LogInverse(int i) {
  return Quotient(TwoTo(18), Integer(128 + static_cast<unsigned long>(i)), Rounding::kNearest)
      .Word(0);
}

// The largest |m × inverse/2^11 − 1| over the mantissas m that row i takes, [1 + (i − 1/2)/128,
// 1 + (i + 1/2)/128) within [1, 2). The logarithm's polynomial is made for less than 2^-7.8.
void CheckLogReduction() {
  double largest = 0;
  for (int i = 0; i <= 128; ++i) {
    const double inverse = static_cast<double>(LogInverse(i)) / 2048;
    const double low = i == 0 ? 1 : 1 + (i - 0.5) / 128;
    const double high = i == 128 ? 2 : 1 + (i + 0.5) / 128;
    for (double end : {low * inverse - 1, high * inverse - 1})
      largest = end < 0 ? std::max(largest, -end) : std::max(largest, end);
  }
  if (largest >= 0x1.26p-8)
    Fail("the logarithm's reduced argument reaches " + std::to_string(largest));
}

void TableStart(Source& out, const char* bound, const char* declaration) {
  out.Add("// %s\nconst %s = {\n", bound, declaration);
}

void TableEnd(Source& out) {
  out.Add("};\n\n");
}

// 1/cos² x for 0 ≤ x ≤ 1, where sec x is positive, so rounding both steps in one direction
// bounds the value in that direction.
int SecantSquared(mpfr_ptr result, mpfr_srcptr x, mpfr_rnd_t direction) {
  mpfr_sec(result, x, direction);
  return mpfr_sqr(result, result, direction);
}

// A table of f(i/2^shift) × 2^scale to nearest for i = first … last, an entry a line.
struct FunctionTable {
  const char* declaration;  // as in the header, without "extern const"
  const char* name;         // of f, for the comments
  int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
  int first, last, shift, scale;
};

void AddFunctionTable(Source& out, const FunctionTable& table) {
  const long denominator = 1L << table.shift;
  out.Add("// Error of each entry: |entry × 2^-%d − %s(i/%ld)| ≤ 2^-%d (to nearest).\n",
          table.scale, table.name, denominator, table.scale + 1);
  out.Add("const %s = {\n", table.declaration);
  for (int i = table.first; i <= table.last; ++i) {
    const Integer entry =
        Rounded(OfFraction(table.f, i, table.shift), table.scale, Rounding::kNearest);
    out.Add("    %s,  // %s(%d/%ld)\n", WideText(entry).c_str(), table.name, i, denominator);
  }
  TableEnd(out);
}

Source ExactTables() {
  static_assert(tables::kSteps == 1 << 8, "the sine and cosine rows are at k/2^8");
  CheckLogReduction();
  Source out("functions/exact_tables.cpp");
  out.Add(
      "// Generated by `calc5-generate-tables core` (tools/generate_tables.cpp); do not edit.\n"
      "// Every entry is an integer decided exactly (integer arithmetic for rationals, MPFR\n"
      "// bounds on both sides otherwise); exact.tables_current regenerates and compares.\n"
      "// clang-format off\n"
      "#include \"exact_tables.h\"\n"
      "\n"
      "namespace calc5::tables {\n"
      "\n"
      "namespace {\n"
      "\n"
      "constexpr UInt128 Wide(std::uint64_t high, std::uint64_t low) {\n"
      "  return (UInt128{high} << 64) | low;\n"
      "}\n"
      "\n"
      "}  // namespace\n"
      "\n");

  out.Add("// Error: |kHalfPi × 2^-127 − π/2| ≤ 2^-128 (to nearest).\n");
  out.Add("const UInt128 kHalfPi = %s;\n", WideText(Rounded(
                                                        [](mpfr_ptr result, mpfr_rnd_t direction) {
                                                          mpfr_const_pi(result, direction);
                                                          mpfr_div_2ui(result, result, 1,
                                                                       direction);
                                                        },
                                                        127, Rounding::kNearest))
                                               .c_str());
  out.Add("// Error: |kLn2 × 2^-128 − ln 2| ≤ 2^-129 (to nearest).\n");
  out.Add("const UInt128 kLn2 = %s;\n", WideText(Rounded(Ln2, 128, Rounding::kNearest)).c_str());
  out.Add("// Error: |kScaledInverseLn2 × 2^-56 − 128/ln 2| ≤ 2^-57 (to nearest).\n");
  out.Add("const std::uint64_t kScaledInverseLn2 = %s;\n\n",
          WordText(Rounded(Reciprocal(128, Ln2), 56, Rounding::kNearest)).c_str());

  TableStart(out, "Error: 0 ≤ 2/π − kTwoOverPi × 2^-256 < 2^-256 (floor; word 0 the highest).",
             "std::uint64_t kTwoOverPi[4]");
  const Integer twoOverPi = Rounded(Reciprocal(2, Pi), 256, Rounding::kFloor);
  for (int word = 3; word >= 0; --word)
    out.Add("    0x%016llXu,\n", static_cast<unsigned long long>(twoOverPi.Word(word)));
  TableEnd(out);

  AddFunctionTable(out, {"UInt128 kSine[kEntries]", "sin", mpfr_sin, 1, tables::kEntries, 8, 128});
  AddFunctionTable(out,
                   {"UInt128 kCosine[kEntries]", "cos", mpfr_cos, 1, tables::kEntries, 8, 128});

  Integer factorial(1);
  TableStart(out, "Error of each entry: |entry × 2^-128 − 1/n!| ≤ 2^-129 (to nearest).",
             "UInt128 kInverseFactorial[12]");
  for (unsigned long n = 0; n < 12; ++n) {
    mpz_mul_ui(factorial.get(), factorial.get(), n == 0 ? 1 : n);
    const Integer entry = n < 2 ? Integer(0) : Quotient(TwoTo(128), factorial, Rounding::kNearest);
    out.Add("    %s,  // 1/%lu!%s\n", WideText(entry).c_str(), n, n < 2 ? " (unused)" : "");
  }
  TableEnd(out);
  factorial = Integer(1);
  TableStart(out, "Error of each entry: 0 ≤ 1/k! − entry × 2^-126 < 2^-126 (floor).",
             "UInt128 kExpSeries[kExpSeriesLength]");
  for (unsigned long k = 0; k < tables::kExpSeriesLength; ++k) {
    mpz_mul_ui(factorial.get(), factorial.get(), k == 0 ? 1 : k);
    out.Add("    %s,  // 1/%lu!\n",
            WideText(Quotient(TwoTo(126), factorial, Rounding::kFloor)).c_str(), k);
  }
  TableEnd(out);

  TableStart(out,
             "Error of each row: |minusLog × 2^-128 − ln(2^11/inverse)| ≤ 2^-129 (to nearest); "
             "inverse exact.",
             "LogRow kLogTable[129]");
  for (int i = 0; i <= 128; ++i) {
    const std::uint64_t inverse = LogInverse(i);
    const Integer minusLog = Rounded(
        [inverse](mpfr_ptr result, mpfr_rnd_t direction) {
          mpfr_set_ui(result, 2048, MPFR_RNDN);
          mpfr_div_ui(result, result, static_cast<unsigned long>(inverse), direction);
          mpfr_log(result, result, direction);  // both steps increasing
        },
        128, Rounding::kNearest);
    out.Add("    {%llu, %s},\n", static_cast<unsigned long long>(inverse),
            WideText(minusLog).c_str());
  }
  TableEnd(out);

  AddFunctionTable(out, {"UInt128 kExp2Table[128]", "exp2", mpfr_exp2, 0, 127, 7, 127});
  AddFunctionTable(out, {"UInt128 kAtanTable[129]", "atan", mpfr_atan, 0, 128, 7, 128});
  AddFunctionTable(out, {"UInt128 kTanTable[129]", "tan", mpfr_tan, 0, 128, 7, 127});
  AddFunctionTable(out,
                   {"UInt128 kSecantSquaredTable[129]", "sec²", SecantSquared, 0, 128, 7, 126});
  out.Add("}  // namespace calc5::tables\n");
  return out;
}

// ---------------------------------------------------------------- core/number_text/powers_of_ten.h

// 10^p ≈ significand × 2^exponent with a significand of `bits` bits, top bit set, to nearest.
struct Normalised {
  Integer significand;
  int exponent;
};

// Checks the rounding another way: the top bit is set and
// (2s − 1) × 2^(e − 1) ≤ 10^p ≤ (2s + 1) × 2^(e − 1), both sides scaled to integers.
void CheckNearest(const Normalised& power, int bits, int p) {
  if (power.significand.Bits() != bits)
    Fail("a significand not normalised, 1e" + std::to_string(p));
  const int fives = p < 0 ? -p : 0;  // both sides times 10^-p when p < 0
  int leftTwos = power.exponent - 1 + fives;
  int rightTwos = p > 0 ? p : 0;
  const int common = std::min(leftTwos, rightTwos);
  leftTwos -= common;
  rightTwos -= common;
  Integer exact = Power(5, p > 0 ? p : 0);
  mpz_mul_2exp(exact.get(), exact.get(), rightTwos);
  Integer below, above;
  mpz_mul_2exp(below.get(), power.significand.get(), 1);
  mpz_add_ui(above.get(), below.get(), 1);
  mpz_sub_ui(below.get(), below.get(), 1);
  for (Integer* side : {&below, &above}) {
    const Integer scale = Power(5, fives);
    mpz_mul(side->get(), side->get(), scale.get());
    mpz_mul_2exp(side->get(), side->get(), leftTwos);
  }
  if (mpz_cmp(below.get(), exact.get()) > 0 || mpz_cmp(exact.get(), above.get()) > 0)
    Fail("not the nearest value to 1e" + std::to_string(p));
}

Normalised PowerOfTen(int p, int bits) {
  const Integer power = Power(10, static_cast<unsigned long>(p < 0 ? -p : p));
  const int length = power.Bits();
  Normalised result;
  if (p < 0) {
    // 2^(bits − 1 + length)/10^-p lies in (2^(bits − 1), 2^bits).
    result.exponent = -(bits - 1 + length);
    result.significand = Quotient(TwoTo(-result.exponent), power, Rounding::kNearest);
  } else if (length <= bits) {
    result.exponent = length - bits;
    mpz_mul_2exp(result.significand.get(), power.get(), bits - length);  // exact
  } else {
    result.exponent = length - bits;
    result.significand = Quotient(power, TwoTo(result.exponent), Rounding::kNearest);
  }
  if (result.significand.Bits() > bits) {  // rounded up to 2^bits
    mpz_fdiv_q_2exp(result.significand.get(), result.significand.get(), 1);
    ++result.exponent;
  }
  CheckNearest(result, bits, p);
  return result;
}

void Float80Table(Source& out, const char* name, int count, int step) {
  out.Add("inline constexpr Float80 %s[%d] = {\n", name, count);
  for (int i = 0; i < count; ++i) {
    const Normalised power = PowerOfTen(step * i, 64);
    char call[64];
    std::snprintf(call, sizeof call, "MakeFloat80(0x%016llX, %d),",
                  static_cast<unsigned long long>(power.significand.Word(0)), power.exponent);
    out.Add("    %-41s // 1e%d\n", call, step * i);
  }
  out.Add("};\n");
}

void IntegerTable(Source& out, const char* declaration, unsigned long base, int count) {
  out.Add("inline constexpr std::array<std::uint64_t, %s = {\n", declaration);
  for (int i = 0; i < count; ++i)
    out.Add("    %s,  // %lu^%d\n", WordText(Power(base, static_cast<unsigned long>(i))).c_str(),
            base, i);
  out.Add("};\n");
}

constexpr int kCoarseStep = 28;
constexpr int kCoarseFirst = -176;
constexpr int kCoarseLast = 177;

Source PowersOfTen() {
  Source out("number_text/powers_of_ten.h");
  out.Add(
      "// The powers of ten of both number-text conversions.\n"
      "//\n"
      "// Generated by `calc5-generate-tables core` (tools/generate_tables.cpp); do not edit.\n"
      "// Every entry is derived from 10^p with exact integer arithmetic, none by repeated\n"
      "// multiplication; exact.tables_current regenerates this file and compares.\n"
      "// clang-format off\n"
      "#pragma once\n"
      "\n"
      "#include <array>\n"
      "#include <cstdint>\n"
      "\n"
      "#include \"float80.h\"\n"
      "\n"
      "namespace calc5::number_text_detail {\n"
      "\n"
      "// The reader scales by up to three factors: kPow10Units[n %% 32] = 10^(n %% 32),\n"
      "// kPow10Steps32[(n / 32) %% 16] = 10^(32 ((n / 32) %% 16)) and\n"
      "// kPow10Steps512[n / 512] = 10^(512 (n / 512)).\n"
      "// Error of each entry: the extended value nearest its power, relative error ≤ 2^-64\n"
      "// (exact up to 10^27).\n");
  Float80Table(out, "kPow10Units", 32, 1);
  Float80Table(out, "kPow10Steps32", 16, 32);
  Float80Table(out, "kPow10Steps512", 10, 512);
  out.Add(
      "\n"
      "// 10^(28 * i) ~ significand * 2^binaryExponent, 2^127 <= significand < 2^128. Covers\n"
      "// the scalings 10^(18 - E) of every extended magnitude.\n"
      "// Error of each entry: to nearest, relative error ≤ 2^-128 (exact for i = 0 and i = 1;\n"
      "// 5^56 needs more than 128 bits).\n"
      "struct Significand128 {\n"
      "  std::uint64_t high;\n"
      "  std::uint64_t low;\n"
      "  int binaryExponent;\n"
      "};\n");
  out.Add("inline constexpr int kCoarseStep = %d;\n", kCoarseStep);
  out.Add("inline constexpr int kCoarseFirst = %d;  // 10^%d\n", kCoarseFirst,
          kCoarseStep * kCoarseFirst);
  out.Add("inline constexpr int kCoarseLast = %d;    // 10^%d\n", kCoarseLast,
          kCoarseStep * kCoarseLast);
  out.Add(
      "inline constexpr Significand128 kCoarsePowersOfTen[kCoarseLast - kCoarseFirst + 1] = {\n");
  for (int i = kCoarseFirst; i <= kCoarseLast; ++i) {
    const Normalised power = PowerOfTen(kCoarseStep * i, 128);
    char entry[80];
    std::snprintf(entry, sizeof entry, "{0x%016llX, 0x%016llX, %d},",
                  static_cast<unsigned long long>(power.significand.Word(1)),
                  static_cast<unsigned long long>(power.significand.Word(0)), power.exponent);
    out.Add("    %-50s  // 1e%d\n", entry, kCoarseStep * i);
  }
  out.Add("};\n\n");
  out.Add("// 5^r for r < 28, exact: 10^r = 5^r * 2^r completes a coarse power exactly.\n");
  IntegerTable(out, "kCoarseStep> kPow5", 5, kCoarseStep);
  out.Add("\n// 10^n for n < 20, exact: every power of ten a 64-bit integer holds.\n");
  IntegerTable(out, "20> kPow10U64", 10, 20);
  out.Add(
      "inline constexpr std::uint64_t kTen17 = kPow10U64[17];\n"
      "inline constexpr std::uint64_t kTen18 = kPow10U64[18];\n"
      "\n"
      "}  // namespace calc5::number_text_detail\n");
  return out;
}

}  // namespace
}  // namespace calc5

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
    return 2;
  }
  for (const calc5::Source& source : {calc5::ExactTables(), calc5::PowersOfTen()}) {
    const std::filesystem::path path = std::filesystem::path(argv[1]) / source.name();
    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file << source.text();
    if (!file.flush())
      calc5::Fail("cannot write " + path.string());
  }
  return 0;
}
