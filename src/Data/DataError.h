#pragma once

#include <stdexcept>
#include <string>

namespace Data
{
// Bad designer data; the text names the file, the place in it and what was expected.
class DataError : public std::runtime_error
{
public:
    explicit DataError(const std::string& what) : std::runtime_error(what) {}
};
} // namespace Data
