// Whole-process figures of a child program: wall time, peak resident memory
// and, on request, its resident memory sampled while it runs. The child runs
// under calc5-child-runner (child_runner.cpp), so that the figures are its
// own and not those of the process that starts it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calc5::measure {

struct ChildOptions {
  // Standard input, output and error; /dev/null where empty.
  std::string stdinPath, stdoutPath, stderrPath;
  // Added to (or replacing in) this process's environment: "NAME=value".
  std::vector<std::string> extraEnvironment;
  // Sample the child's resident memory every 10 ms.
  bool sampleMemory = false;
};

struct MemorySample {
  long stdoutBytes;  // the size of the child's standard output then
  long rssKiB;       // VmRSS
  long hwmKiB;       // VmHWM
};

struct ChildRun {
  double wallSeconds = 0;
  long peakRssKiB = 0;
  int exitCode = -1;  // -1 when killed by a signal
  int signal = 0;     // the signal that ended it, or 0
  std::vector<MemorySample> samples;
  double PeakRssMiB() const { return static_cast<double>(peakRssKiB) / 1024.0; }
};

// Runs `program` with `arguments`; empty when it cannot be started or measured.
std::optional<ChildRun> RunChild(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const ChildOptions& options = {});

// "exit code N" or "killed by signal NAME".
std::string DescribeEnd(const ChildRun& run);

// Writes `text` to a new temporary file and returns its path.
std::string WriteTemporaryFile(const std::string& text);

double Median(std::vector<double> values);

}  // namespace calc5::measure
