// What the operand readers of a Start command must answer for given field
// texts, judged by the number text oracle.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace calc5::oracle {

enum class ReaderAnswer {
  Accepted,    // every operand read; the operation computes
  RefuseText,  // "Невозможно преобразовать в число"
  RefuseZero,  // "Введите ненулевое число"
  Overflow,    // a field beyond the double range: the overflow fault, nothing appended
  Unsure,      // a field within a hair of a range limit
};

// The readers' answer for operation 0..5 with Edit1..Edit4 holding `edits`.
ReaderAnswer PredictReaders(int operation, const std::array<std::string, 4>& edits,
                            std::string_view separator);

}  // namespace calc5::oracle
