// calc5-bench-runner OUTPUT PROGRAM [ARGUMENT...]
//
// Runs PROGRAM and writes "WALL_SECONDS PEAK_RSS_KIB EXIT_CODE" to OUTPUT. A
// child's peak resident size counts the memory of the process it was started
// from (the kernel keeps the larger of the two across exec), so calc5-bench,
// which holds a window with 600,000 lines, starts its measured programs
// through this small process instead of directly.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>

#include <cstdio>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: calc5-bench-runner OUTPUT PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[2], nullptr, nullptr, argv + 2, environ) != 0)
    return 2;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid)
    return 2;
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double wall = static_cast<double>(end.tv_sec - start.tv_sec) +
                      1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec);
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::FILE* out = std::fopen(argv[1], "w");
  if (out == nullptr)
    return 2;
  std::fprintf(out, "%.9f %ld %d\n", wall, usage.ru_maxrss, exitCode);
  return std::fclose(out) == 0 ? 0 : 2;
}
