// One Start click through the real window, as Memo1 grows.
#include "bench_registry.h"

namespace calc5::bench {

void RegisterWindowBenchmarks() {}

}  // namespace calc5::bench
