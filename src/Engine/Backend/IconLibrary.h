#pragma once

#include "Engine/Backend/VectorIcon.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine::Backend
{
// Vector pictures by sprite name, read from NAME.json in a folder on first use and kept. A name
// with no file, or a broken file, gives nothing, is logged once, and is not looked for again.
class IconLibrary
{
public:
    // Sprite names under this folder are icons: one that is missing shows the placeholder.
    static constexpr std::string_view ICON_PREFIX = "icons/";

    explicit IconLibrary(std::filesystem::path folder);

    // The picture of the name; nullptr when there is none.
    const VectorIcon* Find(std::string_view name);
    // The picture of an icon name, or the placeholder (logged once) when it has none.
    const VectorIcon& Icon(std::string_view name);
    static bool IsIconName(std::string_view name) { return name.starts_with(ICON_PREFIX); }

private:
    std::filesystem::path _folder;
    std::map<std::string, std::unique_ptr<VectorIcon>, std::less<>> _icons;
    std::map<std::string, bool, std::less<>> _reported;
    VectorIcon _placeholder = VectorIcon::Placeholder();
};
} // namespace Engine::Backend
