/*
 * Draws identifiers from a system generator and a seeded one through their common interface. Both
 * must match the standard text form and not repeat, while the seeded one must also be
 * reproducible: equal seeds give equal sequences.
 */
#include "Engine/SeededGuidGenerator.h"
#include "Engine/UuidGenerator.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

namespace
{
// Version 4, RFC 4122 variant, lower case: the standard text form.
const std::regex STANDARD("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
} // namespace

TEST(GuidGeneratorTest, TheSystemsAndTheSeededOnesAreRandomIdentifiersInTheStandardForm)
{
    Engine::UuidGenerator system;
    Engine::SeededGuidGenerator seeded(7);
    // One set collects the 400 identifiers of both generators, so a clash between the two is
    // caught as well.
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
    {
        for (Engine::IGuidGenerator* generator :
             {static_cast<Engine::IGuidGenerator*>(&system), static_cast<Engine::IGuidGenerator*>(&seeded)})
        {
            const std::string guid = generator->NewGuid();
            EXPECT_TRUE(std::regex_match(guid, STANDARD)) << guid;
            EXPECT_TRUE(seen.insert(guid).second) << guid << " came twice";
        }
    }
}

TEST(GuidGeneratorTest, TheSameSeedGivesTheSameIdentifiersAndAnotherSeedOthers)
{
    Engine::SeededGuidGenerator a(42), b(42), c(43);
    const std::string first = a.NewGuid();
    EXPECT_EQ(first, b.NewGuid());
    EXPECT_NE(first, c.NewGuid());
    // The second identifier from the same generator must differ, so a call has to advance its
    // state.
    EXPECT_NE(first, a.NewGuid());
}
