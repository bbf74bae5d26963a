#include "Engine/Backend/AlsaMessages.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace Engine::Backend
{
namespace
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// ALSA's snd_lib_error_handler_t.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void SayNothing(const char*, int, const char*, int, const char*, ...) {}
#endif
} // namespace

void AlsaMessages::Silence()
{
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    static bool done = false;
    if (done)
        return;
    done = true;
    // Kept loaded for the whole run, so SDL's own load finds the same library with the handler set.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr)
        return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(&SayNothing);
#endif
}
} // namespace Engine::Backend
