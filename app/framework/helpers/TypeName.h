#pragma once
#include <string>
#include <string_view>

/// The simple (unqualified) name of T, as the game's log messages print it.
template <class T>
std::string SimpleTypeName() {
    if constexpr (requires { T::kTypeName; }) {
        return T::kTypeName;
    } else {
        std::string_view pretty = __PRETTY_FUNCTION__;  // "... [with T = ns::Name; ...]"
        auto start = pretty.find("T = ");
        if (start == std::string_view::npos)
            return "?";
        start += 4;
        auto end = pretty.find_first_of(";]", start);
        std::string_view name = pretty.substr(start, end - start);
        auto colon = name.rfind("::");
        if (colon != std::string_view::npos)
            name = name.substr(colon + 2);
        return std::string(name);
    }
}
