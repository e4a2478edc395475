/*
 * Holds the fixed table of schedule types and looks up a type's descriptor, instance limit, code
 * and factory. The table is built at compile time from kDescriptors into kTable, which is indexed
 * by type, so finding a descriptor is a range check and one read. Factories are kept apart, in the
 * schedule context, and are registered at run time; a type can therefore have a descriptor but no
 * factory. RegisterBlockFactory must have run for a type before CreateScheduleObject can make an
 * object of it. SaveSchedules hands the same type indexes to the record writer, so an index must
 * keep its meaning.
 */
#include "schedules/framework/BlockRegistry.h"

#include "platform/text/String.h"
#include "schedules/framework/BlkData.h"

#include <array>
#include <cstring>

namespace {

// One list of layout resource ids per type, each ended by -1.
constexpr int kLayout1[] = {100, -1};
// This list shows the usual shape: 158, the type's own id, 156 and the end value. Every list from
// here on starts with 158. The lists differ in length, so a reader has to go by the -1 and not by
// a fixed number of ids.
constexpr int kLayout2[] = {158, 101, 156, -1};
constexpr int kLayout3[] = {158, 102, 156, -1};
constexpr int kLayout4[] = {158, 103, 156, -1};
constexpr int kLayout5[] = {158, 104, 156, -1};
constexpr int kLayout6[] = {158, 105, 156, -1};
constexpr int kLayout7[] = {158, 106, 156, -1};
constexpr int kLayout8[] = {158, 107, 156, -1};
constexpr int kLayout9[] = {158, 108, 156, -1};
constexpr int kLayout10[] = {158, 109, 156, -1};
constexpr int kLayout11[] = {158, 110, 156, -1};
constexpr int kLayout12[] = {158, 111, 156, -1};
constexpr int kLayout13[] = {158, 112, 156, -1};
constexpr int kLayout14[] = {158, 113, 156, -1};
constexpr int kLayout15[] = {158, 114, 156, -1};
constexpr int kLayout16[] = {158, 115, 156, -1};
constexpr int kLayout17[] = {158, 116, 156, -1};
constexpr int kLayout18[] = {158, 117, 156, -1};
constexpr int kLayout19[] = {158, 118, 156, -1};
constexpr int kLayout20[] = {158, 119, 156, -1};
constexpr int kLayout21[] = {158, 120, 156, -1};
constexpr int kLayout22[] = {158, 121, 156, -1};
constexpr int kLayout23[] = {158, 122, 156, -1};
constexpr int kLayout24[] = {158, 123, 156, -1};
constexpr int kLayout25[] = {158, 124, 156, -1};
constexpr int kLayout26[] = {158, 125, 156, -1};
constexpr int kLayout27[] = {158, 126, 156, -1};
constexpr int kLayout28[] = {158, 127, 156, -1};
constexpr int kLayout29[] = {158, 128, 156, -1};
constexpr int kLayout30[] = {158, 129, 156, -1};
constexpr int kLayout31[] = {158, 130, 156, -1};
constexpr int kLayout32[] = {158, 131, 156, -1};
constexpr int kLayout33[] = {158, 132, 156, -1};
// Up to type 56 the own id is the type index plus 99, here 34 + 99 = 133. This type has 180 as
// well, which is why the later series steps from 179 for type 78 to 181 for type 79.
constexpr int kLayout34[] = {158, 133, 180, 156, -1};
constexpr int kLayout35[] = {158, 134, 156, -1};
constexpr int kLayout36[] = {158, 135, 156, -1};
constexpr int kLayout37[] = {158, 136, 156, -1};
constexpr int kLayout38[] = {158, 137, 156, -1};
constexpr int kLayout39[] = {158, 138, 156, -1};
constexpr int kLayout40[] = {158, 139, 156, -1};
constexpr int kLayout41[] = {158, 140, 156, -1};
constexpr int kLayout42[] = {158, 141, 156, -1};
constexpr int kLayout43[] = {158, 142, 156, -1};
constexpr int kLayout44[] = {158, 143, 156, -1};
constexpr int kLayout45[] = {158, 144, 156, -1};
constexpr int kLayout46[] = {158, 145, 156, -1};
constexpr int kLayout47[] = {158, 146, 156, -1};
constexpr int kLayout48[] = {158, 147, 156, -1};
constexpr int kLayout49[] = {158, 148, 156, -1};
// 156 does not stand in this list, nor in those of types 1, 59, 70, 86, 89 and 98, so code that
// reads the lists must not count on it.
constexpr int kLayout50[] = {158, 149, -1};
constexpr int kLayout51[] = {158, 150, 156, -1};
constexpr int kLayout52[] = {158, 151, 156, -1};
constexpr int kLayout53[] = {158, 152, 156, -1};
constexpr int kLayout54[] = {158, 153, 156, -1};
constexpr int kLayout55[] = {158, 154, 156, -1};
constexpr int kLayout56[] = {158, 155, 156, -1};
constexpr int kLayout57[] = {158, 162, 156, -1};
constexpr int kLayout58[] = {158, 163, 156, -1};
// Only the shared id stands here, as for type 70; neither type has an id of its own.
constexpr int kLayout59[] = {158, -1};
// The names go from 59 to 62 because types 60 and 61 have no descriptor. From type 57 on the rule
// of index plus 99 no longer holds: type 62 has 164, not 161.
constexpr int kLayout62[] = {158, 164, 156, -1};
constexpr int kLayout63[] = {158, 165, 156, -1};
constexpr int kLayout64[] = {158, 166, 156, -1};
constexpr int kLayout65[] = {158, 167, 156, -1};
constexpr int kLayout66[] = {158, 168, 156, -1};
constexpr int kLayout67[] = {158, 169, 156, -1};
constexpr int kLayout68[] = {158, 170, 156, -1};
constexpr int kLayout69[] = {158, 171, 156, -1};
constexpr int kLayout70[] = {158, -1};
constexpr int kLayout71[] = {158, 172, 156, -1};
constexpr int kLayout72[] = {158, 173, 156, -1};
constexpr int kLayout73[] = {158, 174, 156, -1};
constexpr int kLayout74[] = {158, 175, 156, -1};
constexpr int kLayout75[] = {158, 176, 156, -1};
constexpr int kLayout76[] = {158, 177, 156, -1};
constexpr int kLayout77[] = {158, 178, 156, -1};
constexpr int kLayout78[] = {158, 179, 156, -1};
constexpr int kLayout79[] = {158, 181, 156, -1};
constexpr int kLayout80[] = {158, 182, 156, -1};
constexpr int kLayout81[] = {158, 183, 156, -1};
constexpr int kLayout82[] = {158, 184, 156, -1};
constexpr int kLayout83[] = {158, 185, 156, -1};
constexpr int kLayout84[] = {158, 186, 156, -1};
constexpr int kLayout85[] = {158, 187, 156, -1};
constexpr int kLayout86[] = {158, 188, -1};
constexpr int kLayout87[] = {158, 189, 156, -1};
constexpr int kLayout88[] = {158, 190, 156, -1};
constexpr int kLayout89[] = {158, 191, -1};
constexpr int kLayout90[] = {158, 192, 156, -1};
constexpr int kLayout91[] = {158, 193, 156, -1};
constexpr int kLayout92[] = {158, 194, 156, -1};
constexpr int kLayout93[] = {158, 195, 156, -1};
// The id 196 is shared by types 94, 95, 107, 108, 112, 113 and 114, each with a further id of its
// own. A change to that layout reaches all seven.
constexpr int kLayout94[] = {158, 196, 198, 156, -1};
constexpr int kLayout95[] = {158, 196, 197, 156, -1};
constexpr int kLayout96[] = {158, 199, 200, 156, -1};
constexpr int kLayout97[] = {158, 201, 156, -1};
constexpr int kLayout98[] = {158, 202, -1};
constexpr int kLayout99[] = {158, 203, 156, -1};
constexpr int kLayout100[] = {158, 204, 156, -1};
constexpr int kLayout101[] = {158, 205, 156, -1};
constexpr int kLayout102[] = {158, 206, 156, -1};
constexpr int kLayout103[] = {158, 207, 156, -1};
constexpr int kLayout104[] = {158, 208, 156, -1};
constexpr int kLayout105[] = {158, 209, 156, -1};
constexpr int kLayout106[] = {158, 210, 156, -1};
constexpr int kLayout107[] = {158, 196, 211, 156, -1};
constexpr int kLayout108[] = {158, 196, 212, 156, -1};
constexpr int kLayout109[] = {158, 213, 156, -1};
constexpr int kLayout110[] = {158, 214, 156, -1};
constexpr int kLayout111[] = {158, 215, 156, -1};
constexpr int kLayout112[] = {158, 196, 216, 156, -1};
constexpr int kLayout113[] = {158, 196, 217, 156, -1};
constexpr int kLayout114[] = {158, 196, 218, 156, -1};
constexpr int kLayout115[] = {158, 219, 156, -1};
constexpr int kLayout116[] = {158, 221, 222, 156, -1};
constexpr int kLayout117[] = {158, 223, 224, 156, -1};
constexpr int kLayout118[] = {158, 225, 226, 227, 156, -1};
constexpr int kLayout119[] = {158, 228, 229, 230, 156, -1};
constexpr int kLayout120[] = {158, 231, 156, -1};
constexpr int kLayout121[] = {158, 232, 156, -1};
constexpr int kLayout122[] = {158, 233, 234, 156, -1};
// The ids in a list need not follow each other: 242 comes after 235 and 236 here, while 237 to 241
// belong to types 124 and 125.
constexpr int kLayout123[] = {158, 235, 236, 242, 156, -1};
constexpr int kLayout124[] = {158, 237, 238, 156, -1};
constexpr int kLayout125[] = {158, 239, 240, 241, 156, -1};
constexpr int kLayout126[] = {158, 243, 156, -1};
constexpr int kLayout127[] = {158, 244, 156, -1};
// Types 128, 129 and 130 have 247, 245 and 246, so an id cannot be worked out from that of the
// type before.
constexpr int kLayout128[] = {158, 247, 156, -1};
constexpr int kLayout129[] = {158, 245, 156, -1};
constexpr int kLayout130[] = {158, 246, 156, -1};
constexpr int kLayout131[] = {158, 248, 156, -1};
constexpr int kLayout132[] = {158, 249, 156, -1};
constexpr int kLayout133[] = {158, 250, 156, -1};

// Each entry is placed by the type index it starts with, so an index must stand only once. Index
// and code are different things: type 100 has the code "109", while type 109 has the code
// "070_2009". The class name does not identify a type either, as types 127, 129 and 130 share one;
// LoadSchedules uses it in a trace line when the factory is missing.
constexpr BlockRegistryDescriptor kDescriptors[] = {
    {1, kLayout1, "CBlk000", "000", 2001, 0},
    {2, kLayout2, "CBlk001", "001", 60, 0},
    {3, kLayout3, "CBlk002", "002", 60, 0},
    {4, kLayout4, "CBlk003", "003", 60, 0},
    {5, kLayout5, "CBlk004", "004", 60, 0},
    {6, kLayout6, "CBlk005", "005", 60, 0},
    {7, kLayout7, "CBlk006", "006", 0, 0},
    {8, kLayout8, "CBlk007", "007", 0, 0},
    {9, kLayout9, "CBlk008", "008", 0, 0},
    {10, kLayout10, "CBlk009", "009", 0, 0},
    {11, kLayout11, "CBlk010", "010", 0, 0},
    {12, kLayout12, "CBlk011", "011", 60, 0},
    {13, kLayout13, "CBlk012", "012", 60, 0},
    {14, kLayout14, "CBlk013", "013", 0, 0},
    {15, kLayout15, "CBlk013410", "048", 0, 0},
    {16, kLayout16, "CBlk013413", "047", 0, 0},
    {17, kLayout17, "CBlk013416", "046", 0, 0},
    {18, kLayout18, "CBlk042", "042", 60, 0},
    {19, kLayout19, "CBlk013422", "043", 60, 0},
    {20, kLayout20, "CBlk013440", "049", 0, 0},
    {21, kLayout21, "CBlk013443e", "013443e", 60, 0},
    {22, kLayout22, "CBlk014", "014", 0, 0},
    {23, kLayout23, "CBlk014415", "014415", 60, 0},
    {24, kLayout24, "CBlk014425a", "014425a", 60, 0},
    {25, kLayout25, "CBlk014425d", "014425d", 60, 0},
    {26, kLayout26, "CBlk014445b", "014445b", 60, 0},
    {27, kLayout27, "CBlk014445c", "014445c", 60, 0},
    {28, kLayout28, "CBlk015", "015", 0, 0},
    {29, kLayout29, "CBlk016", "016", 0, 0},
    {30, kLayout30, "CBlk017", "017", 0, 0},
    {31, kLayout31, "CBlk018", "018", 0, 0},
    {32, kLayout32, "CBlk019", "019", 0, 0},
    {33, kLayout33, "CBlk020", "020", 0, 0},
    {34, kLayout34, "CBlk021", "021", 0, 0},
    {35, kLayout35, "CBlk022", "022", 0, 0},
    {36, kLayout36, "CBlk023", "023", 0, 0},
    {37, kLayout37, "CBlk024", "024", 0, 0},
    {38, kLayout38, "CBlk029", "029", 60, 0},
    {39, kLayout39, "CBlk030", "030", 60, 0},
    {40, kLayout40, "CBlk031", "031", 0, 0},
    {41, kLayout41, "CBlk032", "032", 0, 0},
    {42, kLayout42, "CBlk033", "033", 0, 0},
    {43, kLayout43, "CBlk034", "034", 60, 0},
    {44, kLayout44, "CBlk035", "035", 0, 0},
    {45, kLayout45, "C036", "036", 0, 0},
    {46, kLayout46, "CBlk037", "037", 0, 0},
    {47, kLayout47, "CBlk038", "038", 0, 0},
    {48, kLayout48, "CBlk039", "039", 60, 0},
    {49, kLayout49, "CBlkTest101", "101", 60, 0},
    {50, kLayout50, "CBlk102", "102", 0, 0},
    {51, kLayout51, "CBlkTest103", "103", 60, 0},
    {52, kLayout52, "CBlkTest201", "201", 60, 0},
    {53, kLayout53, "CBlkTest202", "202", 60, 0},
    {54, kLayout54, "CBlkTest901", "901", 60, 0},
    {55, kLayout55, "CBlkTest902", "902", 60, 0},
    {56, kLayout56, "CBlkTest903", "903", 60, 0},
    {57, kLayout57, "CBlkTestL006", "L006", 60, 0},
    {58, kLayout58, "CBlk040", "040", 0, 0},
    {59, kLayout59, "CBlkEgenBilaga", "Egen bilaga", 0, 0},
    {62, kLayout62, "CBlk022Plan", "022Plan", 0, 0},
    {63, kLayout63, "CBlk002B", "002B", 60, 0},
    {64, kLayout64, "CBlk050", "050", 0, 0},
    {65, kLayout65, "CBlk051", "051", 0, 0},
    {66, kLayout66, "CBlk052", "052", 0, 0},
    {67, kLayout67, "CBlk053", "053", 0, 0},
    {68, kLayout68, "CBlk035B", "035B", 60, 0},
    {69, kLayout69, "CBlk022A", "022PLAN2", 60, 0},
    {70, kLayout70, "CBlkOleBilaga", "Ole bilaga", 0, 0},
    {71, kLayout71, "CBlk060", "060", 0, 0},
    {72, kLayout72, "CBlk061", "061", 0, 0},
    {73, kLayout73, "CBlk062", "062", 0, 1},
    {74, kLayout74, "CBlk063", "063", 0, 1},
    {75, kLayout75, "CBlk064", "064", 0, 1},
    {76, kLayout76, "CBlk065", "065", 0, 1},
    {77, kLayout77, "CBlk066", "066", 0, 0},
    {78, kLayout78, "CBlk067", "067", 0, 0},
    {79, kLayout79, "CBlk068", "068", 0, 1},
    {80, kLayout80, "CBlk069", "069", 0, 1},
    {81, kLayout81, "CBlk070", "070", 0, 0},
    {82, kLayout82, "CBlk012Gml", "012Gml", 0, 0},
    {83, kLayout83, "CBlk013Gml", "013Gml", 0, 0},
    {84, kLayout84, "CBlk015Gml", "015Gml", 0, 0},
    {85, kLayout85, "CBlk008Gml", "008Gml", 0, 0},
    {86, kLayout86, "CBlk021Gml", "021Gml", 0, 0},
    {87, kLayout87, "CBlk023Gml", "023Gml", 0, 0},
    {88, kLayout88, "CBlk024Gml", "024GML", 0, 0},
    {89, kLayout89, "CBlk071", "071", 0, 0},
    {90, kLayout90, "CBlk022DPlan", "022DPlan", 0, 0},
    {91, kLayout91, "CBlk072", "072", 0, 1},
    {92, kLayout92, "CBlk073", "073", 0, 1},
    {93, kLayout93, "CBlk074", "074", 0, 1},
    {94, kLayout94, "CBlk021NH", "021NH", 0, 0},
    {95, kLayout95, "CBlk021NB", "021NB", 0, 0},
    {96, kLayout96, "CBlk075", "075", 0, 0},
    {97, kLayout97, "CBlk070Gml", "070Gml", 0, 0},
    {98, kLayout98, "CBlk076", "076", 0, 0},
    {99, kLayout99, "CBlk070Ny", "070Ny", 0, 0},
    {100, kLayout100, "CBlkUpplupnaSocAvg", "109", 0, 0},
    {101, kLayout101, "CBlkSchablonPFond", "110", 0, 1},
    {102, kLayout102, "CBlk111", "111", 0, 0},
    {103, kLayout103, "CBlk070_2007", "070_2007", 0, 0},
    {104, kLayout104, "CBlk112", "112", 0, 0},
    {105, kLayout105, "CBlk070_2008", "070_2008", 0, 0},
    {106, kLayout106, "CBlk113", "113", 0, 0},
    {107, kLayout107, "CBlk021NH_2008", "021NH_2008", 0, 0},
    {108, kLayout108, "CBlk021NB_2008", "021NB_2008", 0, 0},
    {109, kLayout109, "CBlk070_2009", "070_2009", 0, 0},
    {110, kLayout110, "CBlk064HB", "064HB", 0, 1},
    {111, kLayout111, "CBlkUpplupnaSocAvg_2", "109_2", 0, 0},
    {112, kLayout112, "CBlk021NH_2009", "021NH_2009", 0, 0},
    {113, kLayout113, "CBlk021NB_2009", "021NB_2009", 0, 0},
    {114, kLayout114, "CBlk021NB_2009_2", "021NB_2009_2", 0, 0},
    {115, kLayout115, "CBlk070_2009_1", "070_2009_1", 0, 0},
    {116, kLayout116, "CBlkUpplupnaSocAvg_2010", "116", 0, 0},
    {117, kLayout117, "CBlk021NH_2010", "117", 0, 0},
    {118, kLayout118, "CBlkUpplupnaSocAvg_2010b", "118", 0, 0},
    {119, kLayout119, "CBlk021NB_2010", "119", 0, 0},
    {120, kLayout120, "CBlk111_2", "111_2", 0, 0},
    {121, kLayout121, "CBlk121", "121", 0, 1},
    {122, kLayout122, "CBlk021NH_2011", "122", 0, 1},
    {123, kLayout123, "CBlk021NB_2011", "123", 0, 1},
    {124, kLayout124, "CBlkUpplupnaSocAvg_2011", "124", 0, 1},
    {125, kLayout125, "CBlkUpplupnaSocAvg_2011b", "125", 0, 1},
    {126, kLayout126, "CBlkFastighetSamling", "126", 0, 1},
    {127, kLayout127, "CBlkFastighetUB", "127", 0, 1},
    {128, kLayout128, "CBlkMomsArsvis", "128", 0, 1},
    {129, kLayout129, "CBlkFastighetUB", "129", 0, 1},
    {130, kLayout130, "CBlkFastighetUB", "130", 0, 1},
    {131, kLayout131, "CBlkMomsRettelse", "131", 0, 0},
    {132, kLayout132, "CBlkMomsSpec", "132", 0, 1},
    {133, kLayout133, "CBlk064Stift", "064Stift", 0, 1},
};

// Every slot starts as null, and the descriptors then fill their own. Slots without a descriptor
// stay null, which is how GetTypeDescriptor reports a type that does not exist.
constexpr std::array<const BlockRegistryDescriptor*, kScheduleTypeCount> MakeTable()
{
    std::array<const BlockRegistryDescriptor*, kScheduleTypeCount> table{};
    // The loop variable must be a reference: the table keeps its address, which points into
    // kDescriptors and so stays valid for the whole run. As kTable is constexpr, a type index
    // outside the array stops the build instead of writing past the end.
    for (const BlockRegistryDescriptor& d : kDescriptors)
        table[static_cast<size_t>(d.typeIndex)] = &d;
    return table;
}

constexpr std::array<const BlockRegistryDescriptor*, kScheduleTypeCount> kTable = MakeTable();

// The indexes run from 1 to 133 without 60 and 61, which gives 133 - 2 = 131. A type added at the
// end changes this number, and kScheduleTypeCount must cover its index.
static_assert(std::size(kDescriptors) == 131, "every slot but 0, 60 and 61 has a descriptor");
static_assert(kTable[0] == nullptr && kTable[60] == nullptr && kTable[61] == nullptr);

} // namespace

