// Whole-process figures of a child program: wall time and peak resident memory.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace calc5::bench {

struct ProcessRun {
  double wallSeconds = 0;
  double peakRssMiB = 0;
  int exitCode = -1;
};

// Runs `program` with `arguments`, standard input from `stdinPath` (or
// /dev/null when empty), standard output and error to /dev/null, and the
// environment of this process plus `extraEnvironment` ("NAME=value").
// Empty when it cannot be started.
std::optional<ProcessRun> RunProcess(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& stdinPath,
                                     const std::vector<std::string>& extraEnvironment);

// Writes `text` to a new temporary file and returns its path.
std::string WriteTemporaryFile(const std::string& text);

double Median(std::vector<double> values);

}  // namespace calc5::bench
