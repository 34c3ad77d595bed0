/*
 * Packs typed key-value maps into one byte block and unpacks them again with bounds checks. For
 * writing, a map becomes its own buffer, values first and keys after, and the buffers are joined
 * in a fixed order: integers, floats, doubles, texts. Reading walks the block in that same order
 * through one shared byte index, since the parts carry no tag that tells them apart. A part is
 * decoded into local containers first, so a failure midway leaves the caller's map and index
 * untouched.
 */
#include "data/save/SaveStateExporter.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/core/Log.h"

namespace {

using Bytes = SaveStateExporter::Bytes;

/// The fewest bytes one entry can take: its value (a number, or a text's 4-byte length) and the
/// 4-byte length of its key, with both texts empty. A count of more entries than the rest of the
/// block can hold cannot be real.
template <class T>
constexpr std::size_t MinBytesPerEntry() {
    // With both texts empty, only the two length fields remain, so 8 bytes. An integer or float
    // entry also needs at least 8, a double entry 12.
    if constexpr (std::is_same_v<T, std::string>)
        return 4 + 4;
    else
        return sizeof(T) + 4;
}

template <class Unsigned>
void AppendLittleEndian(Bytes& out, Unsigned value) {
    // Shifting puts the lowest byte first whatever the byte order of the machine: the 32-bit value
    // 258 is written as 02 01 00 00.
    for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

template <class T>
void AppendValue(Bytes& out, T value) {
    // The bit pattern is copied, not converted, so a float or double comes back exactly. A type
    // that is not 4 bytes wide takes the 64-bit branch and must be 8 bytes wide, or the copy would
    // read beyond the value.
    if constexpr (sizeof(T) == 4) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        AppendLittleEndian(out, bits);
    } else {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        AppendLittleEndian(out, bits);
    }
}

/// One byte per character: ASCII stays, every other character (and every byte of broken UTF-8)
/// becomes "?".
std::string ToAscii(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        // The lead byte gives the length of the sequence. Bytes 0x80 to 0xC1 and those above 0xF4
        // cannot start one; they keep length 1 and count as broken below.
        if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else if (lead >= 0xE0)
            length = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC2)
            length = 2;
        bool valid = lead < 0x80 || length > 1;
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        out.push_back(lead < 0x80 ? static_cast<char>(lead) : '?');
        // A well-formed sequence is skipped whole, a broken one by a single byte, so that the
        // characters after it are still seen: C3 A9 becomes "?", while C3 41 becomes "?A".
        i += valid ? length : 1;
    }
    return out;
}

void AppendText(Bytes& out, const std::string& text) {
    // Convert before measuring: the stored length must count the bytes really written, and a
    // two-byte character shrinks to one "?".
    const std::string ascii = ToAscii(text);
    AppendLittleEndian(out, static_cast<std::uint32_t>(ascii.size()));
    out.insert(out.end(), ascii.begin(), ascii.end());
}

/// Reads from a block and throws std::out_of_range instead of reading past its end.
class BlockReader {
public:
    BlockReader(const Bytes& data, std::size_t position) : m_data(&data), m_position(position) {}

    std::size_t position() const { return m_position; }

    std::int32_t ReadInt32() { return static_cast<std::int32_t>(ReadBits<std::uint32_t>()); }

    template <class T>
    T ReadValue() {
        T value;
        // Mirrors AppendValue: the width of T selects the read, and the bits are copied back
        // unchanged.
        if constexpr (sizeof(T) == 4) {
            const auto bits = ReadBits<std::uint32_t>();
            std::memcpy(&value, &bits, sizeof value);
        } else {
            const auto bits = ReadBits<std::uint64_t>();
            std::memcpy(&value, &bits, sizeof value);
        }
        return value;
    }

    std::string ReadText() {
        const std::int32_t length = ReadInt32();
        if (length < 0 || static_cast<std::size_t>(length) > Remaining())
            throw std::out_of_range("SaveStateExporter: text length " + std::to_string(length) + " at byte " +
                                    std::to_string(m_position) + " runs past the block");
        std::string text(m_data->begin() + static_cast<std::ptrdiff_t>(m_position),
                         m_data->begin() + static_cast<std::ptrdiff_t>(m_position + length));
        m_position += static_cast<std::size_t>(length);
        for (char& c : text) {
            if (static_cast<unsigned char>(c) >= 0x80)
                c = '?';
        }
        return text;
    }

private:
    // The start position comes from the caller and may lie beyond the block. Without the
    // comparison the unsigned subtraction would wrap to a huge number and the bounds checks would
    // pass.
    std::size_t Remaining() const { return m_position <= m_data->size() ? m_data->size() - m_position : 0; }

