/*
 * Formats the values of the number sets and compares each text with its exact reference, then
 * parses the matching texts and compares the doubles with strtod's. Differences are tallied, not
 * thrown, so one run covers all the sets.
 */
#include "number_text_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "checked.h"
#include "inputs.h"
#include "number_text.h"
#include "reference_text.h"

namespace calc5::bench {

NumberTextCheck CheckNumberText() {
  const DecimalSeparator point;
  NumberTextCheck check;
  for (const ValueSet& set : NumberSets()) {
    if (set.name == "mixed")
      continue;  // made of the others
    for (long double value : set.values) {
      ++check.values;
      const std::string text = NumberToText(value, point);
      const std::string exact = ExactResultText(value);
      if (text != exact) {
        // The post-increment counts every mismatch but describes only five: the sixth sees 5 and
        // just adds to the count.
        if (check.mismatches++ < 5) {
          char buffer[64];
          std::snprintf(buffer, sizeof buffer, "%.21Lg", value);
          check.firstMismatches.push_back("NumberToText(" + std::string(buffer) + ") gives \"" +
                                          text + "\", exact \"" + exact + "\" (set " + set.name +
                                          ")");
        }
        continue;
      }
      // Read back: TextToNumber against strtod, which rounds correctly.
      double parsed = 0;
      bool accepted = false;
      try {
        accepted = TextToNumber(text, parsed, point);
      } catch (const EOverflow&) {
        // An overflow leaves no double to compare, so the text stays out of readBack.
        continue;
      }
      if (!accepted)
        continue;
      ++check.readBack;
      const double strtodValue = std::strtod(text.c_str(), nullptr);
      if (parsed != strtodValue) {
        // One step from strtod's result towards parsed lands on parsed only if they are
        // neighbours: from 1, 1 + 2^-52 is one unit off, 1 + 2^-51 is worse.
        const bool oneUlp = std::nextafter(strtodValue, parsed) == parsed;
        ++(oneUlp ? check.readBackOneUlp : check.readBackWorse);
      }
    }
  }
  return check;
}

}  // namespace calc5::bench
