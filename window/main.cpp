// calc5: the calculator for complex numbers.
#include "shell.h"
#include "standard_streams.h"

int main(int argc, char* argv[]) {
  calc5::OpenClosedStandardStreams();
  return calc5::RunApplication(argc > 0 ? argv[0] : nullptr);
}
