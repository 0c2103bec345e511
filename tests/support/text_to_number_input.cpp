// The checks of one fuzz target: TextToNumber on arbitrary bytes, under every separator.
//
// It must never crash, hang or trip a sanitizer; it must accept exactly the
// texts of the number grammar (judged by the independent oracle), give a
// finite double or a zero for an accepted text within the double range, and
// raise the overflow fault only for values beyond the double range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_checks.h"

void calc5::fuzzing::CheckTextToNumberInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (std::string_view sep : calc5::fuzzing::kSeparators) {
    const calc5::DecimalSeparator separator(sep);
    if (separator.Text() != sep)
      calc5::fuzzing::Fail("DecimalSeparator changed a one-character separator", sep);
    calc5::fuzzing::CheckTextToNumber(text, separator);
  }
}
