// Constants and tables of the exact functions, as fixed-point integers.
//
// The definitions in exact_tables.cpp are written by tools/generate_tables.cpp
// (`calc5-generate-tables core`), each with its error bound; the test
// exact.tables_current regenerates them and compares.
#pragma once

#include <cstdint>

#include "extended_parts.h"

namespace calc5::tables {

// π/2 × 2^127.
extern const UInt128 kHalfPi;
// ln 2 × 2^128.
extern const UInt128 kLn2;
// 128/ln 2 × 2^56, for choosing the multiple of ln 2/128 nearest to t.
extern const std::uint64_t kScaledInverseLn2;

// floor(2/π × 2^256), most significant word first.
extern const std::uint64_t kTwoOverPi[4];

// The table of sin(k/kSteps) and cos(k/kSteps) for k = 1 .. kEntries, at
// index k − 1, × 2^128; the reduced argument never exceeds π/4, so k stays at
// or below 201.
inline constexpr int kSteps = 256;
inline constexpr int kEntries = 202;
extern const UInt128 kSine[kEntries];
extern const UInt128 kCosine[kEntries];

// 2^128/n! at index n, for n = 2 .. 11 (0 and 1 unused, 0): the sine's and
// cosine's series.
extern const UInt128 kInverseFactorial[12];
// floor(2^126/k!) for k = 0 .. 10: the series of e^s.
inline constexpr int kExpSeriesLength = 11;
extern const UInt128 kExpSeries[kExpSeriesLength];

// Row i of the logarithm's reduction, for mantissas near c = 1 + i/128:
// inverse = 2^11/c rounded to an integer, so that a 53-bit mantissa times it
// is exact in 64 bits; minusLog = ln(2^11/inverse) × 2^128.
struct LogRow {
  std::uint64_t inverse;
  UInt128 minusLog;
};
extern const LogRow kLogTable[129];

// 2^(j/128) × 2^127 for j = 0 … 127.
extern const UInt128 kExp2Table[128];

// atan(i/128) × 2^128 for i = 0 … 128.
extern const UInt128 kAtanTable[129];

// tan(i/128) × 2^127 and 1 + tan²(i/128) = 1/cos²(i/128) × 2^126 for
// i = 0 … 128.
extern const UInt128 kTanTable[129];
extern const UInt128 kSecantSquaredTable[129];

}  // namespace calc5::tables
