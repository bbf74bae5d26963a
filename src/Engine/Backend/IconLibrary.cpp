/*
 * Turns sprite names into vector pictures and remembers the outcome, even a failed one. Icon asks
 * Find and puts the shared placeholder in place of null.
 */
#include "Engine/Backend/IconLibrary.h"

#include "Engine/Backend/Log.h"
#include "Engine/SceneFileError.h"

#include <system_error>

namespace Engine::Backend
{
IconLibrary::IconLibrary(std::filesystem::path folder) : _folder(std::move(folder)) {}

const VectorIcon* IconLibrary::Find(std::string_view name)
{
    if (name.empty())
        return nullptr;
    // A stored null is a hit too, which is what stops repeated disk lookups.
    if (auto it = _icons.find(name); it != _icons.end())
        return it->second.get();
    std::unique_ptr<VectorIcon> icon;
    const std::filesystem::path file = _folder / (std::string(name) + ".json");
    std::error_code error;
    // With the error code, a path that cannot be examined counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(file, error))
    {
        try
        {
            icon = std::make_unique<VectorIcon>(VectorIcon::Load(file.string()));
        }
        catch (const SceneFileError& e)
        {
            Log::Write(std::string("IconLibrary: ") + e.what());
        }
    }
    // The returned pointer stays valid as the map grows, since entries are never removed or
    // replaced.
    return _icons.emplace(std::string(name), std::move(icon)).first->second.get();
}

const VectorIcon& IconLibrary::Icon(std::string_view name)
{
    if (const VectorIcon* icon = Find(name))
        return *icon;
    if (_reported.emplace(std::string(name), true).second)
        Log::Write("IconLibrary: no icon \"" + std::string(name) + "\" (" +
                   (_folder / (std::string(name) + ".json")).string() + "); it shows the placeholder");
    return _placeholder;
}
} // namespace Engine::Backend
