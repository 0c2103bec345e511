#include "standard_streams.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace calc5 {

#ifdef _WIN32
// The C runtime keeps descriptors 0 to 2 for the standard streams even when the program has
// none, and the window system's handles are not descriptors: nothing can take their place.
ClosedStreams OpenClosedStandardStreams() {
  return {};
}
#else
namespace {

// True when `descriptor` was closed; it is open on /dev/null now (or still closed when even
// /dev/null cannot be opened, and then the program has nothing better to offer).
bool OpenNullWhereClosed(int descriptor, int flags) {
  if (fcntl(descriptor, F_GETFD) != -1)
    return false;
  // The lower descriptors are open by now, so open() takes this one.
  const int opened = open("/dev/null", flags);
  if (opened >= 0 && opened != descriptor) {
    dup2(opened, descriptor);
    close(opened);
  }
  return true;
}

}  // namespace

ClosedStreams OpenClosedStandardStreams() {
  ClosedStreams closed;
  closed.input = OpenNullWhereClosed(STDIN_FILENO, O_RDONLY);
  closed.output = OpenNullWhereClosed(STDOUT_FILENO, O_WRONLY);
  closed.error = OpenNullWhereClosed(STDERR_FILENO, O_WRONLY);
  return closed;
}
#endif

}  // namespace calc5
