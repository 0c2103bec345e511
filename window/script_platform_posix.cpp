#include <fcntl.h>
#include <unistd.h>

#include "script_platform.h"

namespace calc5 {

bool StandardOutputOpen() {
  return fcntl(STDOUT_FILENO, F_GETFD) != -1;
}

void UseBinaryStandardStreams() {}

void UseSystemFontsOffscreen() {}

}  // namespace calc5
