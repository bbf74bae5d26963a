#pragma once

#include "Support/AssetFolder.h"
#include "Support/TempFolder.h"

#include <filesystem>
#include <string_view>

namespace TestSupport
{
// A throwaway assets folder holding the test templates and a level list naming one level, for
// tests that write scenes (or templates) of their own beside them.
class TestAssets : public AssetFolder
{
public:
    explicit TestAssets(std::string_view levels = R"({ "levels": [ { "name": "A", "sceneName": "ALevel" } ] })")
    {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::filesystem::path(PETSHOP_TEST_DATA_DIR) / "templates"))
            WriteTemplate(entry.path().stem().string(), ReadAll(entry.path()));
        WriteAll(Root() / "levels.json", levels);
    }

    static std::string TestTemplate(std::string_view name)
    {
        return ReadAll(std::filesystem::path(PETSHOP_TEST_DATA_DIR) / "templates" / (std::string(name) + ".json"));
    }
};
} // namespace TestSupport
