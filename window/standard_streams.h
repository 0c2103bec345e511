// Standard input, output and error as the program finds them at start.
#pragma once

namespace calc5 {

struct ClosedStreams {
  bool input = false;
  bool output = false;
  bool error = false;
};

// Opens /dev/null on each of descriptors 0, 1 and 2 that the caller left closed, and says
// which they were (on Windows, which of the three streams has no handle). A closed one would
// otherwise be the number of the next file the program opens (the display connection, an event
// descriptor), so that what the program writes to standard error, or reads as standard input, would
// go to or come from that file. Called first thing in main, before anything opens a file.
ClosedStreams OpenClosedStandardStreams();

}  // namespace calc5
