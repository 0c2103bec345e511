// The decimal separator: one well-formed UTF-8 character, or ".".
#include "number_text.h"
#include "utf8.h"

namespace calc5 {

DecimalSeparator::DecimalSeparator(std::string_view localeText) {
  const std::size_t length = Utf8SequenceLength(localeText);
  if (length != 0 && length == localeText.size())
    text_.assign(localeText);
}

}  // namespace calc5
