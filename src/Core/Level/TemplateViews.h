#pragma once

#include "Engine/GameObject.h"
#include "Engine/SceneFileError.h"
#include "Engine/Template.h"

#include <functional>
#include <string>

namespace Core::Level
{
// Makes the objects of a pool from a template whose root carries the pooled view.
class TemplateViews
{
public:
    // A template without the view on its root fails the first time it is used, with the
    // template's file named.
    template <typename T>
    static std::function<T&(Engine::Transform&)> Of(const Engine::Template& source, std::string viewName)
    {
        return [&source, viewName = std::move(viewName)](Engine::Transform& group) -> T&
        {
            Engine::GameObject& copy = source.Instantiate(group.Owner());
            if (T* view = copy.GetComponent<T>())
                return *view;
            Engine::GameObject::Destroy(copy);
            throw Engine::SceneFileError(source.File(), "", "expected a " + viewName + " on the root object");
        };
    }
};
} // namespace Core::Level
