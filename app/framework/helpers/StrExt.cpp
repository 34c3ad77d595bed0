/*
 * Formats through one static string whose buffer is reserved on first use, and returns the text by
 * value, so earlier results survive later calls.
 */
#include "app/framework/helpers/StrExt.h"

#include <stdexcept>

std::string& StrExt::shared_builder() {
    static std::string s_StringBuilder = [] {
        std::string builder;
        builder.reserve(kCapacity);
        return builder;
    }();
    return s_StringBuilder;
}

std::string StrExt::Format(std::string_view format, const Arg& a0, const Arg& a1, const Arg& a2,
                           const Arg& a3) {
    std::string& builder = shared_builder();
    StringBuilderExtensions::Empty(builder);
    StringBuilderExtensions::ConcatFormat(builder, format, a0, a1, a2, a3);
    // Checked after formatting: exactly 50 characters pass, and a longer text is cleared before
    // the throw.
    if (builder.size() > kCapacity) {
        builder.clear();
        throw std::length_error("StrExt.Format: the text exceeds the builder's capacity of 50");
    }
    return builder;
}
