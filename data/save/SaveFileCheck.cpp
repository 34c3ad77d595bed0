/*
 * Keeps a short list of file fingerprints, each a length and a digest, and turns it into text and
 * back. `Parse` gives up on the whole text at the first bad line, so a caller never gets a partial
 * list. `Matches` hashes the bytes it is given and accepts any entry that is equal, so the order
 * of entries does not matter.
 */
#include "data/save/SaveFileCheck.h"

#include <algorithm>
#include <charconv>

namespace {

// Compared exactly by `Parse`: changing it makes check files already written unreadable.
constexpr std::string_view kHeader = "coinpusher save check 1";
// More lines than a writer ever puts there mean the text is not a check file.
constexpr std::size_t kMaxFingerprints = 4;

bool ParseNumber(std::string_view text, int base, std::uint64_t& value) {
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // `from_chars` stops quietly at the first character that is no digit, so "12x" would pass as
    // 12 without the comparison with the end.
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

SaveFileCheck::Fingerprint SaveFileCheck::FingerprintOf(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : bytes) {
        // The cast keeps bytes above 0x7f from being sign-extended where `char` is signed, which
        // would change the digest.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return {static_cast<std::uint64_t>(bytes.size()), hash};
}

std::optional<SaveFileCheck> SaveFileCheck::Parse(std::string_view text) {
    SaveFileCheck check;
    bool header = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos)
            return std::nullopt;  // every line ends with a newline, so a cut file is refused
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (header) {
            if (line != kHeader)
                return std::nullopt;
            header = false;
            continue;
        }
        const std::size_t space = line.find(' ');
        Fingerprint fingerprint;
        // The digest must have exactly 16 digits: in "300 0000000000000abc" the space is at 3 and
        // the size is 20, so 20 - 3 - 1 = 16.
        if (space == std::string_view::npos || line.size() - space - 1 != 16 ||
            !ParseNumber(line.substr(0, space), 10, fingerprint.length) ||
            !ParseNumber(line.substr(space + 1), 16, fingerprint.digest) ||
            check.m_fingerprints.size() == kMaxFingerprints)
            return std::nullopt;
        check.m_fingerprints.push_back(fingerprint);
    }
    if (header || check.m_fingerprints.empty())
        return std::nullopt;
    return check;
}

std::string SaveFileCheck::Format() const {
    std::string text(kHeader);
    text += '\n';
    for (const Fingerprint& fingerprint : m_fingerprints) {
        char digest[17];
        // 64 bits need at most 16 hex digits, so the buffer suffices; zeros are put in front
        // because `Parse` insists on the full width.
        const auto [end, error] = std::to_chars(digest, digest + 16, fingerprint.digest, 16);
        const std::string hex(digest, end);
        text += std::to_string(fingerprint.length) + ' ' + std::string(16 - hex.size(), '0') + hex + '\n';
    }
    return text;
}

void SaveFileCheck::Add(const Fingerprint& fingerprint) {
    if (std::find(m_fingerprints.begin(), m_fingerprints.end(), fingerprint) == m_fingerprints.end() &&
        m_fingerprints.size() < kMaxFingerprints)
        m_fingerprints.push_back(fingerprint);
}

bool SaveFileCheck::Matches(std::string_view bytes) const {
    const Fingerprint fingerprint = FingerprintOf(bytes);
    return std::find(m_fingerprints.begin(), m_fingerprints.end(), fingerprint) != m_fingerprints.end();
}
