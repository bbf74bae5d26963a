#pragma once

#include "Data/ISavable.h"
#include "Data/SaveRecord.h"
#include "Engine/IInitializable.h"

#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>

namespace TestSupport
{
// A savable with a record of one field, standing in for a manager of the level. The tag gives its key (KEY), marker
// (TYPE), field (FIELD, of kind Value), whether it is clearable (CLEARABLE) and its state before a record
// (Initial()). It notes whether its own Initialize came before its record, as the level's order promises, and can be
// told to fail while restoring.
template <typename Tag> class OneFieldSavable final : public Data::ISavable, public Engine::IInitializable
{
public:
    class SaveData final : public Data::SaveRecord<SaveData>
    {
    public:
        static constexpr std::string_view TYPE = Tag::TYPE;
        typename Tag::Value Value{};

        static constexpr auto Fields() { return std::tuple{Data::Field(Tag::FIELD, &SaveData::Value)}; }
    };

    typename Tag::Value Value = Tag::Initial();
    bool Initialized = false;
    bool RestoredBeforeInitialize = false;
    bool ThrowOnRestore = false;

    void Initialize() override { Initialized = true; }
    std::unique_ptr<Data::ISaveData> Serialize() const override
    {
        auto record = std::make_unique<SaveData>();
        record->Value = Value;
        return record;
    }
    void Deserialize(const Data::ISaveData* saveData) override
    {
        RestoredBeforeInitialize = RestoredBeforeInitialize || !Initialized;
        if (ThrowOnRestore)
            throw std::runtime_error("this record does not fit");
        if (const auto* record = dynamic_cast<const SaveData*>(saveData))
            Value = record->Value;
    }
    bool IsClearable() const override { return Tag::CLEARABLE; }
    std::string_view SaveKey() const override { return Tag::KEY; }
};
} // namespace TestSupport
