// Any save document through the game's registry, which holds every record class the game links: the document is
// refused whole with a SaveFileError, or each record is skipped (a class the game does not know), refused with a
// SaveDataError, or read; a record read writes back to JSON that reads again to the same JSON, and a wallet's balance
// becomes an amount and its text. Anything else is a finding.
#include "Core/Level/SaveDocument.h"
#include "Core/Level/SaveFileError.h"
#include "Data/BigDecimal.h"
#include "Data/Currency.h"
#include "Data/SaveDataError.h"
#include "Data/SaveDataRegistry.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace
{
Json Written(const Data::ISaveData& record)
{
    Json object = Json::object();
    object[std::string(Core::Level::SaveDocument::TYPE)] = std::string(record.TypeName());
    record.WriteJson(object);
    return object;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Json document;
    try
    {
        document = Core::Level::SaveDocument::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    }
    catch (const Core::Level::SaveFileError&)
    {
        return 0;
    }
    const Data::SaveDataRegistry& registry = Data::SaveDataRegistry::Shared();
    for (const auto& [key, value] : document.at(std::string(Core::Level::SaveDocument::DATA)).items())
    {
        if (!registry.Contains(value.begin()->get_ref<const std::string&>()))
            continue;
        std::unique_ptr<Data::ISaveData> record;
        try
        {
            record = registry.Read(value);
        }
        catch (const Data::SaveDataError&)
        {
            continue;
        }
        const Json written = Written(*record);
        // What the game writes it reads back: a throw here is a finding as well.
        if (Written(*registry.Read(written)) != written)
            std::abort();
        if (const auto* wallet = dynamic_cast<const Data::Currency::SaveData*>(record.get()))
            (void)Data::BigDecimal::Deserialize(&wallet->SoftCurrency).ToString();
    }
    return 0;
}
