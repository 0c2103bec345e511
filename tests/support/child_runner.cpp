// calc5-child-runner FIGURES [--samples SAMPLES] PROGRAM [ARGUMENT...]
//
// Runs PROGRAM and writes "WALL_SECONDS PEAK_RSS_KIB EXIT_CODE SIGNAL" to
// FIGURES. A child's peak resident size counts the memory of the process it
// was started from (the kernel keeps the larger of the two across exec), so a
// large measuring process (calc5-bench holds a window with 600,000 lines,
// calc5-longrun a script of 100,000 commands) starts its measured programs
// through this small one instead of directly.
//
// With --samples, the program's resident memory is read every 10 ms while it
// runs and written to SAMPLES, a line "STDOUT_BYTES VMRSS_KIB VMHWM_KIB" each,
// with the size its standard output (a file) had at that moment.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

double Seconds(const timespec& t) {
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// VmRSS and VmHWM of a running process, in KiB; false once it is gone.
bool ReadMemory(pid_t pid, long& rss, long& peak) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  std::FILE* status = std::fopen(path, "r");
  if (status == nullptr)
    return false;
  rss = peak = -1;
  char line[256];
  while (std::fgets(line, sizeof line, status) != nullptr) {
    if (std::strncmp(line, "VmRSS:", 6) == 0)
      rss = std::atol(line + 6);
    if (std::strncmp(line, "VmHWM:", 6) == 0)
      peak = std::atol(line + 6);
  }
  std::fclose(status);
  return rss > 0 && peak > 0;
}

}  // namespace

int main(int argc, char** argv) {
  int program = 2;
  std::FILE* samples = nullptr;
  if (argc > 3 && std::strcmp(argv[2], "--samples") == 0) {
    samples = std::fopen(argv[3], "w");
    if (samples == nullptr)
      return 2;
    program = 4;
  }
  if (argc <= program) {
    std::fprintf(stderr,
                 "usage: calc5-child-runner FIGURES [--samples SAMPLES] PROGRAM [ARGUMENT...]\n");
    return 2;
  }
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[program], nullptr, nullptr, argv + program, environ) != 0)
    return 2;
  int status = 0;
  rusage usage{};
  if (samples == nullptr) {
    if (wait4(pid, &status, 0, &usage) != pid)
      return 2;
  } else {
    while (true) {
      const pid_t ended = wait4(pid, &status, WNOHANG, &usage);
      if (ended == pid)
        break;
      if (ended != 0)
        return 2;
      long rss = 0, peak = 0;
      struct stat out {};
      if (ReadMemory(pid, rss, peak)) {
        const long bytes = fstat(STDOUT_FILENO, &out) == 0 ? static_cast<long>(out.st_size) : 0;
        std::fprintf(samples, "%ld %ld %ld\n", bytes, rss, peak);
      }
      usleep(10000);
    }
    if (std::fclose(samples) != 0)
      return 2;
  }
  clock_gettime(CLOCK_MONOTONIC, &end);
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  std::FILE* figures = std::fopen(argv[1], "w");
  if (figures == nullptr)
    return 2;
  std::fprintf(figures, "%.9f %ld %d %d\n", Seconds(end) - Seconds(start), usage.ru_maxrss,
               exitCode, signal);
  return std::fclose(figures) == 0 ? 0 : 2;
}
