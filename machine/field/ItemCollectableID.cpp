#include "machine/field/ItemCollectableID.h"

namespace {
std::uint32_t TextHash(const std::string& text) {
    if (text.empty())
        return 1u;
    return static_cast<std::uint32_t>(std::hash<std::string>{}(text));
}
}  // namespace

std::int32_t ItemCollectableID::GetHashCode() const {
    // Unsigned arithmetic wraps without overflow; the result is read back as a signed 32-bit code.
    const std::uint32_t product = TextHash(SystemID) * TextHash(GroupID) * TextHash(ItemID);
    return static_cast<std::int32_t>(product);
}
