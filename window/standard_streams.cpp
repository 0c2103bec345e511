#include "standard_streams.h"

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace calc5 {

#ifdef _WIN32
// The C runtime keeps descriptors 0 to 2 for the standard streams even when the program has
// none, and the window system's handles are not descriptors: nothing can take their place.
// A stream without a system handle is closed.
ClosedStreams OpenClosedStandardStreams() {
  ClosedStreams closed;
  closed.input = _get_osfhandle(0) < 0;
  closed.output = _get_osfhandle(1) < 0;
  closed.error = _get_osfhandle(2) < 0;
  return closed;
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
