/*
 * Both functions are empty here: POSIX standard streams already carry bytes untranslated.
 */
#include "script_platform.h"

namespace calc5 {

void UseBinaryStandardStreams() {}

void UseSystemFontsOffscreen() {}

}  // namespace calc5
