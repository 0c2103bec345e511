// TEMPORARY: stands in for the two core functions the window links against until
// the calculation core lands; window/CMakeLists.txt adds it only while the core's
// sources are placeholders. To be deleted with that CMake block.
#include "calculator.h"
#include "number_text.h"

namespace calc5 {

#ifdef CALC5_STUB_NUMBER_TEXT
DecimalSeparator::DecimalSeparator(std::string_view localeText)
    : text_(localeText.size() == 1 ? std::string(localeText) : std::string(".")) {}
#endif

#ifdef CALC5_STUB_OPERATIONS
void Calculator::Button1Click() { window_.AppendLine("stub " + separator_.Text()); }
#endif

}  // namespace calc5
