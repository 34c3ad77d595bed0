/*
 * Turns numbers into text and back by working on decimal digits. Whole numbers become an unsigned
 * magnitude, with the sign put in front afterwards. Real numbers are reduced to a digit string and
 * an exponent, by SignificantDigits for the fixed form and ShortestDigits for the round-trip form,
 * and the text is laid out from those without further floating-point arithmetic. The parsers trim
 * the text with NumberBody and accept it when std::from_chars consumes all that is left.
 */
#include "engine/platform/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace engine {
namespace {

std::string NonFiniteText(double value) {
    // NaN has to be tested first: value < 0 is false for it, so it would come out as "Infinity".
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

std::string UnsignedDigits(unsigned long long magnitude) {
    // The largest 64-bit value has 20 digits, so the conversion cannot run out of room. to_chars
    // writes no terminator, hence the string ends at result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    return std::string(buffer, result.ptr);
}

unsigned long long Magnitude(long long value) {
    // Negating the smallest long long would overflow, so the subtraction is done unsigned:
    // -9223372036854775808 gives 9223372036854775808.
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

// Significant digits and decimal exponent of |value| (value = 0.d1d2d3... * 10^(exponent + 1)).
struct DecimalDigits {
    // 123.4 is held as digits "1234" with exponent 2, the power of ten of the first digit.
    std::string digits;
    int exponent = 0;
};

// Splits to_chars scientific text ("d.ddde+XX") into its digits and exponent.
DecimalDigits SplitScientific(const char* begin, const char* end) {
    const std::string_view text(begin, static_cast<std::size_t>(end - begin));
    const std::size_t e = text.find('e');
    DecimalDigits out;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            out.digits.push_back(text[i]);
    }
    // from_chars reads a '-' but refuses a '+', so the plus is stepped over: "1.5e+03" is read
    // from "03", "1.5e-03" from "-03".
    const std::size_t exponentStart = e + (text[e + 1] == '+' ? 2 : 1);
    std::from_chars(text.data() + exponentStart, text.data() + text.size(), out.exponent);
    return out;
}

// Scientific form counts the digits after the first one, hence precision - 1.
DecimalDigits SignificantDigits(double magnitude, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude,
                                      std::chars_format::scientific, precision - 1);
    return SplitScientific(buffer, result.ptr);
}

// Shortest digits that read back to the same double (or float).
DecimalDigits ShortestDigits(double magnitude, bool asFloat) {
    char buffer[64];
    // The cast back to float matters: 0.1f seen as a double needs the digits 10000000149011612, as
    // a float just "1" with exponent -1.
    const auto result =
        asFloat ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(magnitude),
                                std::chars_format::scientific)
                : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    return SplitScientific(buffer, result.ptr);
}

// Rounds the digit string by hand. For 2.675 with 2 decimals and precision 15 the digits are
// 267500000000000 and the exponent 0, so 3 digits are kept; the next one is 5, 267 becomes 268 and
// the text is "2.68". Rounding the binary value directly would see slightly less than 2.675.
std::string FixedText(double value, int decimals, int precision) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    if (decimals < 0)
        decimals = 0;
    std::string integerPart = "0";
    std::string fraction(static_cast<std::size_t>(decimals), '0');
    if (value != 0) {
        DecimalDigits d = SignificantDigits(std::fabs(value), precision);
        // Keep the digits down to 10^-decimals, rounding half away from zero.
        const long long keep = static_cast<long long>(d.exponent) + 1 + decimals;
        // A negative count means the value is below a tenth of the last place and becomes zero. At
        // exactly 0 the first digit still decides: 0.5 with no decimals becomes 1.
        if (keep < 0) {
            d.digits.clear();
        } else if (keep < static_cast<long long>(d.digits.size())) {
            const bool roundUp = d.digits[static_cast<std::size_t>(keep)] >= '5';
            d.digits.resize(static_cast<std::size_t>(keep));
            if (roundUp) {
                std::size_t i = d.digits.size();
                // Carries through trailing nines. For 9.99 with 1 decimal the kept "99" turns into
                // "00", a leading 1 is inserted and the exponent rises to 1, which gives "10.0".
                while (i > 0 && d.digits[i - 1] == '9')
                    d.digits[--i] = '0';
                if (i == 0) {
                    d.digits.insert(d.digits.begin(), '1');
                    ++d.exponent;
                } else {
                    ++d.digits[i - 1];
                }
            }
        }
        // Lay the digits out around the decimal point.
        const long long integerDigits = static_cast<long long>(d.exponent) + 1;
        std::string all;
        // Puts back the zeros between the point and the first digit: 0.05 has exponent -2, so one
        // zero goes before its 5.
        if (integerDigits <= 0) {
            all.assign(static_cast<std::size_t>(-integerDigits), '0');
            all += d.digits;
            integerPart = "0";
        } else {
            all = d.digits;
            // Places beyond the known digits are zeros: 1e20 with 2 decimals has 15 digits and is
            // widened to 23, of which 21 are the integer part.
            if (static_cast<long long>(all.size()) < integerDigits + decimals) {
                all.resize(static_cast<std::size_t>(integerDigits + decimals), '0');
            }
            integerPart = all.substr(0, static_cast<std::size_t>(integerDigits));
            all.erase(0, static_cast<std::size_t>(integerDigits));
        }
        all.resize(static_cast<std::size_t>(decimals), '0');
        fraction = all;
    }
    // Tested on the finished digits, so -0.004 with 2 decimals gives "0.00" without a minus.
    const bool allZero = integerPart.find_first_not_of('0') == std::string::npos &&
                         fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !allZero) ? "-" : "";
    text += integerPart;
    if (decimals > 0) {
        text += '.';
        text += fraction;
    }
    return text;
}

