#pragma once

#include "Engine/GameObject.h"
#include "Engine/JsonFields.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine
{
class ComponentRegistry;
class SceneBuilder;
class Template;

// The parameters of one component in a scene or template file, as the component's builder reads
// them. Besides plain values it gives references to other objects of the same file, set once the
// whole file has been built, and templates by name.
class ComponentParams : public JsonFields
{
public:
    ComponentParams(SceneBuilder& builder, GameObject& owner, const nlohmann::json& node, std::string path);

    GameObject& Owner() const { return _owner; }
    // The types this file is built from, with the bindings they record.
    const ComponentRegistry& Registry() const;

    // A path to another object of the file: from a root of the file ("Floor/Seats/Seat1"), or
    // from this component's object ("." itself, "./Hands", "../Body"). out is set after the whole
    // file is built; T is GameObject, Transform or a component type the object must carry.
    // An absent key or null leaves out null, which is an error when required.
    template <typename T> void Reference(std::string_view key, T*& out, bool required = true)
    {
        out = nullptr;
        std::string target;
        if (!ReadPath(key, required, target))
            return;
        T** slot = &out;
        QueueReference(std::move(target), KeyPath(key), typeid(T),
                       [slot](GameObject& object)
                       {
                           *slot = Pick<T>(object);
                           return *slot != nullptr;
                       });
    }

    // An array of paths, each as for Reference; an absent key gives an empty list.
    template <typename T> void References(std::string_view key, std::vector<T*>& out)
    {
        const std::vector<std::string> paths = ReadPathList(key);
        out.assign(paths.size(), nullptr);
        for (std::size_t i = 0; i < paths.size(); ++i)
        {
            std::vector<T*>* list = &out;
            QueueReference(paths[i], Join(KeyPath(key), i), typeid(T),
                           [list, i](GameObject& object)
                           {
                               (*list)[i] = Pick<T>(object);
                               return (*list)[i] != nullptr;
                           });
        }
    }

    // A check of this component's object once the whole file is built, children included; a
    // non-empty answer is the error, reported at this component.
    void CheckAfterBuild(std::function<std::string(GameObject&)> check);

    // A template by its name, loaded and checked on first use; nullptr when absent and not required.
    const Template* GetTemplate(std::string_view key, bool required = true);

private:
    template <typename T> static T* Pick(GameObject& object)
    {
        if constexpr (std::is_same_v<T, GameObject>)
            return &object;
        else if constexpr (std::is_same_v<T, Transform>)
            return &object.GetTransform();
        else
            return object.GetComponent<T>();
    }

    bool ReadPath(std::string_view key, bool required, std::string& out);
    std::vector<std::string> ReadPathList(std::string_view key);
    void QueueReference(std::string path, std::string jsonPath, const std::type_info& type,
                        std::function<bool(GameObject&)> assign);

    SceneBuilder& _builder;
    GameObject& _owner;
};
} // namespace Engine
