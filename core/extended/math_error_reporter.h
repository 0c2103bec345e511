// Where a mathematical function sends the text of its math error report.
//
// Apart from the functions (math_functions.h) so that the window's interface
// (window_port.h) can take it on without including them.
#pragma once

#include <string>

namespace calc5 {

// Receives the text of a math error report, e.g. "pow: DOMAIN error".
class MathErrorReporter {
 public:
  virtual ~MathErrorReporter() = default;
  virtual void ShowMathError(const std::string& text) = 0;
};

}  // namespace calc5
