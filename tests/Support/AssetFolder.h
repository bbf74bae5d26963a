#pragma once

#include <cstdlib>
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
    AssetFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "petshop-assets-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("AssetFolder: cannot make a temporary folder");
        _root = pattern;
        std::filesystem::create_directories(_root / "scenes");
        std::filesystem::create_directories(_root / "templates");
        std::filesystem::create_directories(_root / "audio");
        const std::filesystem::path data = PETSHOP_TEST_DATA_DIR;
        for (const char* file : {"machine_types.json", "audio/clips.json"})
            std::filesystem::copy_file(data / file, _root / file);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;
    ~AssetFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(_root, ignored);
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

    std::filesystem::path _root;
};
} // namespace TestSupport
