/*
 * Runs a program through a small measuring process and turns the line of figures it leaves in a
 * temporary file into a ProcessRun. RunProcess builds the environment and argument arrays, spawns
 * the runner, waits for it, and only then reads and removes the file. The file comes from
 * WriteTemporaryFile, which can also supply prepared text. Median stands apart and reduces a list
 * of measurements to one number.
 */
#include "process_stats.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

extern char** environ;

namespace calc5::bench {

std::optional<ProcessRun> RunProcess(const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::string& stdinPath,
                                     const std::vector<std::string>& extraEnvironment) {
  std::vector<std::string> environment;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // An inherited entry is dropped when the extras set the same name. The "=" keeps the match to
    // whole names: "LANG=C" is replaced by "LANG=de" but not by "LANGUAGE=de".
    const bool replaced =
        std::any_of(extraEnvironment.begin(), extraEnvironment.end(),
                    [&](const std::string& x) { return x.rfind(name + "=", 0) == 0; });
    if (!replaced)
      environment.push_back(entry);
  }
  environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());

  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& a : arguments)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  // These pointers refer into the strings of `environment`, which must not change from here until
  // the spawn.
  for (std::string& e : environment)
    envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, stdinPath.empty() ? "/dev/null" : stdinPath.c_str(),
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

  // The program runs under the small runner, which measures it (see
  // process_runner.cpp); the runner's own exit code says whether it could.
  const std::string figures = WriteTemporaryFile("");
  // Gives runner, figures file, program, its arguments and the closing null, the order the runner
  // expects. The null comes with `argv`.
  std::vector<char*> runnerArgv{const_cast<char*>(CALC5_BENCH_RUNNER_PATH),
                                const_cast<char*>(figures.c_str())};
  runnerArgv.insert(runnerArgv.end(), argv.begin(), argv.end());
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, CALC5_BENCH_RUNNER_PATH, &actions, nullptr, runnerArgv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The figures are complete only once the runner has exited, so the wait must precede the
  // reading. After a failed spawn there is no child to wait for.
  const bool waited = spawned == 0 && waitpid(pid, &status, 0) == pid;
  ProcessRun run;
  long peakKiB = 0;
  std::FILE* in = std::fopen(figures.c_str(), "r");
  const bool read = in != nullptr &&
                    std::fscanf(in, "%lf %ld %d", &run.wallSeconds, &peakKiB, &run.exitCode) == 3;
  if (in != nullptr)
    std::fclose(in);
  std::remove(figures.c_str());
  // Only a failure to measure gives an empty result. A program that ran and failed is still
  // returned, with its own code in exitCode: 3 for exit(3), 139 for a death by signal 11.
  if (!waited || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || !read)
    return std::nullopt;
  run.peakRssMiB = static_cast<double>(peakKiB) / 1024.0;
  return run;
}

std::string WriteTemporaryFile(const std::string& text) {
  std::string path = "/tmp/calc5-bench-XXXXXX";
  // mkstemp writes the chosen name over the X's, so `path` holds the real name afterwards.
  // Removing the file is up to the caller.
  const int fd = mkstemp(path.data());
  if (fd < 0)
    throw std::runtime_error("cannot create a temporary file");
  std::size_t written = 0;
  // write() may take only part of the text, so the loop goes on from where it stopped.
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

// Takes a copy, so sorting leaves the caller's order alone. {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5;
// an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty())
    return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace calc5::bench
