// calc5: the calculator for complex numbers.
#include "shell.h"

int main(int argc, char* argv[]) {
  return calc5::RunApplication(argc > 0 ? argv[0] : nullptr);
}
