#pragma once
#include <string>
#include <string_view>

#include "app/framework/helpers/StringBuilderExtensions.h"

/// Formats into one shared builder of 50 characters; a longer result throws std::length_error.
class StrExt {
public:
    static constexpr size_t kCapacity = 50;
    using Arg = StringBuilderExtensions::FormatArg;

    static std::string Format(std::string_view format, const Arg& a0 = {}, const Arg& a1 = {},
                              const Arg& a2 = {}, const Arg& a3 = {});

private:
    static std::string& shared_builder();
};
