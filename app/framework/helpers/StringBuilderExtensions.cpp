/*
 * Writes numbers and formatted text onto the end of a caller's string. ConcatFormat scans the
 * format once and hands each placeholder to AppendArg, which picks the Concat overload for the
 * argument's type. Those overloads split off the sign and, for floats, the fraction, and
 * AppendMagnitude writes the digits of each part. Apart from the two clearing functions, the text
 * already in the builder is kept.
 */
#include "app/framework/helpers/StringBuilderExtensions.h"

#include <cmath>
#include <limits>

namespace {

constexpr uint32_t kMaxFractionDigits = 9;  // 10^9 still fits the fraction's 64-bit arithmetic

// Bases outside 2 to 16 fall back to 10, which keeps every digit index inside ms_digits and avoids
// a division by 0 or an endless loop at base 1.
uint32_t ValidBase(uint32_t base_val) {
    return base_val < 2 || base_val > 16 ? 10 : base_val;
}

uint64_t Pow10(uint32_t n) {
    uint64_t p = 1;
    for (uint32_t i = 0; i < n; ++i)
        p *= 10;
    return p;
}

/// |value| as an integer, saturating beyond 64 bits (and 0 for NaN).
uint64_t SaturatedMagnitude(double magnitude) {
    // Written as a negated test so that NaN, for which each comparison is false, lands here too.
    if (!(magnitude > 0.0))
        return 0;
    // The literal rounds to 2^64 as a double, the first value whose conversion to 64 bits would be
    // undefined.
    if (magnitude >= 18446744073709551615.0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(magnitude);
}

}  // namespace

void StringBuilderExtensions::AppendMagnitude(std::string& builder, uint64_t value, uint32_t pad_amount,
                                              char pad_char, uint32_t base_val) {
    base_val = ValidBase(base_val);
    // Starts at 1 because the value 0 still needs one digit.
    uint32_t digits = 1;
    for (uint64_t rest = value / base_val; rest > 0; rest /= base_val)
        ++digits;
    const size_t width = pad_amount > digits ? pad_amount : digits;
    const size_t start = builder.size();
    // The whole width is filled with padding, then digits overwrite it from the right. 255 in base
    // 16 with pad 4 has two digits, so "0000" becomes "00FF".
    builder.append(width, pad_char);
    size_t at = start + width;
    do {
        builder[--at] = ms_digits[value % base_val];
        value /= base_val;
    } while (value > 0);
}

void StringBuilderExtensions::AppendSigned(std::string& builder, bool negative, uint64_t magnitude,
                                           uint32_t pad_amount, char pad_char, uint32_t base_val) {
    // The sign stands outside the padded width, so a negative number is one character longer.
    if (negative)
        builder.push_back('-');
    AppendMagnitude(builder, magnitude, pad_amount, pad_char, base_val);
}

std::string& StringBuilderExtensions::Concat(std::string& builder, uint32_t value, uint32_t pad_amount,
                                             char pad_char, uint32_t base_val) {
    AppendMagnitude(builder, value, pad_amount, pad_char, base_val);
    return builder;
}

std::string& StringBuilderExtensions::Concat(std::string& builder, int32_t value, uint32_t pad_amount,
                                             char pad_char, uint32_t base_val) {
    // The magnitude is taken in 64 bits, so INT_MIN has one.
    const int64_t wide = value;
    AppendSigned(builder, wide < 0, static_cast<uint64_t>(wide < 0 ? -wide : wide), pad_amount, pad_char,
                 base_val);
    return builder;
}

std::string& StringBuilderExtensions::Concat(std::string& builder, float value, uint32_t decimal_places,
                                             uint32_t pad_amount, char pad_char) {
    const double v = value;
    const bool negative = v < 0.0;
    if (decimal_places == 0) {
        const uint64_t rounded = SaturatedMagnitude(std::floor(std::fabs(v) + 0.5));  // half away from zero
        // The sign is dropped when the rounded value is 0: -0.4 gives "0", not "-0".
        AppendSigned(builder, negative && rounded > 0, rounded, pad_amount, pad_char, 10);
        return builder;
    }
    // At most nine fraction digits are computed; with 12 places asked for, the last three are
    // plain zeros added at the end.
    const uint32_t digits = decimal_places < kMaxFractionDigits ? decimal_places : kMaxFractionDigits;
    const double integer_part = std::trunc(std::fabs(v));
    uint64_t whole = SaturatedMagnitude(integer_part);
    const uint64_t scale = Pow10(digits);
    // Saturated like the integer part: a NaN or infinite value has no fraction (NaN - NaN, inf - inf).
    uint64_t fraction =
        SaturatedMagnitude(std::floor((std::fabs(v) - integer_part) * static_cast<double>(scale) + 0.5));
    if (fraction >= scale) {  // the rounded fraction carries into the integer part
        fraction -= scale;
        // A saturated integer part stays at the maximum instead of wrapping to 0.
        if (whole < std::numeric_limits<uint64_t>::max())
            ++whole;
    }
    AppendSigned(builder, negative, whole, pad_amount, pad_char, 10);
    builder.push_back('.');
    // Padding to the full digit count keeps leading zeros: 1.05 at 3 places has the fraction 50,
    // written as "050".
    AppendMagnitude(builder, fraction, digits, '0', 10);
    builder.append(decimal_places - digits, '0');
    return builder;
}

// Each type uses only the settings that fit it: integers take pad and base, floats take pad and
// decimal places, and text is appended unpadded.
void StringBuilderExtensions::AppendArg(std::string& builder, const FormatArg& arg, uint32_t pad,
                                        uint32_t base_val, uint32_t decimal_places) {
    if (const auto* i = std::get_if<int32_t>(&arg))
        Concat(builder, *i, pad, '0', base_val);
    else if (const auto* u = std::get_if<uint32_t>(&arg))
        Concat(builder, *u, pad, '0', base_val);
    else if (const auto* f = std::get_if<float>(&arg))
        Concat(builder, *f, decimal_places, pad, '0');
    else if (const auto* s = std::get_if<std::string_view>(&arg))
        builder.append(*s);
}

std::string& StringBuilderExtensions::ConcatFormat(std::string& builder, std::string_view format,
                                                   const FormatArg& a0, const FormatArg& a1,
                                                   const FormatArg& a2, const FormatArg& a3) {
    const FormatArg* args[] = {&a0, &a1, &a2, &a3};
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        const char ch = format[i];
        if (ch != '{') {
            builder.push_back(ch);
            ++i;
            continue;
        }
        // The doubled brace must be tested before the placeholder search, which would otherwise
        // take the second brace as a selector.
        if (i + 1 < n && format[i + 1] == '{') {
            builder.push_back('{');
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i + 1);
        if (i + 1 >= n || close == std::string_view::npos)
            break;  // an unterminated placeholder ends the text: nothing past the end is read
        // The selector is a single character, so options can start only at the third character of
        // the placeholder.
        const char selector = format[i + 1];
        uint32_t pad = 0;
        uint32_t base_val = 10;
        uint32_t decimal_places = ms_default_decimal_places;
        size_t at = i + 2;
        if (at < close && format[at] == ':') {
            ++at;
            // Each 0 before a point or X adds one to the padding: "{0:00}" with 7 gives "07", and
            // "{0:0.00}" with 3.14159 gives "3.14".
            while (at < close && format[at] == '0') {
                ++pad;
                ++at;
            }
            if (at < close && format[at] == 'X') {
                base_val = 16;
                ++at;
                // One digit after X replaces the padding counted so far; further characters up to
                // the brace are ignored.
                if (at < close && format[at] >= '0' && format[at] <= '9')
                    pad = static_cast<uint32_t>(format[at] - '0');
            } else if (at < close && format[at] == '.') {
                ++at;
                // A point discards the default of 5 places, and the zeros after it are counted
                // instead.
                decimal_places = 0;
                while (at < close && format[at] == '0') {
                    ++decimal_places;
                    ++at;
                }
            }
        }
        // Any other selector prints nothing, yet its placeholder is still skipped up to the
        // closing brace.
        if (selector >= '0' && selector <= '3')
            AppendArg(builder, *args[selector - '0'], pad, base_val, decimal_places);
        i = close + 1;
    }
    return builder;
}

std::string& StringBuilderExtensions::Empty(std::string& builder) {
    builder.clear();
    return builder;
}

std::string& StringBuilderExtensions::GarbageFreeClear(std::string& builder) {
    builder.clear();
    // Filling an empty string to exactly its capacity touches the whole buffer without making it
    // grow.
    builder.append(builder.capacity(), ' ');
    builder.clear();
    return builder;
}
