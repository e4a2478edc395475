/*
 * Checks the registered fixed-row types against tables written out here, so that a change in the
 * program's own tables shows up as a difference. One test creates schedules through the global
 * collection and follows type, class name and code between the places that hold them. The other
 * compares the number of body fields, and the kind and limit of selected ones. BodyIds supplies
 * the fields for both, and IsEmptyValue decides whether a new field counts as empty.
 */
#include "AccountsTestSupport.h"

#include <set>
#include <typeinfo>

namespace {

using RegistryTest = FixedRowTest;

// The ids of the schedule's own fields (the page header and footer left out).
std::vector<int> BodyIds(const CBlkData& s)
{
    std::vector<int> ids;
    for (int id : s.GetFieldMap().Keys())
        if (id >= 500 && id < HDR_PREPARED_BY)
            ids.push_back(id);
    return ids;
}

// A yes/no field that reads "N" counts as empty. A field that cannot be read counts as not empty,
// which makes the calling test fail instead of passing unnoticed.
bool IsEmptyValue(CBlkData& s, int id)
{
    int kind = 0, width = 0;
    char buffer[64] = {};
    if (!s.GetFieldValue(id, kind, width, buffer, sizeof buffer))
        return false;
    const std::string text = buffer;
    return text.empty() || (kind == KIND_YESNO && text == "N");
}

TEST_F(RegistryTest, EveryTypeCreatesItsClassWithItsFieldsEmptyAndItsCode)
{
    // The code cannot be derived from the class name: type 19 is CBlk013422 with code 043, and
    // type 69 is CBlk022A with code 022PLAN2.
    const struct
    {
        int type;
        const char* className;
        const char* code;
    } cases[] = {
        {4, "CBlk003", "003"},          {5, "CBlk004", "004"},          {6, "CBlk005", "005"},
        {12, "CBlk011", "011"},         {13, "CBlk012", "012"},         {18, "CBlk042", "042"},
        {19, "CBlk013422", "043"},      {21, "CBlk013443e", "013443e"}, {23, "CBlk014415", "014415"},
        {24, "CBlk014425a", "014425a"}, {25, "CBlk014425d", "014425d"}, {26, "CBlk014445b", "014445b"},
        {27, "CBlk014445c", "014445c"}, {38, "CBlk029", "029"},         {39, "CBlk030", "030"},
        {48, "CBlk039", "039"},         {49, "CBlkTest101", "101"},     {51, "CBlkTest103", "103"},
        {52, "CBlkTest201", "201"},     {53, "CBlkTest202", "202"},     {54, "CBlkTest901", "901"},
        {55, "CBlkTest902", "902"},     {56, "CBlkTest903", "903"},     {57, "CBlkTestL006", "L006"},
        {68, "CBlk035B", "035B"},       {69, "CBlk022A", "022PLAN2"},
    };
    // A member without a line in the table fails here, before the loop that would not have visited
    // it.
    ASSERT_EQ(FixedRowMembers().size(), std::size(cases));
    CClosingBlkCollection& closing = GetScheduleCollection();
    // CreateBlock answers with the index of the new instance within its type, so three calls give
    // 0, 1 and 2.
    for (const auto& c : cases) {
        // Any number of each type.
        for (int n = 0; n < 3; ++n)
            ASSERT_EQ(closing.CreateBlock(c.type, false, true), n) << c.type;
        // Takes the last of the three. The cast gives null both when there is no instance and when
        // its class lies outside the fixed-row family.
        auto* s = dynamic_cast<CFixedRowSchedule*>(closing.GetBlockInstance(c.type, 2));
        ASSERT_NE(s, nullptr) << c.type;
        // The text from typeid differs between compilers and may have characters around the class
        // name, so the name is searched for and not compared whole.
        EXPECT_NE(std::string(typeid(*s).name()).find(c.className), std::string::npos) << c.type;
        // The class name is held in the C++ type, the type descriptor and the member record, and
        // the three must agree.
        EXPECT_STREQ(GetTypeDescriptor(c.type)->className, c.className);
        EXPECT_STREQ(s->Member().className, c.className);
        EXPECT_EQ(s->GetTypeIndex(), c.type);
        CString code;
        s->GetTypeCode(code);
        EXPECT_STREQ(code, c.code);
        // The way back from code to type works only while no two types share a code.
        EXPECT_EQ(FindScheduleTypeByCode(c.code), c.type);
        for (int id : BodyIds(*s))
            EXPECT_TRUE(IsEmptyValue(*s, id)) << c.code << " " << id;
        // A limit of 0 goes with the repeated creation above: the number of instances is not
        // restricted.
        EXPECT_EQ(GetInstanceLimit(c.type), 0);
    }
}

// The registered fields of each member: their number and a few ids with kind and limit.
TEST_F(RegistryTest, TheFieldTablesGiveTheKindsAndLimitsOfTheClosingFile)
{
    // One field to look up, with the kind and limit it must have.
    struct Probe
    {
        int id, kind, limit;
    };
    // The field count leaves out the page header and footer. Kind does not determine limit: text
    // fields appear here with 50, 20, 15 and 99999999, and yes/no fields with 50 and 99999999, so
    // the probes give both.
    const struct
    {
        int type;
        size_t fields;
        std::vector<Probe> probes;
    } cases[] = {
        {4, 141, {{1000, KIND_TEXT, 50}, {1134, KIND_TEXT, 20}, {1334, KIND_NUM2, 99999999}, {1040, KIND_NUM2, 99999999}}},
        {5, 212, {{1100, KIND_NUM6, 999999999}, {1200, KIND_NUM2, 999999999}, {1434, KIND_NUM0, 999999999}, {1059, KIND_NUM0, 99999999}}},
        {6, 176, {{1100, KIND_NUM2, 999999999}, {1300, KIND_NUM0, 999999999}, {1050, KIND_NUM0, 99999999}}},
        {12, 178, {{1100, KIND_DATE, 99999999}, {1434, KIND_NUM2, 99999999}, {1520, KIND_NUM2, 99999999}}},
        {13, 278, {{500, KIND_LONG, 9999}, {550, KIND_LONG, 9999}, {1329, KIND_NUM2, 99999999}, {1479, KIND_NUM2, 99999999}, {2029, KIND_NUM2, 99999999}, {1610, KIND_NUM2, 99999999}}},
        {18, 47, {{900, KIND_YESNO, 99999999}, {1033, KIND_TEXT, 99999999}, {1240, KIND_TEXT, 50}}},
        {19, 47, {{913, KIND_YESNO, 50}, {1020, KIND_LONG, 99999999}, {1133, KIND_NUM2, 99999999}}},
        {21, 62, {{1000, KIND_NUM2, 99999999}, {1610, KIND_NUM2, 99999999}}},
        {23, 281, {{1000, KIND_LONG, 99999999}, {1100, KIND_TEXT, 50}, {1400, KIND_NUM2, 99999999}, {1800, KIND_NUM2, 99999999}}},
        {24, 0, {}},
        {25, 175, {{1100, KIND_DATE, 99999999}, {1234, KIND_TEXT, 50}, {1300, KIND_NUM2, 99999999}}},
        {26, 85, {{1011, KIND_NUM2, 99999999}, {1410, KIND_TEXT, 20}, {1620, KIND_NUM2, 999999999}, {1825, KIND_NUM2, 99999999}, {1930, KIND_NUM2, 99999999}}},
        {27, 176, {{1100, KIND_NUM0, 99999999}, {1334, KIND_NUM0, 99999999}, {1400, KIND_NUM2, 99999999}}},
        {38, 178, {{1100, KIND_DATE, 99999999}, {1510, KIND_NUM2, 99999999}}},
        {39, 184, {{1100, KIND_TEXT, 50}, {1443, KIND_NUM2, 99999999}, {1478, KIND_NUM2, 99999999}, {1530, KIND_NUM2, 99999999}}},
        {48, 106, {{1100, KIND_TEXT, 20}, {1300, KIND_NUM2, 99999999}}},
        {49, 265, {{1020, KIND_TEXT, 20}, {1050, KIND_NUM2, 99999999}, {2970, KIND_NUM2, 99999999}, {2480, KIND_DATE, 99999999}, {3210, KIND_LONG, 99999999}, {3380, KIND_NUM2, 99999999}, {3230, KIND_TEXT, 50}}},
        {51, 71, {{1040, KIND_DATE, 99999999}, {1190, KIND_TEXT, 50}, {1640, KIND_TEXT, 50}, {1700, KIND_NUM2, 99999999}}},
        {52, 214, {{1134, KIND_TEXT, 20}, {1630, KIND_NUM2, 99999999}}},
        {53, 214, {{1000, KIND_TEXT, 50}, {1534, KIND_NUM2, 99999999}}},
        {54, 1, {{1000, KIND_TEXT, 50}}},
        {55, 73, {{902, KIND_TEXT, 50}, {1900, KIND_NUM2, 99999999}}},
        {56, 110, {{904, KIND_TEXT, 50}, {1234, KIND_NUM2, 99999999}, {1901, KIND_NUM2, 99999999}}},
        {57, 196, {{1000, KIND_NUM2, 99999999}, {1080, KIND_NUM2, 99999999}, {1690, KIND_NUM2, 99999999}}},
        {68, 104, {{1000, KIND_LONG, 9999}, {1010, KIND_TEXT, 99999999}, {1050, KIND_NUM2, 99999999}, {2030, KIND_NUM2, 99999999}}},
        {69, 227, {{1000, KIND_TEXT, 99999999}, {1010, KIND_NUM2, 99999999}, {1040, KIND_LONG, 9999}, {1050, KIND_TEXT, 15}, {1250, KIND_NUM0, 99999999}, {1900, KIND_NUM0, 99999999}}},
    };
    CClosingBlkCollection& closing = GetScheduleCollection();
    for (const auto& c : cases) {
        // The index 0 requires that no schedule of this type exists yet, so the fixture has to
        // start with an empty collection.
        ASSERT_EQ(closing.CreateBlock(c.type, false, true), 0) << c.type;
        CBlkData* s = closing.GetBlockInstance(c.type, 0);
        ASSERT_NE(s, nullptr);
        // Finds a field that was added or lost even when no probe names it. For type 24, which has
        // no fields and no probes, this is the whole check of the table.
        EXPECT_EQ(BodyIds(*s).size(), c.fields) << c.type;
        for (const Probe& p : c.probes) {
            const CIDOTabEntry* e = s->FindFieldEntry(p.id);
            ASSERT_NE(e, nullptr) << c.type << " " << p.id;
            // The stored kind can have bits outside the mask, so it is masked before being
            // compared with the plain constant.
            EXPECT_EQ(e->kind & FIELD_KIND_MASK, p.kind) << c.type << " " << p.id;
            EXPECT_EQ(e->limit, p.limit) << c.type << " " << p.id;
            // Zero for the probed fields of each type.
            EXPECT_EQ(e->option, 0);
        }
    }
}

} // namespace
