/*
 * Supplies the fuzzers with a private scratch directory, a way to write input files and a switch
 * that silences logging.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <google/protobuf/stubs/logging.h>

#include "engine/core/Log.h"

namespace fuzz {
namespace {

struct Scratch {
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "coinpusher-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so the pattern holds the real path
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~Scratch() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& ScratchDirectory() {
    // Created on the first call and shared by later ones.
    static Scratch scratch;
    return scratch.path;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void QuietLog() {
    engine::Log::SetEnabled(false);
    engine::Log::SetSink([](const engine::LogEntry&) {});
    google::protobuf::SetLogHandler([](google::protobuf::LogLevel, const char*, int, const std::string&) {});
}

}  // namespace fuzz
