// Build tool: writes the game's desktop icon, the gold coin's face as the game paints it, as PNG
// files in the icon theme layout: <out>/hicolor/<N>x<N>/apps/coinpusher.png for each size given.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>

#include "content/looks/CoinIcon.h"

// Exits with 2 for bad arguments and 1 when a file can't be written. Sizes are handled one by one,
// so icons written before a bad size stay on disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: coinpusher_icons OUTPUT_DIR SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string text = argv[i];
        int size = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
        // Parsing stops at the first character that isn't a digit, so the end check is what
        // rejects "48px": size would be 48 with end at the "p". A number too big for int is caught
        // through error.
        if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > 1024) {
            std::fprintf(
                stderr,
                "coinpusher_icons: a size must be a whole number of pixels from 1 to 1024, not \"%s\"\n",
                text.c_str());
            return 2;
        }
        const std::string edge = std::to_string(size);
        const std::filesystem::path folder = out / "hicolor" / (edge + "x" + edge) / "apps";
        std::error_code ec;
        // With an error code this doesn't throw, and a folder that already exists is no error; ec
        // is tested together with the write below.
        std::filesystem::create_directories(folder, ec);
        const std::string path = (folder / "coinpusher.png").string();
        const auto pixels = content::looks::CoinIcon::Paint(size);
        // Four bytes per pixel, rows packed without padding: at size 48 the stride is 192 bytes.
        if (ec || !stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4)) {
            std::fprintf(stderr, "coinpusher_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
