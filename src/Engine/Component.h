#pragma once

namespace Engine
{
class GameObject;
class Transform;

// Base of everything attached to a game object: views, colliders, cameras, screen elements.
class Component
{
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    GameObject& Owner() const { return *_owner; }
    Transform& GetTransform() const;
    bool IsActiveAndEnabled() const;

protected:
    friend class GameObject;

    // Called once when the component is attached and its object is fully built (a scene's objects
    // get theirs after the whole scene exists, so references between them resolve).
    virtual void Awake() {}
    // Called when the object becomes active or inactive in the hierarchy.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Called before the component is destroyed with its object.
    virtual void OnDestroy() {}

private:
    GameObject* _owner = nullptr;
    bool _awake = false;
};
} // namespace Engine
