#pragma once
#include <map>
#include <string>
#include <string_view>

/// A named A/B-test variable. Every variable registers itself by name in one registry on construction
/// and leaves it on destruction (the game's variables live for the whole process).
class ABVariableBase {
public:
    explicit ABVariableBase(std::string name) : Name(std::move(name)) {}
    virtual ~ABVariableBase();
    ABVariableBase(const ABVariableBase&) = delete;
    ABVariableBase& operator=(const ABVariableBase&) = delete;

    virtual std::string ToString() const = 0;

    /// Enters `variable` under its name; a second variable of a name already present is refused
    /// (logged, false).
    static bool add(ABVariableBase* variable);
    /// The variable registered under `name` (exact case), or null.
    static ABVariableBase* find(std::string_view name);
    /// Number of registered variables.
    static std::size_t count();

    const std::string Name;

private:
    static std::map<std::string, ABVariableBase*, std::less<>>& s_registry();
};
