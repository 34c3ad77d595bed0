/*
 * Keeps the map from names to live variables, which holds plain pointers and owns none of them.
 */
#include "data/config/ABVariableBase.h"

#include "engine/core/Log.h"

// Built at the first call, so variables created during static initialisation find it ready.
std::map<std::string, ABVariableBase*, std::less<>>& ABVariableBase::s_registry() {
    static std::map<std::string, ABVariableBase*, std::less<>> registry;
    return registry;
}

ABVariableBase::~ABVariableBase() {
    auto found = s_registry().find(Name);
    // A refused duplicate must not remove the entry of the variable that holds the name.
    if (found != s_registry().end() && found->second == this)
        s_registry().erase(found);
}

bool ABVariableBase::add(ABVariableBase* variable) {
    if (!variable)
        return false;
    if (!s_registry().emplace(variable->Name, variable).second) {
        engine::Log::Error("ABVariable already registered: " + variable->Name);
        return false;
    }
    return true;
}

ABVariableBase* ABVariableBase::find(std::string_view name) {
    auto found = s_registry().find(name);
    return found == s_registry().end() ? nullptr : found->second;
}

std::size_t ABVariableBase::count() {
    return s_registry().size();
}