std::string RoundTripText(double value, bool asFloat) {
    if (!std::isfinite(value))
        return NonFiniteText(value);
    // signbit is needed because -0.0 < 0 is false.
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    const DecimalDigits d = ShortestDigits(std::fabs(value), asFloat);
    const int scientificFrom = asFloat ? 7 : 15;
    std::string text = value < 0 ? "-" : "";
    // As floats, 1234567 has exponent 6 and stays plain, while 12345678 has exponent 7 and becomes
    // "1.2345678E+07".
    if (d.exponent >= scientificFrom || d.exponent < -4) {
        text += d.digits[0];
        if (d.digits.size() > 1) {
            text += '.';
            text.append(d.digits, 1);
        }
        const int e = std::abs(d.exponent);
        text += d.exponent < 0 ? "E-" : "E+";
        if (e < 10)
            text += '0';
        text += std::to_string(e);
    } else if (d.exponent < 0) {
        text += "0.";
        // 0.0012 has exponent -3, so two zeros follow the point.
        text.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        text += d.digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(d.exponent) + 1;
        std::string digits = d.digits;
        // 1200 has the digits "12" and exponent 3; padding to four digits restores the zeros and
        // no point is written.
        if (digits.size() < integerDigits)
            digits.resize(integerDigits, '0');
        text += digits.substr(0, integerDigits);
        if (digits.size() > integerDigits) {
            text += '.';
            text.append(digits, integerDigits);
        }
    }
    return text;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The text without surrounding white space and without a leading '+'; nullopt when nothing
// number-like is left ("", "+", "+-1").
std::optional<std::string_view> NumberBody(std::string_view text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back()))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars would accept the remaining "-1", so the double sign has to be refused here.
        if (!text.empty() && text.front() == '-')
            return std::nullopt;
    }
    if (text.empty())
        return std::nullopt;
    return text;
}

template <typename T>
std::optional<T> ParseWhole(std::string_view text) {
    const auto body = NumberBody(text);
    if (!body)
        return std::nullopt;
    T value{};
    const char* end = body->data() + body->size();
    const auto result = std::from_chars(body->data(), end, value);
    // Text with a tail, such as "12abc", stops short of the end; a number too large for T sets ec.
    if (result.ec != std::errc() || result.ptr != end)
        return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> ParseReal(std::string_view text) {
    const auto body = NumberBody(text);
    if (!body)
        return std::nullopt;
    T value{};
    const char* end = body->data() + body->size();
    const auto result = std::from_chars(body->data(), end, value, std::chars_format::general);
    // from_chars also reads "inf" and "nan", which the isfinite test turns away.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::string NumberFormat::FormatN0(long long value) {
    const std::string digits = UnsignedDigits(Magnitude(value));
    std::string text = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits still to come are a multiple of three: in 1234567 before
        // index 1, with 6 left, and index 4, with 3 left.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += ',';
        text += digits[i];
    }
    return text;
}

std::string NumberFormat::FormatPadded(long long value, int digits) {
    std::string magnitude = UnsignedDigits(Magnitude(value));
    // The sign is not counted, and a number longer than the width is left whole.
    if (digits > static_cast<int>(magnitude.size())) {
        magnitude.insert(0, static_cast<std::size_t>(digits) - magnitude.size(), '0');
    }
    return (value < 0 ? "-" : "") + magnitude;
}

std::string NumberFormat::FormatFixed(double value, int decimals) {
    return FixedText(value, decimals, 15);
}

std::string NumberFormat::FormatFixed(float value, int decimals) {
    return FixedText(value, decimals, 7);
}

std::string NumberFormat::FormatDouble(double value) {
    return RoundTripText(value, false);
}

std::string NumberFormat::FormatFloat(float value) {
    return RoundTripText(value, true);
}

std::optional<int> NumberFormat::ParseInt(std::string_view text) {
    return ParseWhole<int>(text);
}

std::optional<long long> NumberFormat::ParseLong(std::string_view text) {
    return ParseWhole<long long>(text);
}

std::optional<float> NumberFormat::ParseFloat(std::string_view text) {
    return ParseReal<float>(text);
}

std::optional<double> NumberFormat::ParseDouble(std::string_view text) {
    return ParseReal<double>(text);
}

// Rounding half the value and doubling it makes the result even: 2.5 gives 1.25, then 1, then 2,
// where std::round alone would give 3. NaN and infinities come back unchanged.
float NumberFormat::RoundHalfToEven(float value) {
    if (!std::isfinite(value))
        return value;
    // value - trunc(value) is exact, so a true half is recognised and nothing else is.
    if (std::fabs(value - std::trunc(value)) == 0.5f)
        return 2.0f * std::round(value / 2.0f);
    return std::round(value);
}

}  // namespace engine