// Gives null both for an index out of range and for the slots 0, 60 and 61. The functions below
// lean on this one test for their own range check, so callers may pass any number.
const BlockRegistryDescriptor* GetTypeDescriptor(int typeIndex)
{
    if (typeIndex < 0 || typeIndex >= kScheduleTypeCount)
        return nullptr;
    return kTable[static_cast<size_t>(typeIndex)];
}

// An unknown type gives 0, but so does a known one such as type 7, whose entry holds 0. The result
// alone does not tell whether the type exists.
int GetInstanceLimit(int typeIndex)
{
    const BlockRegistryDescriptor* d = GetTypeDescriptor(typeIndex);
    return d ? d->instanceLimit : 0;
}

// Compares the text before the first dot with the codes, without regard to case, and gives the
// type index or -1. "109.2" is cut to "109" and gives 100, the type with that code, not 109;
// "022plan" gives 62. A null code gives -1.
int FindScheduleTypeByCode(const char* code)
{
    if (!code)
        return -1;
    std::string_view wanted(code);
    const size_t dot = wanted.find('.');
    if (dot != std::string_view::npos)
        wanted = wanted.substr(0, dot);
    // The search goes by rising index, so the lowest type would win if two codes were equal. The
    // empty slots have to be passed over before the code is read.
    for (int i = 0; i < kScheduleTypeCount; ++i) {
        const BlockRegistryDescriptor* d = kTable[static_cast<size_t>(i)];
        if (d && CompareNoCase1252(wanted, d->code) == 0)
            return i;
    }
    return -1;
}

// Registering again replaces the earlier factory. A type without a descriptor is refused with
// false, and nothing is stored.
bool RegisterBlockFactory(int typeIndex, BlockFactory factory)
{
    if (!GetTypeDescriptor(typeIndex))
        return false;
    GetScheduleContext().factories[static_cast<size_t>(typeIndex)] = factory;
    return true;
}

// Null has two meanings here: the type has no descriptor, or no factory is registered for it.
// LoadSchedules asks GetTypeDescriptor as well to tell them apart.
BlockFactory GetBlockFactory(int typeIndex)
{
    if (!GetTypeDescriptor(typeIndex))
        return nullptr;
    return GetScheduleContext().factories[static_cast<size_t>(typeIndex)];
}

// The caller owns the new object, which is not put into any collection here. Null comes back when
// the type has no factory, so the result must be tested before use.
std::unique_ptr<CBlkData> CreateScheduleObject(int typeIndex)
{
    BlockFactory factory = GetBlockFactory(typeIndex);
    return factory ? factory() : nullptr;
}
