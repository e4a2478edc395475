/*
 * Creates two schedules of each listed type through the collection and checks that the second one
 * really is of the expected class. The class is read from the object at run time, then compared
 * with the name in the type's descriptor, so the factory and the descriptor table cannot drift
 * apart.
 */
#include "BalanceTestSupport.h"

#include <typeinfo>

namespace {

using RegistryTest = BalanceTest;

TEST_F(RegistryTest, EveryTypeCreatesItsClass)
{
    const struct
    {
        int type;
        const char* className;
    } cases[] = {
        {40, "CBlk031"},    {7, "CBlk006"},     {8, "CBlk007"},  {41, "CBlk032"},
        {11, "CBlk010"},    {82, "CBlk012Gml"}, {17, "CBlk013416"}, {16, "CBlk013413"},
        {15, "CBlk013410"}, {72, "CBlk061"},    {64, "CBlk050"},
        {104, "CBlk112"},   {106, "CBlk113"},   {65, "CBlk051"},
        {43, "CBlk034"},    {44, "CBlk035"},    {66, "CBlk052"},    {67, "CBlk053"},
    };
    CClosingBlkCollection& closing = GetScheduleCollection();
    for (const auto& c : cases) {
        // CreateBlock returns the new instance's index within its type, so 0 and then 1.
        for (int n = 0; n < 2; ++n)
            ASSERT_EQ(closing.CreateBlock(c.type, false, true), n) << c.type;
        CBlkData* s = closing.GetBlockInstance(c.type, 1);
        ASSERT_NE(s, nullptr) << c.type;
        // The text of typeid names differs between compilers and may carry a prefix, hence a
        // search instead of a comparison.
        const std::string name = typeid(*s).name();
        EXPECT_NE(name.find(c.className), std::string::npos) << c.type << " " << name;
        // The class name is not the start of a longer one (CBlk031 against CBlk0310...).
        EXPECT_EQ(name.substr(name.find(c.className) + std::strlen(c.className)).find_first_of("0123456789"),
                  std::string::npos)
            << name;
        EXPECT_EQ(s->GetTypeIndex(), c.type);
        EXPECT_STREQ(GetTypeDescriptor(c.type)->className, c.className);
    }
}

} // namespace