    template <class Unsigned>
    Unsigned ReadBits() {
        // The check comes before the position moves, so a failed read leaves the reader where it
        // was.
        if (Remaining() < sizeof(Unsigned))
            throw std::out_of_range("SaveStateExporter: block too short at byte " +
                                    std::to_string(m_position));
        Unsigned value = 0;
        for (std::size_t i = 0; i < sizeof(Unsigned); ++i)
            value |= static_cast<Unsigned>((*m_data)[m_position + i]) << (8 * i);
        m_position += sizeof(Unsigned);
        return value;
    }

    // Not owned: the block must outlive the reader. A pointer rather than a reference keeps the
    // reader assignable, which ReadPlausibleCount needs to take over its probe.
    const Bytes* m_data;
    std::size_t m_position;
};

/// The entry count at the reader's position, or nullopt (position unchanged) when it cannot be real.
template <class T>
std::optional<std::int32_t> ReadPlausibleCount(const Bytes& data, BlockReader& reader) {
    // Reads on a copy, so a refused count leaves the caller's reader in place. With fewer than 4
    // bytes left, ReadInt32 throws instead of giving nullopt.
    BlockReader probe = reader;
    const std::int32_t count = probe.ReadInt32();
    // Dividing the rest avoids an overflow that multiplying the count could cause. With 20 bytes
    // left, an integer part may claim 2 entries (20 / 8), but not 3.
    const std::size_t rest = data.size() - std::min(data.size(), probe.position());
    if (count < 0 || static_cast<std::size_t>(count) > rest / MinBytesPerEntry<T>())
        return std::nullopt;
    reader = probe;
    return count;
}

template <class Part>
void ReadPartLogged(const char* name, Part&& readPart) {
    // The exception ends here as a log line, so parse_data judges success by whether the map is
    // present.
    try {
        readPart();
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("SaveStateExporter: ") + name + " part: " + error.what());
    }
}

// The count, then every value, then every key: an empty result for no dictionary. Keys and values are
// taken in one pass so that value i always belongs to key i.
template <class T, class AppendOne>
Bytes SerializeValuesThenKeys(const google::protobuf::Map<std::string, T>* dictionary,
                              AppendOne append_value) {
    Bytes out;
    if (dictionary == nullptr)
        return out;
    // Pointers to the map's own keys avoid copying them and stay valid because the map is not
    // changed meanwhile.
    std::vector<const std::string*> keys;
    keys.reserve(dictionary->size());
    // An empty map still writes its count, four zero bytes. A map with the single integer entry
    // "a" = 1 takes 13 bytes: count 4, value 4, key length 4, letter 1.
    AppendLittleEndian(out, static_cast<std::uint32_t>(dictionary->size()));
    for (const auto& [key, value] : *dictionary) {
        append_value(out, value);
        keys.push_back(&key);
    }
    for (const std::string* key : keys)
        AppendText(out, *key);
    return out;
}

}  // namespace

template <class T>
Bytes SaveStateExporter::serialize_dictionary(const google::protobuf::Map<std::string, T>* dictionary) {
    // AppendValue is a template and cannot be passed by name alone; the lambda fixes its type to
    // T.
    return SerializeValuesThenKeys(dictionary, [](Bytes& out, T value) { AppendValue(out, value); });
}

Bytes SaveStateExporter::serialize_string_dictionary(const StringMap* dictionary) {
    return SerializeValuesThenKeys(dictionary, AppendText);
}

void SaveStateExporter::concatenate_data(const Bytes& source_buffer, Bytes& target_buffer,
                                         std::size_t& target_offset) {
    // Grows the target when it is too small and never shrinks it. build_serialized_bytes sizes the
    // block beforehand, so no resize happens there.
    if (target_buffer.size() < target_offset + source_buffer.size())
        target_buffer.resize(target_offset + source_buffer.size());
    std::copy(source_buffer.begin(), source_buffer.end(),
              target_buffer.begin() + static_cast<std::ptrdiff_t>(target_offset));
    target_offset += source_buffer.size();
}

std::optional<Bytes> SaveStateExporter::build_serialized_bytes(const IntMap* int_dictionary,
                                                               const FloatMap* float_dictionary,
                                                               const DoubleMap* double_dictionary,
                                                               const StringMap* string_dictionary) {
    // Number maps may be null, but a missing text map stops the export before anything is
    // serialized.
    if (string_dictionary == nullptr) {
        engine::Log::Error("SaveStateExporter: no text map to export");
        return std::nullopt;
    }
    // The order of these four is the format: parse_data must read them in the same sequence.
    const Bytes parts[] = {serialize_dictionary(int_dictionary), serialize_dictionary(float_dictionary),
                           serialize_dictionary(double_dictionary),
                           serialize_string_dictionary(string_dictionary)};
    std::size_t total = 0;
    for (const Bytes& part : parts)
        total += part.size();
    Bytes block(total);
    std::size_t offset = 0;
    for (const Bytes& part : parts)
        concatenate_data(part, block, offset);
    return block;
}

