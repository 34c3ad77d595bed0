#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What a save file must look like to count as whole: the length and a 64-bit FNV-1a digest of
/// each recent complete save (the file just written and the one kept as its backup). The save format
/// itself has no length or checksum, and a file cut on a field boundary still decodes as a shorter
/// record, so the check lives beside the file. Its text form is one header line and one line per
/// save: "<length> <digest as 16 hex digits>".
class SaveFileCheck {
public:
    struct Fingerprint {
        std::uint64_t length = 0;
        std::uint64_t digest = 0;
        bool operator==(const Fingerprint&) const = default;
    };

    static Fingerprint FingerprintOf(std::string_view bytes);

    /// The check in its text form, or nullopt when the text is not one.
    static std::optional<SaveFileCheck> Parse(std::string_view text);
    std::string Format() const;

    void Add(const Fingerprint& fingerprint);
    /// Whether `bytes` are exactly one of the saves this check knows.
    bool Matches(std::string_view bytes) const;
    const std::vector<Fingerprint>& fingerprints() const { return m_fingerprints; }

private:
    std::vector<Fingerprint> m_fingerprints;
};
