#pragma once

namespace Engine
{
// The one object of a type that the game's static facades read (the input, the screen, the event
// system); none by default. A type derives from CurrentInstance<Itself> and calls ForgetIfCurrent
// in its destructor, so a destroyed object never stays current.
template <typename T> class CurrentInstance
{
public:
    static T* Current() { return s_current; }
    // Returns the previous one.
    static T* SetCurrent(T* instance)
    {
        T* previous = s_current;
        s_current = instance;
        return previous;
    }

    // Installs an object as the current one for a scope and puts the previous one back after.
    class CurrentScope
    {
    public:
        explicit CurrentScope(T& instance) : _previous(SetCurrent(&instance)) {}
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;
        ~CurrentScope() { SetCurrent(_previous); }

    private:
        T* _previous;
    };

protected:
    CurrentInstance() = default;
    ~CurrentInstance() = default;

    static void ForgetIfCurrent(const T* self)
    {
        if (s_current == self)
            s_current = nullptr;
    }

private:
    static inline T* s_current = nullptr;
};
} // namespace Engine
