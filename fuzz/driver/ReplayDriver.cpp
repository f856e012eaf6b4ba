// Runs a fuzz target without libFuzzer, as an ordinary test: every file of the seed
// corpus, then a fixed-seed run of random and mutated inputs. Same seed, same inputs, so
// a failure here reproduces.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

namespace fs = std::filesystem;

constexpr int kGeneratedInputs = 5000;
constexpr size_t kMaxRandomBytes = 4096;
constexpr uint64_t kSeed = 0x5eed5eed;

using Random = std::mt19937_64;

size_t Below(Random& random, size_t bound) {
  return bound == 0 ? 0 : std::uniform_int_distribution<size_t>(0, bound - 1)(random);
}

void Feed(const std::string& input) {
  // An exact-size heap copy, so a sanitizer sees any read past the end, as under libFuzzer.
  auto buffer = std::make_unique<uint8_t[]>(input.size());
  std::memcpy(buffer.get(), input.data(), input.size());
  LLVMFuzzerTestOneInput(buffer.get(), input.size());
}

bool ReadCorpus(const fs::path& folder, std::vector<std::string>& corpus) {
  std::error_code error;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) files.push_back(it->path());
  }
  if (error) {
    std::fprintf(stderr, "cannot read corpus %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  std::sort(files.begin(), files.end());  // directory order varies; the run must not
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    corpus.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return true;
}

std::string RandomBytes(Random& random, size_t count) {
  std::string bytes(count, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

// Values that tend to sit on the edges of length and count fields.
void OverwriteWithEdgeValue(Random& random, std::string& input) {
  static constexpr uint32_t kEdges[] = {0,          1,          0x7f,       0x80,
                                        0xff,       0x100,      0xffff,     0x10000,
                                        0x7fffffff, 0x80000000, 0xfffffffe, 0xffffffff};
  uint32_t value = kEdges[Below(random, std::size(kEdges))];
  size_t at = Below(random, input.size());
  for (size_t i = 0; i < 4 && at + i < input.size(); ++i) {
    input[at + i] = static_cast<char>(value >> (8 * i));
  }
}

void MutateOnce(Random& random, const std::vector<std::string>& corpus, std::string& input) {
  switch (Below(random, 5)) {
    case 0:  // flip one bit
      if (!input.empty())
        input[Below(random, input.size())] ^= static_cast<char>(1 << Below(random, 8));
      break;
    case 1:  // truncate
      input.resize(Below(random, input.size() + 1));
      break;
    case 2: {  // splice: our prefix, another seed's suffix
      const std::string& other = corpus[Below(random, corpus.size())];
      input = input.substr(0, Below(random, input.size() + 1)) +
              other.substr(Below(random, other.size() + 1));
      break;
    }
    case 3:  // insert random bytes
      input.insert(Below(random, input.size() + 1), RandomBytes(random, 1 + Below(random, 16)));
      break;
    default:
      OverwriteWithEdgeValue(random, input);
  }
}

std::string Generate(Random& random, const std::vector<std::string>& corpus) {
  if (corpus.empty() || Below(random, 8) == 0) {
    return RandomBytes(random, Below(random, kMaxRandomBytes + 1));
  }
  std::string input = corpus[Below(random, corpus.size())];
  for (size_t steps = 1 + Below(random, 4); steps > 0; --steps) MutateOnce(random, corpus, input);
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  std::vector<std::string> corpus;
  if (!ReadCorpus(argv[1], corpus)) return 1;
  for (const std::string& input : corpus) Feed(input);
  Random random(kSeed);
  for (int i = 0; i < kGeneratedInputs; ++i) Feed(Generate(random, corpus));
  std::printf("replayed %zu corpus files and %d generated inputs\n", corpus.size(),
              kGeneratedInputs);
  return 0;
}
