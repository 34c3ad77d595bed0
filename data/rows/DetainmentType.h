#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// Which retention dialog a detainment row belongs to.
enum class DetainmentType : std::int32_t {
    NotEnoughCoin = 1,
    Exit = 2,
};

template <>
struct EnumNames<DetainmentType> {
    static constexpr EnumEntry<DetainmentType> entries[] = {
        {DetainmentType::NotEnoughCoin, "NotEnoughCoin"},
        {DetainmentType::Exit, "Exit"},
    };
};
