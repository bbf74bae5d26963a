/*
 * Gives a test its own folder and whole-file reading and writing. Both helpers use binary mode, so
 * bytes come back as they were written, and both throw runtime_error when the stream fails.
 */
#pragma once

#include "Utils/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace TestSupport
{
// A fresh folder for one test, removed with everything in it when the test ends.
class TempFolder : public Utils::TempFolder
{
public:
    TempFolder() : Utils::TempFolder("petshop-test") {}
};

inline std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot open " + path.string());
    std::ostringstream content;
    // An empty file inserts nothing and sets failbit on content, which does no harm: str() still
    // returns an empty string.
    content << stream.rdbuf();
    return std::move(content).str();
}

inline void WriteAll(const std::filesystem::path& path, std::string_view content)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!stream)
        throw std::runtime_error("cannot write " + path.string());
}
} // namespace TestSupport
