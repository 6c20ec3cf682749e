// Replays the saved inputs of a fuzz target, so the normal build checks the
// corpus without libFuzzer: each argument is a file or a folder of files.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse);

namespace {

void spiele(const std::filesystem::path& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    const std::vector<char> inhalt{std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
    // A failing check aborts; the name tells which input it was.
    std::fprintf(stderr, "%s\n", datei.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(inhalt.data()), inhalt.size());
}

} // namespace

int main(int argc, char* argv[])
{
    std::size_t anzahl = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p = argv[i];
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::directory_iterator(p))
                if (e.is_regular_file()) {
                    spiele(e.path());
                    ++anzahl;
                }
        } else {
            spiele(p);
            ++anzahl;
        }
    }
    std::printf("%zu Eingaben\n", anzahl);
    // An empty corpus would pass without checking anything.
    return anzahl > 0 ? 0 : 1;
}
