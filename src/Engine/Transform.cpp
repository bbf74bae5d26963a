/*
 * Keeps the object hierarchy and converts between local and world space. Only local values are
 * stored, so each world getter recurses through Parent, and each world setter converts its value
 * back into the parent's space. Sibling order is the order of the owning list, either a parent's
 * children or the scene's roots, and SetParent moves the owning pointer between such lists.
 * Reparenting also has to keep scene membership and active state in step with the new place.
 */
#include "Engine/Transform.h"

#include "Engine/GameObject.h"
#include "Engine/Scene.h"

#include <stdexcept>

namespace Engine
{
namespace
{
// An axis scaled to zero cannot be undone; giving 0 keeps infinities and NaN out of the stored
// values.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
} // namespace

Transform* Transform::Parent() const
{
    GameObject* parent = _owner->Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    GameObject& me = *_owner;
    if (parent == Parent())
        return;
    // Accepting this would close a loop of parents, and the upward walks would never end.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this)))
        throw std::invalid_argument("Transform::SetParent: '" + me.Name() +
                                    "' cannot become a child of its own descendant");

    // Read before detaching, because these values depend on the old parents.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    bool wasActive = me.ActiveInHierarchy();
    const bool changesScene = parent != nullptr && &parent->Owner().GetScene() != me._scene;
    if (changesScene && wasActive)
    {
        // Per-frame behaviours are listed by their scene: leave the old list before moving.
        me.PropagateActive(false);
        // Makes the comparison at the end see a change, so an object that is active under its new
        // parent is switched on in the new scene.
        wasActive = false;
    }

    // From here the object belongs to this local pointer until it is pushed into its new list.
    std::unique_ptr<GameObject> owned = me.Detach();
    GameObject::TouchHierarchy();
    if (parent != nullptr)
    {
        GameObject& newParent = parent->Owner();
        me._parent = &newParent;
        if (changesScene)
            me.SetSceneRecursive(newParent.GetScene());
        newParent._children.push_back(std::move(owned));
    }
    else
    {
        me._parent = nullptr;
        me._scene->_roots.push_back(std::move(owned));
    }

    if (worldPositionStays)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // Divides out the new parent's scale per axis: a world scale of 6 under a parent scale of
        // 2 gives a local 3. Rotation is ignored, so the result is inexact under rotated, unevenly
        // scaled parents.
        const Vector3 parentScale = parent != nullptr ? parent->LossyScale() : Vector3::One();
        _localScale = {worldScale.x * SafeInverse(parentScale.x), worldScale.y * SafeInverse(parentScale.y),
                       worldScale.z * SafeInverse(parentScale.z)};
    }

    // The new ancestors may be inactive where the old ones were not, or the other way round.
    const bool isActive = me.ActiveInHierarchy();
    if (isActive != wasActive)
        me.PropagateActive(isActive);
}

std::size_t Transform::ChildCount() const { return _owner->_children.size(); }

Transform& Transform::GetChild(std::size_t index) const { return _owner->_children.at(index)->GetTransform(); }

std::size_t Transform::GetSiblingIndex() const
{
    const auto& siblings = _owner->SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == _owner)
            return i;
    return 0;
}

// The index is the final position, counted after removal: moving A to 2 in A, B, C, D first leaves
// B, C, D and then gives B, C, A, D. An index past the end means last.
void Transform::SetSiblingIndex(std::size_t index)
{
    auto& siblings = _owner->SiblingList();
    const std::size_t current = GetSiblingIndex();
    if (index >= siblings.size())
        index = siblings.size() - 1;
    if (index == current)
        return;
    std::unique_ptr<GameObject> me = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(me));
}

void Transform::SetAsLastSibling() { SetSiblingIndex(_owner->SiblingList().size() - 1); }

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t != nullptr; t = t->Parent())
        if (t == &ancestor)
            return true;
    return false;
}

// An empty path returns this transform. Only the first child of a matching name is followed: if
// two are called "Row" and just the second holds "Icon", "Row/Icon" finds nothing.
Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    while (!path.empty())
    {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->_owner->_children)
        {
            if (child->Name() == name)
            {
                next = &child->GetTransform();
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Vector3 Transform::Position() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 world)
{
    const Transform* parent = Parent();
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion world)
{
    const Transform* parent = Parent();
    // World is parent times local, so the inverse goes on the left. Normalizing stops rounding
    // errors from building up over repeated sets.
    _localRotation = parent != nullptr ? (Quaternion::Inverse(parent->Rotation()) * world).Normalized() : world;
}

Vector3 Transform::LossyScale() const
{
    const Transform* parent = Parent();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

// Scales, rotates, then moves, and repeats this in each parent. With scale 2, no rotation and
// position 5, a local x of 1 becomes 7.
Vector3 Transform::TransformPoint(Vector3 local) const
{
    const Vector3 inParent = _localPosition + _localRotation * Vector3::Scale(_localScale, local);
    const Transform* parent = Parent();
    return parent != nullptr ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse, outermost parent first: the 7 from that example becomes (7 -
// 5) / 2 = 1. On an axis of zero scale the result is 0.
Vector3 Transform::InverseTransformPoint(Vector3 world) const
{
    const Transform* parent = Parent();
    const Vector3 inParent = parent != nullptr ? parent->InverseTransformPoint(world) : world;
    const Vector3 d = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
    return {d.x * SafeInverse(_localScale.x), d.y * SafeInverse(_localScale.y), d.z * SafeInverse(_localScale.z)};
}
} // namespace Engine
