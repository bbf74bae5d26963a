#pragma once

#include "Data/BigDecimal.h"
#include "Data/MachineType.h"
#include "Engine/Component.h"
#include "Engine/Pool.h"

#include <optional>
#include <vector>

namespace Engine
{
class ComponentRegistry;
class Container;
class GameObject;
} // namespace Engine

namespace Core::Level
{
class IPriceLabel;
template <typename Label> class ILabelPool;

// A pet: one body per pet kind, of which a spawned pet shows exactly its own, and the price it
// earns at hand-over.
class Animal : public Engine::Component
{
public:
    using Pool = Engine::Pool<Animal, Data::MachineType>;

    struct TypeBody
    {
        Data::MachineType Type = Data::MachineType::Cat;
        Engine::GameObject* Body = nullptr;
    };

    // Scene files: "types" (kind names) and "bodies" (paths), pairwise, each kind at most once.
    static void Register(Engine::ComponentRegistry& registry);

    // The price labels of the level's screens, when it has screens.
    void Inject(Engine::Container& container);
    // Taken from the pool for a kind: that kind's body alone is shown, with a price label that
    // follows it. A kind without a body is a fault of the template: it is logged and the pet shows
    // no body.
    void OnSpawn(Data::MachineType type);
    // The label is collected back into its pool.
    void OnDespawn();

    const std::vector<TypeBody>& Types() const { return _types; }
    // The kind it was last spawned for.
    std::optional<Data::MachineType> Type() const { return _type; }

    const Data::BigDecimal& Price() const { return _price; }
    // Shown on the pet's price label, if it has one.
    void SetPrice(const Data::BigDecimal& price);
    // Writes the current price on the label again, as the pet is handed over and paid for.
    void ShowPriceOnLabel();
    IPriceLabel* Label() const { return _label; }

protected:
    void Awake() override;

private:
    std::vector<Data::MachineType> _kinds;
    std::vector<Engine::GameObject*> _bodies;
    std::vector<TypeBody> _types;
    std::optional<Data::MachineType> _type;
    Data::BigDecimal _price;
    IPriceLabel* _label = nullptr;
    ILabelPool<IPriceLabel>* _labels = nullptr;
};
} // namespace Core::Level
