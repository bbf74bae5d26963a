#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
class ComponentRegistry;
class Template;

// The templates of the game, each read from <folder>/<name>.json the first time it is asked for.
// A template is checked when it is read, by building it once without waking it, so a broken
// template fails the load that names it rather than a spawn in the middle of play.
class TemplateLibrary
{
public:
    TemplateLibrary(std::filesystem::path folder, const ComponentRegistry& registry);
    TemplateLibrary(const TemplateLibrary&) = delete;
    TemplateLibrary& operator=(const TemplateLibrary&) = delete;
    ~TemplateLibrary();

    // Throws a SceneFileError naming the file when the template cannot be read or built.
    const Template& Get(std::string_view name);
    const ComponentRegistry& Registry() const { return _registry; }
    const std::filesystem::path& Folder() const { return _folder; }

private:
    friend class Template;

    // Marks a template as being built, so that one containing itself fails instead of recursing.
    class BuildGuard
    {
    public:
        BuildGuard(TemplateLibrary& library, const Template& building);
        BuildGuard(const BuildGuard&) = delete;
        BuildGuard& operator=(const BuildGuard&) = delete;
        ~BuildGuard();

    private:
        TemplateLibrary& _library;
    };

    std::filesystem::path _folder;
    const ComponentRegistry& _registry;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> _templates;
    std::vector<const Template*> _building;
};
} // namespace Engine
