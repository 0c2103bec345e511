/*
 * Takes the length and the second byte's allowed range from the lead byte, then checks the bytes
 * that follow.
 */
#include "utf8.h"

namespace calc5 {

std::size_t Utf8SequenceLength(std::string_view text) {
  if (text.empty())
    return 0;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length;
  unsigned char secondMin = 0x80, secondMax = 0xBF;
  if (lead < 0x80)
    return 1;
  // C0 and C1 end at the final `return 0`: they could only encode values below 0x80.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0)
      secondMin = 0xA0;
    // ED A0 80 would be U+D800, the first surrogate.
    if (lead == 0xED)
      secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0)
      secondMin = 0x90;
    if (lead == 0xF4)
      secondMax = 0x8F;
  } else {
    return 0;
  }
  // Must come before byte(1), which would read past a truncated sequence.
  if (text.size() < length)
    return 0;
  if (byte(1) < secondMin || byte(1) > secondMax)
    return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (byte(i) < 0x80 || byte(i) > 0xBF)
      return 0;
  return length;
}

}  // namespace calc5
