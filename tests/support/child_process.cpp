/*
 * Runs a program under the child runner and turns the figures it leaves behind into a ChildRun.
 * RunChild creates temporary files, names them to the runner ahead of the program and its
 * arguments, and waits for the runner to end. It then reads the files back and removes them. A
 * crash of the measured program is still a result, while a failure of the runner gives an empty
 * one.
 */
#include "child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace calc5::measure {

namespace {

// Drops each inherited entry that extra names, then appends extra, so the child does not see both
// values. The "=" in the comparison keeps PATH from being replaced by an entry for PATH2.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    const bool replaced = std::any_of(extra.begin(), extra.end(), [&](const std::string& x) {
      return x.rfind(name + "=", 0) == 0;
    });
    if (!replaced)
      environment.push_back(entry);
  }
  environment.insert(environment.end(), extra.begin(), extra.end());
  return environment;
}

// The result borrows the strings' buffers, so they must outlive it and stay unchanged. The closing
// null marks the end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings)
    pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

const char* OrDevNull(const std::string& path) {
  return path.empty() ? "/dev/null" : path.c_str();
}

}  // namespace

std::optional<ChildRun> RunChild(const std::string& program,
                                 const std::vector<std::string>& arguments,
                                 const ChildOptions& options) {
  const std::string figures = WriteTemporaryFile("");
  const std::string samples = options.sampleMemory ? WriteTemporaryFile("") : "";
  std::vector<std::string> argv{CALC5_CHILD_RUNNER_PATH, figures};
  if (options.sampleMemory)
    argv.insert(argv.end(), {"--samples", samples});
  argv.push_back(program);
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = Environment(options.extraEnvironment);
  // Taken only once argv and environment are complete, since a later push_back could move the
  // strings.
  std::vector<char*> argvPointers = Pointers(argv);
  std::vector<char*> environmentPointers = Pointers(environment);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The measured program inherits these descriptors from the runner, which can therefore learn the
  // size of the program's output from its own standard output.
  posix_spawn_file_actions_addopen(&actions, 0, OrDevNull(options.stdinPath), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, OrDevNull(options.stdoutPath),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, OrDevNull(options.stderrPath),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, CALC5_CHILD_RUNNER_PATH, &actions, nullptr,
                                  argvPointers.data(), environmentPointers.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The runner's own exit code says whether it could run and measure.
  const bool measured = spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                        WEXITSTATUS(status) == 0;

  // Both files are read and removed even if the start failed; returning earlier would leave them
  // in /tmp.
  ChildRun run;
  std::FILE* in = std::fopen(figures.c_str(), "r");
  const bool read = in != nullptr && std::fscanf(in, "%lf %ld %d %d", &run.wallSeconds,
                                                 &run.peakRssKiB, &run.exitCode, &run.signal) == 4;
  if (in != nullptr)
    std::fclose(in);
  std::remove(figures.c_str());
  if (options.sampleMemory) {
    if (std::FILE* s = std::fopen(samples.c_str(), "r")) {
      MemorySample sample{};
      while (std::fscanf(s, "%ld %ld %ld", &sample.stdoutBytes, &sample.rssKiB, &sample.hwmKiB) ==
             3)
        run.samples.push_back(sample);
      std::fclose(s);
    }
    std::remove(samples.c_str());
  }
  // A runner that wrote no figures leaves the file empty, so the read finds fewer than four
  // values.
  if (!measured || !read)
    return std::nullopt;
  return run;
}

std::string DescribeEnd(const ChildRun& run) {
  if (run.signal != 0)
    return std::string("killed by signal ") + strsignal(run.signal);
  return "exit code " + std::to_string(run.exitCode);
}

std::string WriteTemporaryFile(const std::string& text) {
  std::string path = "/tmp/calc5-measure-XXXXXX";
  // mkstemp overwrites the six X's in place, so path then holds the real name. Removing the file
  // is left to the caller.
  const int fd = mkstemp(path.data());
  if (fd < 0)
    throw std::runtime_error("cannot create a temporary file");
  std::size_t written = 0;
  // write may take only part of the text, so the loop goes on from the first byte not yet written.
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      close(fd);
      throw std::runtime_error("cannot write " + path);
    }
    written += static_cast<std::size_t>(n);
  }
  close(fd);
  return path;
}

// Sorts its own copy. An even count gives the mean of the middle two: 4, 1, 3, 2 gives 2.5.
double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace calc5::measure
