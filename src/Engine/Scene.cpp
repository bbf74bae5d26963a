/*
 * Owns the object tree through _roots and keeps a separate flat list of behaviours for the
 * per-frame pass. Objects enter the tree as they are created, but during a build they are woken
 * only by FinishBuild, once the outermost build ends.
 */
#include "Engine/Scene.h"

#include "Engine/Behaviour.h"

#include <algorithm>

#include <stdexcept>

namespace Engine
{
Scene::~Scene()
{
    // Emptied here, last to first, while _behaviours still exists: it is declared after _roots and
    // would otherwise be destroyed before them, leaving UnregisterBehaviour nothing to search.
    while (!_roots.empty())
        _roots.pop_back();
}

void Scene::UpdateBehaviours(const FrameTime& frame)
{
    const std::size_t count = _behaviours.size();
    ++_updating;
    for (std::size_t i = 0; i < count; ++i)
        if (Behaviour* b = _behaviours[i])
            b->Update(frame);
    if (--_updating == 0)
        std::erase(_behaviours, nullptr);
}

void Scene::RegisterBehaviour(Behaviour& behaviour) { _behaviours.push_back(&behaviour); }

void Scene::UnregisterBehaviour(Behaviour& behaviour)
{
    auto it = std::find(_behaviours.begin(), _behaviours.end(), &behaviour);
    if (it == _behaviours.end())
        return;
    // With A, B, C listed, unregistering B during A's Update leaves A, null, C: C keeps index 2
    // and still gets its turn.
    if (_updating > 0)
        *it = nullptr;
    else
        _behaviours.erase(it);
}

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent)
{
    if (parent != nullptr && &parent->GetScene() != this)
        throw std::invalid_argument("Scene::CreateGameObject: parent of '" + name + "' belongs to another scene");
    std::unique_ptr<GameObject> object(new GameObject(*this, parent, std::move(name)));
    GameObject& ref = *object;
    if (parent != nullptr)
        parent->_children.push_back(std::move(object));
    else
        _roots.push_back(std::move(object));
    return ref;
}

GameObject* Scene::FindRoot(std::string_view name) const
{
    for (const auto& root : _roots)
        if (root->Name() == name)
            return root.get();
    return nullptr;
}

GameObject* Scene::Find(std::string_view path) const
{
    const std::size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (root == nullptr || slash == std::string_view::npos)
        return root;
    // "Level/Seats/Seat1" splits at index 5: "Level" is the root, and "Seats/Seat1" is looked up
    // below it.
    Transform* t = root->GetTransform().Find(path.substr(slash + 1));
    return t != nullptr ? &t->Owner() : nullptr;
}

void Scene::FinishBuild()
{
    if (_buildDepth > 0)
        --_buildDepth;
    if (_buildDepth > 0)
        return;
    // The size is read anew each round, so roots created by an Awake are visited too.
    for (std::size_t i = 0; i < _roots.size(); ++i)
        _roots[i]->AwakeAll();
}

void Scene::FinishBuild(GameObject& subtree)
{
    if (_buildDepth > 0)
        --_buildDepth;
    if (_buildDepth == 0)
        subtree.AwakeAll();
}
} // namespace Engine
