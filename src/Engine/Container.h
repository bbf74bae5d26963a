#pragma once

#include "Engine/IDisposable.h"
#include "Engine/IInitializable.h"
#include "Engine/ITickable.h"

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine
{
class Container;

// A binding that takes its collaborators from the container once every binding exists.
template <typename T>
concept Injectable = requires(T& object, Container& container)
{
    object.Inject(container);
};

// A dependency-injection container of single, eager bindings.
//
// Bind constructs the object at once, so bindings exist in binding order. Build then injects every
// binding (its Inject(Container&), if it has one) in binding order, and only then initialises every
// IInitializable in binding order: a binding may refer to one bound after it, because references
// are taken in the inject step when all exist. Tick runs every ITickable in binding order; Dispose
// (at the latest at destruction) every IDisposable in binding order, after which owned objects are
// destroyed in reverse binding order. What a container lacks it resolves from its parent.
class Container
{
public:
    // Registers a binding under more types than its own. Lifecycle interfaces are found without it.
    template <typename T> class Binding
    {
    public:
        Binding(Container& container, T& object) : _container(&container), _object(&object) {}

        template <typename... Interfaces> Binding& As()
        {
            (Register<Interfaces>(), ...);
            return *this;
        }
        T& Get() const { return *_object; }
        operator T&() const { return *_object; }

    private:
        template <typename Interface> void Register()
        {
            static_assert(std::is_base_of_v<Interface, T>, "a binding is registered only as what it implements");
            _container->Register(typeid(Interface), static_cast<Interface*>(_object));
        }

        Container* _container;
        T* _object;
    };

    Container() = default;
    explicit Container(Container& parent) : _parent(&parent) {}
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;
    ~Container();

    // Constructs T from the arguments, owned by the container.
    template <typename T, typename... Args> Binding<T> Bind(Args&&... args)
    {
        return Add<T>(new T(std::forward<Args>(args)...), true);
    }
    // Binds an object made elsewhere, owned by the container.
    template <typename T> Binding<T> BindOwned(std::unique_ptr<T> object) { return Add<T>(object.release(), true); }
    // Binds an object that lives elsewhere (a scene object); the container drives its lifecycle
    // but never destroys it.
    template <typename T> Binding<T> BindInstance(T& object) { return Add<T>(&object, false); }

    // Injects, then initialises, every binding in binding order; nothing ticks before.
    void Build();
    // Ticks every tickable in binding order (nothing before Build or after Dispose). A tickable's
    // exception is logged and the next one runs.
    void Tick();
    // Disposes every disposable in binding order, once; exceptions are logged.
    void Dispose();

    bool IsBuilt() const { return _built; }
    bool IsInitialized() const { return _initialized; }
    Container* Parent() const { return _parent; }

    // The one binding registered as T here or, failing that, in the parents. Throws
    // std::runtime_error when there is none or more than one.
    template <typename T> T& Resolve() const { return *static_cast<T*>(ResolveOne(typeid(T))); }
    template <typename T> T* TryResolve() const { return static_cast<T*>(TryResolveOne(typeid(T))); }
    // Every binding registered as T, the parents' first, each container's in binding order.
    template <typename T> std::vector<T*> ResolveAll() const
    {
        std::vector<T*> result;
        CollectAll(typeid(T), [&result](void* object) { result.push_back(static_cast<T*>(object)); });
        return result;
    }

    // Gives an object made outside the binding list (by a factory or a pool) its collaborators.
    template <typename T> void InjectInto(T& object)
    {
        if constexpr (Injectable<T>)
            object.Inject(*this);
    }

    // A readable name for a type, for error messages.
    static std::string TypeName(const std::type_info& type);

private:
    struct Record
    {
        void* Object = nullptr;
        void (*Inject)(void*, Container&) = nullptr;
        void (*Delete)(void*) = nullptr;
        IInitializable* Initializable = nullptr;
        IDisposable* Disposable = nullptr;
        const std::type_info* Type = nullptr;
    };

    template <typename T> Binding<T> Add(T* object, bool owned)
    {
        Record record;
        record.Object = object;
        record.Type = &typeid(T);
        if constexpr (Injectable<T>)
            record.Inject = [](void* o, Container& c) { static_cast<T*>(o)->Inject(c); };
        if (owned)
            record.Delete = [](void* o) { delete static_cast<T*>(o); };
        if constexpr (std::is_base_of_v<IInitializable, T>)
            record.Initializable = object;
        if constexpr (std::is_base_of_v<IDisposable, T>)
            record.Disposable = object;
        ITickable* tickable = nullptr;
        if constexpr (std::is_base_of_v<ITickable, T>)
            tickable = object;
        AddRecord(record, tickable);
        Register(typeid(T), object);
        return Binding<T>(*this, *object);
    }

    void AddRecord(const Record& record, ITickable* tickable);
    void Register(const std::type_info& type, void* object);
    void* ResolveOne(const std::type_info& type) const;
    void* TryResolveOne(const std::type_info& type) const;
    template <typename F> void CollectAll(const std::type_info& type, F&& add) const
    {
        if (_parent != nullptr)
            _parent->CollectAll(type, add);
        if (auto it = _registry.find(type); it != _registry.end())
            for (void* object : it->second)
                add(object);
    }

    Container* _parent = nullptr;
    std::vector<Record> _records;
    std::vector<ITickable*> _tickables;
    std::unordered_map<std::type_index, std::vector<void*>> _registry;
    bool _built = false;
    bool _initialized = false;
    bool _disposed = false;
};
} // namespace Engine
