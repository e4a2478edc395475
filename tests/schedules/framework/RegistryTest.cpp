/*
 * Checks the lookups over the schedule type table, by code and by index, then the factories
 * registered per type and the table of named constants. The expected numbers are entries of those
 * tables, so a change there must be carried over here. The tests run without the ScheduleTest
 * fixture, so the one that registers factories resets the shared context itself.
 */
#include "ScheduleTestSupport.h"

#include "schedules/framework/NamedConstants.h"

#include <set>

TEST(RegistryTest, FindsTypesByCodeBeforeTheFirstDot)
{
    struct Case
    {
        const char* code;
        int type;
    };
    // Only the part before the first dot is looked up: 070_2009.1 gives 109 like 070_2009, while
    // .070 leaves an empty code and gives -1.
    const Case cases[] = {
        {"070_2009", 109}, {"070_2009.1", 109}, {"egen BILAGA", 59}, {"OLE BILAGA.x", 70},
        {"021nh_2008", 107}, {"064Stift", 133}, {"000", 1}, {"nope", -1}, {"", -1}, {".070", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindScheduleTypeByCode(c.code), c.type) << c.code;
    EXPECT_EQ(FindScheduleTypeByCode(nullptr), -1);
}

TEST(RegistryTest, DescriptorsLimitsAndFocusFields)
{
    for (int type : {0, 60, 61, 134, -1, 1000})
        EXPECT_EQ(GetTypeDescriptor(type), nullptr) << type;
    EXPECT_EQ(GetInstanceLimit(73), 1);
    EXPECT_EQ(GetInstanceLimit(2), 0);
    // 0 is also the answer for types without a descriptor, so it doesn't show that a type exists.
    EXPECT_EQ(GetInstanceLimit(60), 0);
    EXPECT_EQ(GetInstanceLimit(134), 0);
    EXPECT_EQ(GetTypeDescriptor(1)->focusField, 2001);
    EXPECT_EQ(GetTypeDescriptor(2)->focusField, 60);
    EXPECT_EQ(GetTypeDescriptor(7)->focusField, 0);

    const int* layout34 = GetTypeDescriptor(34)->layoutIds;
    // Takes the ending -1 along, so that a longer list fails too.
    EXPECT_EQ(std::vector<int>(layout34, layout34 + 5), (std::vector<int>{158, 133, 180, 156, -1}));
    const int* layout59 = GetTypeDescriptor(59)->layoutIds;
    EXPECT_EQ(layout59[0], 158);
    EXPECT_EQ(layout59[1], -1);

    const BlockRegistryDescriptor* a = GetTypeDescriptor(127);
    const BlockRegistryDescriptor* b = GetTypeDescriptor(129);
    const BlockRegistryDescriptor* c = GetTypeDescriptor(130);
    EXPECT_STREQ(a->className, "CBlkFastighetUB");
    EXPECT_STREQ(b->className, a->className);
    EXPECT_STREQ(c->className, a->className);
    // Three types share one class but not their second layout id; a set of size 3 means no two are
    // equal.
    EXPECT_EQ(std::set<int>({a->layoutIds[1], b->layoutIds[1], c->layoutIds[1]}).size(), 3u);
}

TEST(RegistryTest, EveryDescribedTypeHasItsIndexAUniqueCodeAndAnEndedLayoutList)
{
    std::set<std::string> codes;
    int described = 0;
    for (int type = 0; type < kScheduleTypeCount; ++type) {
        const BlockRegistryDescriptor* d = GetTypeDescriptor(type);
        if (!d)
            continue;
        ++described;
        EXPECT_EQ(d->typeIndex, type);
        // Upper case first, so that codes differing only in case count as duplicates.
        CString upper(d->code);
        upper.MakeUpper();
        EXPECT_TRUE(codes.insert(upper.str()).second) << d->code;
        int n = 0;
        while (d->layoutIds[n] != -1 && n < 10)
            ++n;
        EXPECT_LT(n, 10) << type;
        EXPECT_EQ(FindScheduleTypeByCode(d->code), type) << d->code;
    }
    // Indices 1 to 133 without the gaps 60 and 61.
    EXPECT_EQ(described, 131);
}

TEST(RegistryTest, FactoriesAreRegisteredPerDescribedType)
{
    ResetScheduleContext();
    EXPECT_EQ(CreateScheduleObject(5), nullptr);
    EXPECT_FALSE(RegisterBlockFactory(60, &MakeTestSchedule<CTestSchedule>));
    EXPECT_FALSE(RegisterBlockFactory(134, &MakeTestSchedule<CTestSchedule>));
    EXPECT_TRUE(RegisterBlockFactory(5, &MakeTestSchedule<CTestSchedule>));
    EXPECT_NE(CreateScheduleObject(5), nullptr);
    // A reset drops the factories too, which also keeps this registration out of later tests.
    ResetScheduleContext();
    EXPECT_EQ(GetBlockFactory(5), nullptr);
}

TEST(NamedConstantTest, NamesAndNumbers)
{
    EXPECT_EQ(NamedConstantName(7), "LÖNESKATT");
    EXPECT_EQ(NamedConstantName(0), "LÖNESKATTSPP");
    EXPECT_EQ(NamedConstantName(54), "Hyreshusenhet,bostäderHalv");
    EXPECT_EQ(NamedConstantName(55), "");
    EXPECT_EQ(NamedConstantName(-1), "");
    EXPECT_EQ(NamedConstantNumber("upplupnaags"), 22);
    EXPECT_EQ(NamedConstantNumber("UPPLUPNAAGS"), 22);
    // LÖNESKATTSPP, number 0, begins with the same letters, so 7 shows that whole names are
    // compared and that ö matches Ö.
    EXPECT_EQ(NamedConstantNumber("löneskatt"), 7);
    EXPECT_EQ(NamedConstantNumber("x"), -1);
    EXPECT_EQ(NamedConstantNumber(nullptr), -1);
    for (int i = 0; i < kNamedConstantCount; ++i)
        EXPECT_EQ(NamedConstantNumber(NamedConstantName(i)), i) << i;
}