template <class T>
void SaveStateExporter::populate_dictionary(const Bytes& raw_save_data,
                                            std::optional<google::protobuf::Map<std::string, T>>& dictionary,
                                            std::size_t& save_data_byte_index) {
    // Reads through a local reader. The caller's map and index change together in the last two
    // statements, so an exception before them changes neither.
    BlockReader reader(raw_save_data, save_data_byte_index);
    const std::optional<std::int32_t> count = ReadPlausibleCount<T>(raw_save_data, reader);
    if (!count)
        return;
    std::vector<T> values;
    // The count has passed the plausibility check, so this reservation stays in proportion to the
    // size of the block.
    values.reserve(static_cast<std::size_t>(*count));
    for (std::int32_t i = 0; i < *count; ++i)
        values.push_back(reader.ReadValue<T>());
    google::protobuf::Map<std::string, T> filled;
    // When a key occurs twice, the later entry wins. This can happen with keys that differ only in
    // non-ASCII characters, since "é" and "ü" are both written as "?".
    for (std::int32_t i = 0; i < *count; ++i)
        filled[reader.ReadText()] = values[static_cast<std::size_t>(i)];
    dictionary = std::move(filled);
    save_data_byte_index = reader.position();
}

void SaveStateExporter::populate_string_dictionary(const Bytes& raw_save_data,
                                                   std::optional<StringMap>& dictionary,
                                                   std::size_t& save_data_byte_index) {
    BlockReader reader(raw_save_data, save_data_byte_index);
    const std::optional<std::int32_t> count = ReadPlausibleCount<std::string>(raw_save_data, reader);
    if (!count)
        return;
    std::vector<std::string> values;
    values.reserve(static_cast<std::size_t>(*count));
    for (std::int32_t i = 0; i < *count; ++i)
        values.push_back(reader.ReadText());
    StringMap filled;
    // Each value is used once, so it can be moved out. The keys follow the last value in the
    // block, which is why the values had to be read first.
    for (std::int32_t i = 0; i < *count; ++i)
        filled[reader.ReadText()] = std::move(values[static_cast<std::size_t>(i)]);
    dictionary = std::move(filled);
    save_data_byte_index = reader.position();
}

bool SaveStateExporter::parse_data(const Bytes& data, std::optional<IntMap>& int_dictionary,
                                   std::optional<FloatMap>& float_dictionary,
                                   std::optional<DoubleMap>& double_dictionary,
                                   std::optional<StringMap>& string_dictionary) {
    // Shared by the four reads: a part that succeeds moves it to the start of the next one.
    std::size_t index = 0;
    ReadPartLogged("integer", [&] { populate_dictionary(data, int_dictionary, index); });
    // This tests the map, not the read. A map that the caller had already filled passes even if
    // its part failed, and the next part is then read from the unchanged index.
    if (!int_dictionary)
        return false;
    ReadPartLogged("float", [&] { populate_dictionary(data, float_dictionary, index); });
    if (!float_dictionary)
        return false;
    ReadPartLogged("double", [&] { populate_dictionary(data, double_dictionary, index); });
    if (!double_dictionary)
        return false;
    ReadPartLogged("text", [&] { populate_string_dictionary(data, string_dictionary, index); });
    return string_dictionary.has_value();
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. Another number type needs its own pair of lines and must be 4 or 8 bytes
// wide.
template Bytes SaveStateExporter::serialize_dictionary(
    const google::protobuf::Map<std::string, std::int32_t>*);
template Bytes SaveStateExporter::serialize_dictionary(const google::protobuf::Map<std::string, float>*);
template Bytes SaveStateExporter::serialize_dictionary(const google::protobuf::Map<std::string, double>*);
template void SaveStateExporter::populate_dictionary(
    const Bytes&, std::optional<google::protobuf::Map<std::string, std::int32_t>>&, std::size_t&);
template void SaveStateExporter::populate_dictionary(
    const Bytes&, std::optional<google::protobuf::Map<std::string, float>>&, std::size_t&);
template void SaveStateExporter::populate_dictionary(
    const Bytes&, std::optional<google::protobuf::Map<std::string, double>>&, std::size_t&);
