/*
 * Turns a long double into result text in two roundings: printf cuts it to 18 digits, then the
 * digit string is cut by hand to the digits shown. Sign, digits and decimal exponent carry the
 * number between the steps. The exponent after rounding decides between fixed and E form, so the
 * layout must come last.
 */
#include "reference_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace calc5::bench {

std::string ExactResultText(long double value) {
  if (std::isnan(value))
    return "NAN";
  if (std::isinf(value))
    return value < 0 ? "-INF" : "INF";
  bool negative = false;
  std::string digits;  // d1 d2 ... without trailing zeros
  int exponent = 0;    // value = 0.d1d2... * 10^exponent
  if (value != 0) {
    negative = value < 0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(value));
    // "d.ddddddddddddddddde+XXXX"
    digits.push_back(buffer[0]);
    digits.append(buffer + 2, 17);
    // The exponent's sign stands at index 20, after the 'e'. One is added because the digits are
    // read as 0.d1d2..., so 1.5 has exponent 1.
    exponent = std::atoi(buffer + 20) + 1;
    while (!digits.empty() && digits.back() == '0')
      digits.pop_back();
  }

  // Keep min(E + 6, 8) digits, rounding half away from zero.
  const int keep = std::min(exponent + 6, 8);
  if (digits.empty() || keep < 0) {
    digits.clear();
  } else if (static_cast<int>(digits.size()) > keep) {
    const bool up = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    // Nines turn to zeros until a digit can take the carry. If none can, the number becomes a
    // single 1 one decade higher: 99999999.9 ends as 1E8.
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
        digits[static_cast<std::size_t>(i--)] = '0';
      if (i < 0) {
        digits.assign(1, '1');
        ++exponent;
      } else {
        ++digits[static_cast<std::size_t>(i)];
      }
    }
    while (!digits.empty() && digits.back() == '0')
      digits.pop_back();
  }
  // A value rounded away to nothing loses its sign, so -0.0000001 gives 0.000000.
  if (digits.empty()) {
    negative = false;
    exponent = 0;
  }

  std::string text;
  if (negative)
    text.push_back('-');
  if (exponent > 8) {
    text.push_back(digits[0]);
    if (digits.size() > 1) {
      text.push_back('.');
      text.append(digits, 1);
    }
    text.push_back('E');
    char power[8];
    int n = 0;
    for (int e = exponent - 1; e != 0; e /= 10)
      power[n++] = static_cast<char>('0' + e % 10);
    while (n > 0)
      text.push_back(power[--n]);
    return text;
  }
  auto digitAt = [&](int i) {
    return i >= 0 && i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                         : '0';
  };
  if (exponent <= 0) {
    text += "0";
  } else {
    for (int i = 0; i < exponent; ++i)
      text += digitAt(i);
  }
  text += ".";
  for (int place = 1; place <= 6; ++place)
    text += digitAt(exponent + place - 1);
  return text;
}

}  // namespace calc5::bench
