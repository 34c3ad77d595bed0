/*
 * Keeps each asset in one map from path to a variant, so a path holds a single kind of asset at a
 * time. Registering and finding both pass the same path check, and a look-up for the wrong kind
 * gives null. Templates may be stored as builders, which the first FindTemplate replaces with the
 * built object.
 */
#include "app/framework/resources/ResourceRegistry.h"

#include "app/framework/resources/ResourceRecords.h"
#include "engine/core/Log.h"

std::map<std::string, ResourceRegistry::Asset, std::less<>>& ResourceRegistry::assets() {
    // Created on first use, so registration works even during static initialisation.
    static std::map<std::string, Asset, std::less<>> s_assets;
    return s_assets;
}

bool ResourceRegistry::IsSafePath(std::string_view path) {
    if (path.empty())
        return false;  // no resource, nothing to report
    bool absolute =
        !path.empty() && (path.front() == '/' || path.front() == '\\' || (path.size() > 1 && path[1] == ':'));
    bool climbs = false;
    size_t start = 0;
    // The bound includes path.size() so that the part after a trailing separator, which is empty,
    // is still visited. Only a whole part equal to ".." counts: "a/../b" splits into "a", ".." and
    // "b" and is refused, while "a..b" is one part and passes.
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos)
            end = path.size();
        if (path.substr(start, end - start) == "..")
            climbs = true;
        start = end + 1;
    }
    if (absolute || climbs) {
        engine::Log::Error("Resources: refused resource path \"" + std::string(path) + "\"");
        return false;
    }
    return true;
}

void ResourceRegistry::Store(const std::string& path, Asset asset) {
    if (IsSafePath(path))
        assets()[path] = std::move(asset);
}

void ResourceRegistry::RegisterTemplate(const std::string& path,
                                        std::unique_ptr<engine::GameObject> template_object) {
    if (template_object)
        Store(path, std::move(template_object));
}

void ResourceRegistry::RegisterTemplateBuilder(const std::string& path, TemplateBuilder build) {
    if (build)
        Store(path, std::move(build));
}

bool ResourceRegistry::HasTemplate(const std::string& path) {
    const Asset* asset = Find(path);
    return asset && (std::holds_alternative<std::unique_ptr<engine::GameObject>>(*asset) ||
                     std::holds_alternative<TemplateBuilder>(*asset));
}

void ResourceRegistry::RegisterText(const std::string& path, std::string text) {
    Store(path, std::move(text));
}

void ResourceRegistry::RegisterRecords(const std::string& path, std::shared_ptr<ResourceRecords> records) {
    if (records)
        Store(path, std::move(records));
}

void ResourceRegistry::Clear() {
    assets().clear();
}

const ResourceRegistry::Asset* ResourceRegistry::Find(const std::string& path) {
    if (!IsSafePath(path))
        return nullptr;
    auto it = assets().find(path);
    return it == assets().end() ? nullptr : &it->second;
}

engine::GameObject* ResourceRegistry::FindTemplate(const std::string& path) {
    const Asset* asset = Find(path);
    if (const auto* build = asset ? std::get_if<TemplateBuilder>(asset) : nullptr) {
        // Built at the first look-up; the builder goes, so a null result is not retried.
        TemplateBuilder builder = *build;
        std::unique_ptr<engine::GameObject> built = builder();
        auto it = assets().find(path);
        if (!built) {
            assets().erase(it);
            return nullptr;
        }
        // Assigning the object destroys the stored builder; later look-ups return this same
        // instance, which the registry owns.
        it->second = std::move(built);
        asset = &it->second;
    }
    const auto* object = asset ? std::get_if<std::unique_ptr<engine::GameObject>>(asset) : nullptr;
    return object ? object->get() : nullptr;
}

const std::string* ResourceRegistry::FindText(const std::string& path) {
    const Asset* asset = Find(path);
    return asset ? std::get_if<std::string>(asset) : nullptr;
}

std::shared_ptr<ResourceRecords> ResourceRegistry::FindRecords(const std::string& path) {
    const Asset* asset = Find(path);
    const auto* records = asset ? std::get_if<std::shared_ptr<ResourceRecords>>(asset) : nullptr;
    return records ? *records : nullptr;
}
