/*
 * Settles the program's identity and data folder once, at construction, then serves file paths
 * inside that folder and passes on address, pause and quit notifications. The folder comes from
 * the first usable source in a fixed order, and finding it creates nothing on disk. Environment
 * reads go through a function passed in, so a caller can supply its own variables.
 */
#include "Engine/Application.h"

#include <cstdlib>
#include <pwd.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace Engine
{
namespace
{
std::optional<std::string> NonEmpty(const Application::Environment& environment, std::string_view name)
{
    // An empty function acts as an environment with no variables, and a variable set to "" counts
    // as unset, so the next source is tried.
    std::optional<std::string> value = environment ? environment(name) : std::nullopt;
    if (value && value->empty())
        return std::nullopt;
    return value;
}

std::filesystem::path Absolute(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    // If the current folder cannot be read, the path stays as given. Normalizing works on the text
    // alone: "a/../b" becomes "b" without following links.
    return (ec ? path : absolute).lexically_normal();
}

std::filesystem::path AccountHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may return -1 when it has no limit to report, hence the fallback size. The entry's
    // strings live in this buffer, so the folder is copied into the returned path before the
    // buffer goes.
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0')
        return found->pw_dir;
    return {};
}
} // namespace

Application::Environment Application::SystemEnvironment()
{
    return [](std::string_view name) -> std::optional<std::string>
    {
        // getenv needs a terminated string, which a string_view does not promise.
        const char* value = std::getenv(std::string(name).c_str());
        return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
    };
}

Application::Application() : Application(Settings{}, SystemEnvironment()) {}

Application::Application(Settings settings, const Environment& environment)
    : _identifier(std::move(settings.Identifier)),
      _version(settings.Version.empty() ? std::string(PETSHOP_VERSION) : std::move(settings.Version)),
      _productName(std::move(settings.ProductName))
{
    const std::optional<std::filesystem::path> option =
        settings.DataPath.empty() ? std::nullopt : std::optional<std::filesystem::path>(settings.DataPath);
    // Uses the member because settings.ProductName has already been moved from; DataPath was not
    // moved, so it can still be read above.
    _dataPath = ResolveDataPath(option, environment, _productName);
}

Application Application::FromCommandLine(int argc, const char* const* argv, const Environment& environment)
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    Settings settings;
    if (std::optional<std::filesystem::path> dataDir = DataDirOption(arguments))
        settings.DataPath = *dataDir;
    return Application(std::move(settings), environment);
}

std::optional<std::filesystem::path> Application::DataDirOption(const std::vector<std::string_view>& arguments)
{
    std::optional<std::filesystem::path> found;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string_view argument = arguments[i];
        std::string_view value;
        if (argument == DATA_DIR_OPTION)
        {
            // The next argument is taken as the folder whatever it looks like, even if it begins
            // with dashes. Only a missing or empty one is refused.
            if (i + 1 >= arguments.size() || arguments[i + 1].empty())
                throw std::invalid_argument(std::string(DATA_DIR_OPTION) + " needs a folder");
            // The increment also steps over the folder, so it is not examined as an option itself.
            value = arguments[++i];
        }
        else if (argument.starts_with(DATA_DIR_OPTION) && argument.size() > DATA_DIR_OPTION.size() &&
                 argument[DATA_DIR_OPTION.size()] == '=')
        {
            value = argument.substr(DATA_DIR_OPTION.size() + 1);
            if (value.empty())
                throw std::invalid_argument(std::string(DATA_DIR_OPTION) + " needs a folder");
        }
        else
        {
            continue;
        }
        found = std::filesystem::path(value); // the last one wins, as with most programs
    }
    return found;
}

std::filesystem::path Application::ResolveDataPath(const std::optional<std::filesystem::path>& option,
                                                   const Environment& environment, std::string_view productName)
{
    if (option && !option->empty())
        return Absolute(*option);
    if (std::optional<std::string> dir = NonEmpty(environment, DATA_DIR_VARIABLE))
        return Absolute(*dir);
    if (std::optional<std::string> xdg = NonEmpty(environment, "XDG_DATA_HOME"))
    {
        const std::filesystem::path base(*xdg);
        // A relative value falls through to the home folder below.
        if (base.is_absolute())
            return (base / productName).lexically_normal();
    }
    std::filesystem::path home;
    if (std::optional<std::string> h = NonEmpty(environment, "HOME"))
        home = *h;
    else
        home = AccountHome();
    // With no home folder at all, the product's folder goes under the current one.
    if (home.empty())
        return Absolute(std::filesystem::path(productName));
    return Absolute(home / ".local" / "share" / productName);
}

bool Application::EnsureDataFolder(std::string* error) const
{
    std::error_code ec;
    std::filesystem::create_directories(_dataPath, ec);
    // create_directories returns false for a folder that already exists, so success is judged by
    // the error code and by what is at the path now.
    if (!ec && std::filesystem::is_directory(_dataPath, ec))
        return true;
    if (error != nullptr)
        *error = "cannot create the data folder " + _dataPath.string() + (ec ? " (" + ec.message() + ")" : "");
    return false;
}

std::filesystem::path Application::DataFile(std::string_view name) const
{
    const std::filesystem::path file(name);
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos || file.has_root_path())
        throw std::invalid_argument("Application::DataFile: '" + std::string(name) +
                                    "' is not a plain file name inside the data folder");
    return _dataPath / file;
}

void Application::OpenURL(const std::string& url)
{
    // Stored before the event, so a listener already finds the address in OpenedUrls.
    _openedUrls.push_back(url);
    UrlOpenRequested.Raise(url);
}

void Application::NotifyPause(bool paused)
{
    if (paused == _paused)
        return;
    // The flag changes before the event, so listeners read the new state and a nested call with
    // the same value stops at the check above.
    _paused = paused;
    PauseChanged.Raise(paused);
}

void Application::NotifyQuit()
{
    if (_quitting)
        return;
    // Set first for the same reason: a listener that calls NotifyQuit again does not raise the
    // event twice.
    _quitting = true;
    Quitting.Raise();
}
} // namespace Engine
