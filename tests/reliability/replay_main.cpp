// Runs a fuzz target's checks over stored inputs, without libFuzzer:
//   calc5-replay TARGET INPUT...
// every file named, and every file in a named directory. Used by ctest to
// replay the seed corpora in the ordinary and the sanitizer builds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_checks.h"

namespace {

void Replay(calc5::fuzzing::InputCheck check, const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  check(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
  const calc5::fuzzing::InputCheck check =
      argc > 1 ? calc5::fuzzing::InputCheckNamed(argv[1]) : nullptr;
  if (check == nullptr) {
    std::fprintf(stderr,
                 "usage: calc5-replay text_to_number|number_to_text|start_command INPUT...\n");
    return 2;
  }
  std::size_t count = 0;
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file())
          files.push_back(entry.path());
      std::sort(files.begin(), files.end());
      for (const auto& file : files)
        Replay(check, file), ++count;
    } else if (std::filesystem::is_regular_file(path)) {
      Replay(check, path), ++count;
    } else {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      return 1;
    }
  }
  std::printf("replayed %zu inputs\n", count);
  return count == 0 ? 1 : 0;
}
