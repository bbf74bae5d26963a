/*
 * Loads templates on demand and keeps them by name. Get returns a known template at once;
 * otherwise it reads the file, registers the template and test-builds it, taking the entry out
 * again if that fails. BuildGuard keeps the stack of templates under construction, which Template
 * pushes to for each build.
 */
#include "Engine/TemplateLibrary.h"

#include "Engine/Scene.h"
#include "Engine/SceneBuilder.h"
#include "Engine/SceneFileError.h"
#include "Engine/Template.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Engine
{
namespace
{
bool IsPlainName(std::string_view name)
{
    // A leading '/' would make the path join in Get discard the library's folder. Inner slashes
    // pass, so "ui/Money" names a file in a subfolder.
    if (name.empty() || name.front() == '/' || name.back() == '/')
        return false;
    return name.find("..") == std::string_view::npos && name.find('\\') == std::string_view::npos;
}
} // namespace

TemplateLibrary::TemplateLibrary(std::filesystem::path folder, const ComponentRegistry& registry)
    : _folder(std::move(folder)), _registry(registry)
{
}

TemplateLibrary::~TemplateLibrary() = default;

const Template& TemplateLibrary::Get(std::string_view name)
{
    if (auto it = _templates.find(name); it != _templates.end())
        return *it->second;

    const std::string file = (_folder / (std::string(name) + ".json")).string();
    if (!IsPlainName(name))
        throw SceneFileError(file, "", "'" + std::string(name) + "' is not a template name");
    nlohmann::json root = SceneBuilder::ReadJsonFile(file);

    std::unique_ptr<Template> created(new Template(std::string(name), file, std::move(root), *this));
    const Template& result = *created;
    // Registered before the check so that a nested Get for the same name finds this entry and runs
    // into BuildGuard, instead of reading the file again without end.
    auto [it, inserted] = _templates.emplace(std::string(name), std::move(created));
    try
    {
        // Built once into a scene nobody sees and never woken: the check costs no side effects.
        Scene scratch("template check");
        scratch.BeginBuild();
        result.Build(scratch, nullptr);
    }
    catch (...)
    {
        _templates.erase(it);
        throw;
    }
    return result;
}

TemplateLibrary::BuildGuard::BuildGuard(TemplateLibrary& library, const Template& building) : _library(library)
{
    if (std::find(library._building.begin(), library._building.end(), &building) != library._building.end())
        throw SceneFileError(building.File(), "", "template '" + building.Name() + "' contains itself");
    // Pushed last: if the constructor throws above, no destructor runs and the stack is unchanged.
    library._building.push_back(&building);
}

// Guards are locals of nested builds, so the last entry is this guard's own.
TemplateLibrary::BuildGuard::~BuildGuard() { _library._building.pop_back(); }
} // namespace Engine
