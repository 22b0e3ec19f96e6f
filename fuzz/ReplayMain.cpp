// Runs the fuzz target over saved inputs (files, or every file in a folder), so that the
// target and its corpus are exercised by every test run without a fuzzing engine.

#include <cstdint>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv) {
    size_t count = 0;
    for (int a = 1; a < argc; ++a) {
        std::error_code error;
        if (fs::is_directory(argv[a], error)) {
            for (const fs::directory_entry& e : fs::directory_iterator(argv[a]))
                if (e.is_regular_file() && replay(e.path()))
                    ++count;
        } else if (replay(argv[a])) {
            ++count;
        } else {
            std::fprintf(stderr, "cannot read %s\n", argv[a]);
            return 2;
        }
    }
    if (count == 0) {
        std::fprintf(stderr, "no inputs\n");
        return 2;
    }
    std::printf("%zu inputs replayed\n", count);
    return 0;
}
