// Runs the fuzz target over saved inputs (files, or every file in a folder), so that the
// target and its corpus are exercised by every test run without a fuzzing engine. With
// "--expect <n>" first, the run fails unless it replayed exactly n inputs.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

namespace {

bool replay(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

int cannotRead(const fs::path& file) {
    std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    long expected = -1;
    if (argc > 2 && std::strcmp(argv[1], "--expect") == 0) {
        expected = std::strtol(argv[2], nullptr, 10);
        first = 3;
    }
    size_t count = 0;
    for (int a = first; a < argc; ++a) {
        std::error_code error;
        if (fs::is_directory(argv[a], error)) {
            for (const fs::directory_entry& e : fs::directory_iterator(argv[a])) {
                if (!e.is_regular_file())
                    continue;
                if (!replay(e.path()))
                    return cannotRead(e.path());
                ++count;
            }
        } else if (replay(argv[a])) {
            ++count;
        } else {
            return cannotRead(argv[a]);
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "no inputs\n");
        return 2;
    }
    if (expected >= 0 && count != static_cast<size_t>(expected)) {
        std::fprintf(stderr, "%zu inputs replayed, %ld expected\n", count, expected);
        return 2;
    }
    std::printf("%zu inputs replayed\n", count);
    return 0;
}
