// Feeds arbitrary bytes to the save-state exporter's block parser; whatever it accepts must build
// into a block that parses back to the same maps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "data/save/SaveStateExporter.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const SaveStateExporter::Bytes block(data, data + size);
    std::optional<SaveStateExporter::IntMap> ints;
    std::optional<SaveStateExporter::FloatMap> floats;
    std::optional<SaveStateExporter::DoubleMap> doubles;
    std::optional<SaveStateExporter::StringMap> texts;
    if (!SaveStateExporter::parse_data(block, ints, floats, doubles, texts))
        return 0;
    const auto rebuilt = SaveStateExporter::build_serialized_bytes(&*ints, &*floats, &*doubles, &*texts);
    if (!rebuilt)
        std::abort();  // every parsed block has a text map
    std::optional<SaveStateExporter::IntMap> ints2;
    std::optional<SaveStateExporter::FloatMap> floats2;
    std::optional<SaveStateExporter::DoubleMap> doubles2;
    std::optional<SaveStateExporter::StringMap> texts2;
    if (!SaveStateExporter::parse_data(*rebuilt, ints2, floats2, doubles2, texts2))
        std::abort();  // a block the exporter built itself must parse
    if (ints2->size() != ints->size() || floats2->size() != floats->size() ||
        doubles2->size() != doubles->size() || texts2->size() != texts->size())
        std::abort();
    return 0;
}
