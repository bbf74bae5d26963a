#pragma once

#include "Engine/FrameTime.h"
#include "Engine/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine
{
class Behaviour;

// A set of root game objects that is loaded and unloaded as one.
class Scene
{
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return _name; }

    // A new root object (or a child of parent, which must belong to this scene).
    GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    GameObject* FindRoot(std::string_view name) const;
    // Finds an object by a path of names from a root ("Level/Seats/Seat1").
    GameObject* Find(std::string_view path) const;

    // While a scene is being built, Awake waits until Finish is called, so that components can
    // refer to objects built after them. Builds nest: only the outermost Finish wakes anything.
    bool IsBuilding() const { return _buildDepth > 0; }
    void BeginBuild() { ++_buildDepth; }
    void FinishBuild();
    // Ends a build that made only the given subtree (a template copy): wakes just that subtree.
    void FinishBuild(GameObject& subtree);

    template <typename T> void GetComponentsInScene(std::vector<T*>& out, bool includeInactive = true) const
    {
        for (const auto& root : _roots)
            root->GetComponentsInChildren(out, includeInactive);
    }

    template <typename T> T* FindComponent(bool includeInactive = true) const
    {
        for (const auto& root : _roots)
            if (auto* t = root->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }

    // Calls Update on every active behaviour of the scene; behaviours enabled during the pass
    // first update next frame, behaviours disabled during it are skipped.
    void UpdateBehaviours(const FrameTime& frame);

private:
    friend class GameObject;
    friend class Transform;
    friend class Behaviour;

    void RegisterBehaviour(Behaviour& behaviour);
    void UnregisterBehaviour(Behaviour& behaviour);

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
    int _buildDepth = 0;
    std::vector<Behaviour*> _behaviours;
    int _updating = 0;
};
} // namespace Engine
