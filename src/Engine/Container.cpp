/*
 * Runs bound objects through their life: record, inject, initialise, tick, dispose, delete.
 * Records drive the lifecycle, while a separate registry maps each type to the objects that answer
 * for it. Three flags guard the order: binding ends when Build starts, ticking starts when Build
 * has finished, and Dispose works once.
 */
#include "Engine/Container.h"

#include "Engine/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

namespace Engine
{
Container::~Container()
{
    // Disposing comes first, while every bound object still exists, so one may still use another
    // in its Dispose.
    Dispose();
    // Later bindings may hold on to earlier ones until their last breath.
    for (auto it = _records.rbegin(); it != _records.rend(); ++it)
        if (it->Delete != nullptr)
            it->Delete(it->Object);
}

std::string Container::TypeName(const std::type_info& type)
{
    int status = 0;
    // The demangled name is allocated with malloc, hence the free below, which accepts null when
    // demangling failed.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    return name;
}

void Container::AddRecord(const Record& record, ITickable* tickable)
{
    if (_built)
    {
        // The container already took ownership of this object, so it must delete it before
        // refusing it, or it would leak.
        if (record.Delete != nullptr)
            record.Delete(record.Object);
        throw std::logic_error("Container: " + TypeName(*record.Type) + " is bound after the container was built");
    }
    for (const Record& r : _records)
        if (r.Object == record.Object)
            throw std::logic_error("Container: the same " + TypeName(*record.Type) + " is bound twice");
    _records.push_back(record);
    if (tickable != nullptr)
        _tickables.push_back(tickable);
}

void Container::Register(const std::type_info& type, void* object)
{
    auto& objects = _registry[std::type_index(type)];
    // Naming the same type twice for one object is harmless; a duplicate entry would make
    // TryResolveOne report an ambiguity.
    for (void* o : objects)
        if (o == object)
            return;
    objects.push_back(object);
}

void* Container::TryResolveOne(const std::type_info& type) const
{
    // The nearest container with a binding decides: one binding here hides the parent's, and two
    // here throw without asking the parent.
    for (const Container* c = this; c != nullptr; c = c->_parent)
    {
        auto it = c->_registry.find(std::type_index(type));
        if (it == c->_registry.end() || it->second.empty())
            continue;
        if (it->second.size() > 1)
            throw std::runtime_error("Container: " + std::to_string(it->second.size()) +
                                     " bindings are registered as " + TypeName(type) + "; resolve them all instead");
        return it->second.front();
    }
    return nullptr;
}

void* Container::ResolveOne(const std::type_info& type) const
{
    void* object = TryResolveOne(type);
    if (object == nullptr)
        throw std::runtime_error("Container: nothing is bound as " + TypeName(type));
    return object;
}

void Container::Build()
{
    if (_built)
        throw std::logic_error("Container::Build: the container is already built");
    // Set before the first Inject, so that an attempt to bind from inside Inject or Initialize is
    // refused by AddRecord.
    _built = true;
    // Index loops: an Inject or Initialize may not bind (the container is built), but it may
    // resolve, which never changes the list.
    for (std::size_t i = 0; i < _records.size(); ++i)
        if (_records[i].Inject != nullptr)
            _records[i].Inject(_records[i].Object, *this);
    for (std::size_t i = 0; i < _records.size(); ++i)
        if (_records[i].Initializable != nullptr)
            _records[i].Initializable->Initialize();
    // Set last: if an Inject or Initialize throws, Tick keeps doing nothing, yet Dispose still
    // runs over the bindings because _built is set.
    _initialized = true;
}

void Container::Tick()
{
    if (!_initialized || _disposed)
        return;
    for (ITickable* tickable : _tickables)
    {
        try
        {
            tickable->Tick();
        }
        catch (...)
        {
            Log::Exception(std::current_exception());
        }
    }
}

void Container::Dispose()
{
    if (_disposed)
        return;
    // Set before the loop, so a binding that calls Dispose on the container from its own Dispose
    // returns at once and does not start a second round.
    _disposed = true;
    // A container that was never built never handed its bindings anything to undo.
    if (!_built)
        return;
    for (const Record& record : _records)
    {
        if (record.Disposable == nullptr)
            continue;
        try
        {
            record.Disposable->Dispose();
        }
        catch (...)
        {
            Log::Exception(std::current_exception());
        }
    }
}
} // namespace Engine
