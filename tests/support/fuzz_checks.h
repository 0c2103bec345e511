// The fuzz targets' checks, which the fuzzers (fuzz/) and the replays of their
// stored inputs under ctest (tests/reliability/) run alike. A failed check
// prints what it saw and aborts, which the fuzzer records as a finding
// together with its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "number_text.h"
#include "number_text_oracle.h"

namespace calc5::fuzzing {

// The separators every target runs under: the two common ones and a
// two-byte one (ARABIC DECIMAL SEPARATOR) that some locales use.
inline constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB"};

[[noreturn]] void Fail(const std::string& what, std::string_view input);

// Printable form of bytes for a failure report.
std::string Escaped(std::string_view bytes);

// Runs TextToNumber on `text` and checks its answer against the oracle:
// refused exactly when the oracle refuses, the overflow fault exactly for
// values beyond the double range, an accepted value equal to the oracle's
// to 12 digits with the right sign, the target untouched unless accepted.
// Returns the oracle's reading.
oracle::Reading CheckTextToNumber(std::string_view text, const DecimalSeparator& separator);

// One target's checks on arbitrary bytes, each in the file of its name
// (text_to_number_input.cpp and so on), which describes its input.
void CheckTextToNumberInput(const std::uint8_t* data, std::size_t size);
void CheckNumberToTextInput(const std::uint8_t* data, std::size_t size);
void CheckStartCommandInput(const std::uint8_t* data, std::size_t size);

using InputCheck = void (*)(const std::uint8_t* data, std::size_t size);

// The target of that name (text_to_number, number_to_text, start_command), or
// nullptr.
InputCheck InputCheckNamed(std::string_view target);

}  // namespace calc5::fuzzing
