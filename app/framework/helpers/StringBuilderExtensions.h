#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

/// Number appends and a small placeholder format written straight into a text builder (a
/// std::string used as one), so a countdown text can be rebuilt every second without allocating.
class StringBuilderExtensions {
public:
    static constexpr std::string_view ms_digits = "0123456789ABCDEF";
    static constexpr uint32_t ms_default_decimal_places = 5;
    static constexpr char ms_default_pad_char = '0';

    /// One argument of `ConcatFormat`: a signed or unsigned 32-bit integer, a float or a text; any
    /// other kind (monostate) appends nothing.
    using FormatArg = std::variant<std::monostate, int32_t, uint32_t, float, std::string_view>;

    /// Appends `value` in `base_val` (2 to 16), left-padded with `pad_char` to `pad_amount` characters.
    static std::string& Concat(std::string& builder, uint32_t value, uint32_t pad_amount = 0,
                               char pad_char = ms_default_pad_char, uint32_t base_val = 10);
    /// The signed form: '-' first, then the padded magnitude (-5 with pad 2 gives "-05").
    static std::string& Concat(std::string& builder, int32_t value, uint32_t pad_amount = 0,
                               char pad_char = ms_default_pad_char, uint32_t base_val = 10);
    /// Fixed-point float: integer part padded, then exactly `decimal_places` digits of the fraction
    /// rounded half up, carrying into the integer part (0.999 at 2 places gives "1.00"); 0 places rounds
    /// half away from zero.
    static std::string& Concat(std::string& builder, float value,
                               uint32_t decimal_places = ms_default_decimal_places, uint32_t pad_amount = 0,
                               char pad_char = ms_default_pad_char);

    /// "{n}" and "{n:00}", "{n:X4}", "{n:0.00}" placeholders for up to four arguments; "{{" is "{".
    static std::string& ConcatFormat(std::string& builder, std::string_view format, const FormatArg& a0 = {},
                                     const FormatArg& a1 = {}, const FormatArg& a2 = {},
                                     const FormatArg& a3 = {});

    static std::string& Empty(std::string& builder);
    /// Clears the text but keeps the builder's buffer at its full capacity.
    static std::string& GarbageFreeClear(std::string& builder);
    static std::string_view GetGarbageFreeString(const std::string& builder) { return builder; }

private:
    static void AppendMagnitude(std::string& builder, uint64_t value, uint32_t pad_amount, char pad_char,
                                uint32_t base_val);
    static void AppendSigned(std::string& builder, bool negative, uint64_t magnitude, uint32_t pad_amount,
                             char pad_char, uint32_t base_val);
    static void AppendArg(std::string& builder, const FormatArg& arg, uint32_t pad, uint32_t base_val,
                          uint32_t decimal_places);
};
