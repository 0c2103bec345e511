#include "reader_prediction.h"

#include "number_text_oracle.h"

namespace calc5::oracle {
namespace {

ReaderAnswer ReadField(const std::string& text, std::string_view separator, bool& zero) {
  const Outcome outcome = ReadNumberText(text, separator).outcome;
  zero = outcome == Outcome::Zero;
  switch (outcome) {
    case Outcome::NotNumber:
      return ReaderAnswer::RefuseText;
    case Outcome::Overflow:
      return ReaderAnswer::Overflow;
    case Outcome::Unsure:
      return ReaderAnswer::Unsure;
    default:
      return ReaderAnswer::Accepted;
  }
}

// A complex number from two fields: the second is read only when the first
// was accepted, and the pair is refused when both values are zero.
ReaderAnswer ReadPair(const std::string& a, const std::string& b, std::string_view separator) {
  bool zeroA = false, zeroB = false;
  if (ReaderAnswer r = ReadField(a, separator, zeroA); r != ReaderAnswer::Accepted)
    return r;
  if (ReaderAnswer r = ReadField(b, separator, zeroB); r != ReaderAnswer::Accepted)
    return r;
  return zeroA && zeroB ? ReaderAnswer::RefuseZero : ReaderAnswer::Accepted;
}

}  // namespace

ReaderAnswer PredictReaders(int operation, const std::array<std::string, 4>& edits,
                            std::string_view separator) {
  switch (operation) {
    case 0:
    case 1:
      return ReadPair(edits[0], edits[1], separator);
    case 2: {
      // The exponent first; the first number only when it was accepted.
      bool zero = false;
      if (ReaderAnswer r = ReadField(edits[2], separator, zero); r != ReaderAnswer::Accepted)
        return r;
      return ReadPair(edits[0], edits[1], separator);
    }
    default: {
      if (ReaderAnswer r = ReadPair(edits[0], edits[1], separator); r != ReaderAnswer::Accepted)
        return r;
      return ReadPair(edits[2], edits[3], separator);
    }
  }
}

}  // namespace calc5::oracle
