#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Culture-invariant number text: the same output and parsing whatever the process locale
/// (built on std::to_chars / std::from_chars, which never consult the locale).
class NumberFormat {
public:
    /// "N0": digits grouped by three with ",", e.g. -1234567 -> "-1,234,567".
    static std::string FormatN0(long long value);
    /// "{0:00}" / "{0:D3}": at least `digits` digits, zero-padded, sign in front ("-05").
    static std::string FormatPadded(long long value, int digits);
    /// "F<decimals>": fixed point, rounded half away from zero after reducing the value to 15
    /// significant digits (7 for a float), no negative zero; "NaN", "Infinity", "-Infinity".
    static std::string FormatFixed(double value, int decimals);
    static std::string FormatFixed(float value, int decimals);
    /// "R": the shortest text that reads back to the same value; exponent form ("1E+15",
    /// "1E-05") from 10^15 up (10^7 for a float) and below 10^-4.
    static std::string FormatDouble(double value);
    static std::string FormatFloat(float value);

    /// Decimal numbers with optional surrounding white space and an optional sign; nullopt for
    /// anything else, for values out of range, and (floating point) for NaN and infinities.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<long long> ParseLong(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);

    /// Rounds to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static float RoundHalfToEven(float value);
};

}  // namespace engine
