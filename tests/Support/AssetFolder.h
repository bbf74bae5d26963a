#pragma once

#include "Utils/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TestSupport
{
// A throwaway assets folder with scenes/ and templates/ and the test data's tables that every level
// reads, removed with the object. Each test process gets its own, since tests run in parallel.
class AssetFolder
{
public:
    AssetFolder() : _folder("petshop-assets"), _root(_folder.Path())
    {
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "templates");
        std::filesystem::create_directories(_root / "audio");
        const std::filesystem::path data = PETSHOP_TEST_DATA_DIR;
        for (const char* file : {"machine_types.json", "equipment.json", "audio/clips.json", "publisher.json"})
            std::filesystem::copy_file(data / file, _root / file);
    }

    const std::filesystem::path& Root() const { return _root; }
    void WriteScene(std::string_view name, std::string_view text) { Write(_root / "scenes", name, text); }
    void WriteTemplate(std::string_view name, std::string_view text) { Write(_root / "templates", name, text); }

private:
    static void Write(const std::filesystem::path& folder, std::string_view name, std::string_view text)
    {
        std::ofstream out(folder / (std::string(name) + ".json"), std::ios::binary);
        out << text;
    }

    Utils::TempFolder _folder;
    std::filesystem::path _root;
};
} // namespace TestSupport
