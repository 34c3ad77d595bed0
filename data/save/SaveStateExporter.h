#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <google/protobuf/map.h>

/// Turns the four typed maps of the save record into one binary block and back. The block is four
/// parts without header: integers, floats, doubles, texts. A number part is the count n (32-bit
/// little-endian), n values (4 or 8 bytes each), then n keys; the text part is n, n values, n keys;
/// every text is a 32-bit length and that many bytes, non-ASCII characters written as "?". An
/// absent number map gives an empty part. Reading checks every count and length against the block.
class SaveStateExporter {
public:
    using Bytes = std::vector<std::uint8_t>;
    using IntMap = google::protobuf::Map<std::string, std::int32_t>;
    using FloatMap = google::protobuf::Map<std::string, float>;
    using DoubleMap = google::protobuf::Map<std::string, double>;
    using StringMap = google::protobuf::Map<std::string, std::string>;

    SaveStateExporter() = delete;

    /// The block of the four maps (null = absent); nothing, with an error logged, without a text map.
    static std::optional<Bytes> build_serialized_bytes(const IntMap* int_dictionary,
                                                       const FloatMap* float_dictionary,
                                                       const DoubleMap* double_dictionary,
                                                       const StringMap* string_dictionary);
    /// Fills the maps from a block. A part with an implausible count leaves its map and the read
    /// position as they were; a part cut short is logged and leaves its map. False when a map ends
    /// up absent.
    static bool parse_data(const Bytes& data, std::optional<IntMap>& int_dictionary,
                           std::optional<FloatMap>& float_dictionary,
                           std::optional<DoubleMap>& double_dictionary,
                           std::optional<StringMap>& string_dictionary);

    /// One number part (T: 32-bit integer, float or double); empty for an absent map.
    template <class T>
    static Bytes serialize_dictionary(const google::protobuf::Map<std::string, T>* dictionary);
    /// The text part; empty for an absent map.
    static Bytes serialize_string_dictionary(const StringMap* dictionary);
    /// Reads one number part at `save_data_byte_index` and advances it past the part.
    template <class T>
    static void populate_dictionary(const Bytes& raw_save_data,
                                    std::optional<google::protobuf::Map<std::string, T>>& dictionary,
                                    std::size_t& save_data_byte_index);
    static void populate_string_dictionary(const Bytes& raw_save_data, std::optional<StringMap>& dictionary,
                                           std::size_t& save_data_byte_index);
    /// Copies `source_buffer` into `target_buffer` at `target_offset` and advances the offset.
    static void concatenate_data(const Bytes& source_buffer, Bytes& target_buffer,
                                 std::size_t& target_offset);

    /// 4 for 32-bit integers and floats, 8 for doubles, 0 for anything else.
    template <class T>
    static constexpr int get_size_of_type() {
        if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::uint32_t> ||
                      std::is_same_v<T, float>)
            return 4;
        else if constexpr (std::is_same_v<T, double>)
            return 8;
        else
            return 0;
    }
};
