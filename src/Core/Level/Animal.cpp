/*
 * Reads a pet's kinds and bodies from the scene file, pairs them by index when the pet awakes, and
 * at each spawn switches the bodies to suit the kind asked for. A price label is borrowed from the
 * level's pool between OnSpawn and OnDespawn. The price itself stays in the pet, so it can be set
 * and read with or without a label.
 */
#include "Core/Level/Animal.h"

#include "Core/Level/IPriceLabel.h"
#include "Core/Level/IUnitLabels.h"
#include "Data/MachineTypeExtensions.h"
#include "Engine/ComponentRegistry.h"
#include "Engine/Container.h"
#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/SceneFileError.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace Core::Level
{
void Animal::Register(Engine::ComponentRegistry& registry)
{
    registry.Register<Animal>(
        "Animal",
        [](Animal& animal, Engine::ComponentParams& params)
        {
            const nlohmann::json* types = params.Raw("types");
            if (types == nullptr || !types->is_array() || types->empty())
                params.Fail("types", "expected an array of one or more pet kinds such as \"Cat\"");
            std::vector<Data::MachineType> kinds;
            for (std::size_t i = 0; i < types->size(); ++i)
            {
                const nlohmann::json& item = (*types)[i];
                const std::string name = item.is_string() ? item.get<std::string>() : std::string();
                const std::optional<Data::MachineType> kind = Data::MachineTypeExtensions::FromName(name);
                // The item's index joins the key path, so both errors below point at the entry and
                // not at the whole array.
                const std::string at = Engine::JsonFields::Join(params.KeyPath("types"), i);
                if (!kind.has_value())
                    throw Engine::SceneFileError(params.File(), at, "expected a pet kind such as \"Cat\"");
                const Data::MachineType type = kind.value();
                // With a kind listed twice, OnSpawn would switch on two bodies at once.
                if (std::find(kinds.begin(), kinds.end(), type) != kinds.end())
                    throw Engine::SceneFileError(params.File(), at, "the kind " + name + " is listed already");
                kinds.push_back(type);
            }
            params.References("bodies", animal._bodies);
            // Awake reads _bodies with the indices of _kinds, so a shorter list would be read past
            // its end. Two kinds with three bodies are refused as well.
            if (animal._bodies.size() != kinds.size())
                params.Fail("bodies", "expected one body per kind of \"types\" (" + std::to_string(kinds.size()) +
                                          "), got " + std::to_string(animal._bodies.size()));
            animal._kinds = std::move(kinds);
        });
}

void Animal::Awake()
{
    // The bodies are known only once their file is built, so the pairs are made here.
    _types.clear();
    for (std::size_t i = 0; i < _kinds.size(); ++i)
        _types.push_back({_kinds[i], _bodies[i]});
}

// Without a label pool _labels is null; OnSpawn then takes no label and the price methods skip the
// writing.
void Animal::Inject(Engine::Container& container) { _labels = container.TryResolve<ILabelPool<IPriceLabel>>(); }

void Animal::OnSpawn(Data::MachineType type)
{
    _type = type;
    if (_labels != nullptr)
        _label = &_labels->Spawn(GetTransform());
    bool shown = false;
    // The loop goes on past the match, because a reused pet may still show the body of its former
    // kind and that one has to be switched off.
    for (const TypeBody& entry : _types)
    {
        entry.Body->SetActive(entry.Type == type);
        shown = shown || entry.Type == type;
    }
    if (!shown)
        Engine::Log::Error("Animal '" + Owner().Name() + "': no body for " + Data::MachineTypeExtensions::ToName(type));
}

void Animal::OnDespawn()
{
    if (_label != nullptr)
        _label->Collect();
    // Forgotten once collected, since the pool may give the label to another pet and a later
    // SetPrice would write on it.
    _label = nullptr;
}

void Animal::SetPrice(const Data::BigDecimal& price)
{
    if (_label != nullptr)
        _label->SetPrice(price);
    _price = price;
}

void Animal::ShowPriceOnLabel()
{
    if (_label != nullptr)
        _label->SetPrice(_price);
}
} // namespace Core::Level
