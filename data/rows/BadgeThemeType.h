/*
 * Gives each theme a fixed number and a text name; BadgeThemeData::GroupID checks the number and
 * hands out the name.
 */
#pragma once
#include <cstdint>

#include "data/config/EnumNames.h"

/// A badge board theme; a theme's group id is its value's name.
enum class BadgeThemeType : std::int32_t {
    // The default of a row, outside the range that has a group id.
    None = 0,
    Egypt = 21,
    Horse = 22,
    Farm = 23,
    Roadster = 24,
    Hero = 25,
    Aquarium = 26,
    Cowboy = 27,
    Gang = 28,
    Pirate = 29,
    // Upper bound accepted by GroupID; a theme numbered above it also needs that check widened.
    WeirdScience = 30,
};

template <>
struct EnumNames<BadgeThemeType> {
    static constexpr EnumEntry<BadgeThemeType> entries[] = {
        {BadgeThemeType::None, "None"},
        {BadgeThemeType::Egypt, "Egypt"},
        {BadgeThemeType::Horse, "Horse"},
        {BadgeThemeType::Farm, "Farm"},
        {BadgeThemeType::Roadster, "Roadster"},
        {BadgeThemeType::Hero, "Hero"},
        {BadgeThemeType::Aquarium, "Aquarium"},
        {BadgeThemeType::Cowboy, "Cowboy"},
        {BadgeThemeType::Gang, "Gang"},
        {BadgeThemeType::Pirate, "Pirate"},
        {BadgeThemeType::WeirdScience, "WeirdScience"},
    };
};
