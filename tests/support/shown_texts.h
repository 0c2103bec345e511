// The texts the core shows, as the tests and checkers expect them: written
// out here rather than taken from the core, so that a changed text fails.
#pragma once

#include <string>

namespace calc5::testing {

inline const std::string kNotANumberText = "Невозможно преобразовать в число";
inline const std::string kZeroNumberText = "Введите ненулевое число";
// Exception reports: the fault's message with a full stop.
inline const std::string kInvalidOpText = "Invalid floating point operation.";
inline const std::string kZeroDivideText = "Floating point division by zero.";
inline const std::string kOverflowText = "Floating point overflow.";
// Math error reports.
inline const std::string kPowDomainText = "pow: DOMAIN error";
inline const std::string kPowOverflowText = "pow: OVERFLOW error";
inline const std::string kSqrtDomainText = "sqrt: DOMAIN error";
// The line that closes every result.
inline const std::string kSeparator(83, '-');

}  // namespace calc5::testing
