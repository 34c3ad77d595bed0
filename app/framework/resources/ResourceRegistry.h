#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/GameObject.h"

class ResourceRecords;

/// The game's resources by path, registered by content code at start-up: object templates, text
/// assets and the resource catalogue. Paths are relative ("Popups/Basic/LevelUp"); an absolute path or
/// one with a ".." part is refused with a logged error.
class ResourceRegistry {
public:
    static void RegisterTemplate(const std::string& path,
                                 std::unique_ptr<engine::GameObject> template_object);
    /// A template that `build` makes the first time it is looked up (once; null from `build` leaves
    /// no template), so start-up does not pay for templates nobody has asked for yet.
    using TemplateBuilder = std::function<std::unique_ptr<engine::GameObject>()>;
    static void RegisterTemplateBuilder(const std::string& path, TemplateBuilder build);
    /// Whether a template is registered at the path, built or not (building none).
    static bool HasTemplate(const std::string& path);
    static void RegisterText(const std::string& path, std::string text);
    static void RegisterRecords(const std::string& path, std::shared_ptr<ResourceRecords> records);
    static void Clear();

    /// The registered template, or null (also for a refused path).
    static engine::GameObject* FindTemplate(const std::string& path);
    static const std::string* FindText(const std::string& path);
    static std::shared_ptr<ResourceRecords> FindRecords(const std::string& path);

    /// False for an empty path, and with a logged error for an absolute one or one with a ".." part.
    static bool IsSafePath(std::string_view path);

private:
    using Asset = std::variant<std::unique_ptr<engine::GameObject>, std::string,
                               std::shared_ptr<ResourceRecords>, TemplateBuilder>;
    static std::map<std::string, Asset, std::less<>>& assets();
    static const Asset* Find(const std::string& path);
    static void Store(const std::string& path, Asset asset);
};
