// UTF-8 well-formedness: of the decimal separator, and of the bytes a
// script transcript shows as they are.
#pragma once

#include <cstddef>
#include <string_view>

namespace calc5 {

// Length of the UTF-8 sequence that starts `text` (1 for an ASCII byte), or 0
// when it does not start with a well-formed one: overlong forms, surrogates
// and code points past U+10FFFF are malformed.
std::size_t Utf8SequenceLength(std::string_view text);

}  // namespace calc5
