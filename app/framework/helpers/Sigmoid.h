#pragma once
#include <map>
#include <string>

/// y_min + y_range / (e^(slope * (x - x_offset)) + 1).
class Sigmoid {
public:
    static constexpr const char* Y_MIN_KEY = "YMin";
    static constexpr const char* Y_RANGE_KEY = "YRange";
    static constexpr const char* SLOPE_KEY = "Slope";
    static constexpr const char* X_OFFSET_KEY = "XOffset";

    Sigmoid(float y_min, float y_range, float slope, float x_offset);
    /// Reads the four keys; a missing key throws std::out_of_range.
    explicit Sigmoid(const std::map<std::string, float>& values);

    float value(float x) const;

private:
    float m_y_min;
    float m_y_range;
    float m_slope;
    float m_x_offset;
};
