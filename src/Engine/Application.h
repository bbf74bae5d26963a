#pragma once

#include "Engine/Event.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{
// The running program as the game sees it: who it is (identifier, version), where its files
// live, the frame rate it asks for, addresses it was asked to open, and the pause and quit
// notifications that the backend (or a test) raises.
class Application
{
public:
    static constexpr std::string_view DEFAULT_IDENTIFIER = "com.studio.petstore";
    static constexpr std::string_view DEFAULT_PRODUCT_NAME = "PetStore";
    // The command-line option that names the data folder: "--data-dir PATH" or "--data-dir=PATH".
    static constexpr std::string_view DATA_DIR_OPTION = "--data-dir";
    // The environment variable that names the data folder when the option is not given.
    static constexpr std::string_view DATA_DIR_VARIABLE = "PETSHOP_DATA_DIR";

    // Reads an environment variable; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(std::string_view name)>;
    // The process's own environment.
    static Environment SystemEnvironment();

    struct Settings
    {
        std::string Identifier{DEFAULT_IDENTIFIER};
        std::string Version;
        std::string ProductName{DEFAULT_PRODUCT_NAME};
        // The data folder chosen on the command line; empty: from the environment.
        std::filesystem::path DataPath;
    };

    // Default settings, the data folder from the process's environment.
    Application();
    explicit Application(Settings settings, const Environment& environment = SystemEnvironment());
    // Takes the data folder from the program's arguments (see DataDirOption).
    static Application FromCommandLine(int argc, const char* const* argv,
                                       const Environment& environment = SystemEnvironment());

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    const std::string& Identifier() const { return _identifier; }
    // The build's version (the project version) unless the settings name another.
    const std::string& Version() const { return _version; }
    const std::string& ProductName() const { return _productName; }

    // The folder for everything the game keeps between runs, as an absolute path. It is not
    // created until EnsureDataFolder or a writer asks for it.
    const std::filesystem::path& PersistentDataPath() const { return _dataPath; }
    // Creates the folder if needed; false (with the reason in error) when that fails.
    bool EnsureDataFolder(std::string* error = nullptr) const;
    // A file directly inside the data folder. The name must be a plain file name, so nothing is
    // ever written outside the folder: a separator, "." or ".." throws std::invalid_argument.
    std::filesystem::path DataFile(std::string_view name) const;

    // The frame rate the game asks the backend for; -1 (the default) leaves it to the platform.
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

    // Records the address and tells the backend, which may open it; a headless run only records it.
    void OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }
    Event<const std::string&> UrlOpenRequested;

    // Raised with true when the application goes to the background, false when it comes back;
    // only on a change.
    Event<bool> PauseChanged;
    void NotifyPause(bool paused);
    bool IsPaused() const { return _paused; }

    // Raised once, when the application is about to quit.
    Event<> Quitting;
    void NotifyQuit();
    bool IsQuitting() const { return _quitting; }

    // The folder named after DATA_DIR_OPTION in the arguments, if any; the option without a value
    // throws std::invalid_argument.
    static std::optional<std::filesystem::path> DataDirOption(const std::vector<std::string_view>& arguments);
    // Where the data folder is: the option, else PETSHOP_DATA_DIR, else $XDG_DATA_HOME/<product>,
    // else $HOME/.local/share/<product> (the account's home folder when HOME is unset). Relative
    // choices are taken from the current folder; a relative XDG_DATA_HOME is ignored, as the XDG
    // rules say.
    static std::filesystem::path ResolveDataPath(const std::optional<std::filesystem::path>& option,
                                                 const Environment& environment, std::string_view productName);

private:
    std::string _identifier;
    std::string _version;
    std::string _productName;
    std::filesystem::path _dataPath;
    int _targetFrameRate = -1;
    std::vector<std::string> _openedUrls;
    bool _paused = false;
    bool _quitting = false;
};
} // namespace Engine
