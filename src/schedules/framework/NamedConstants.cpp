/*
 * Translates between constant names and numbers through one array, in which the index of a name is
 * its number.
 */
#include "schedules/framework/NamedConstants.h"

#include "values/StrUtil.h"

namespace {

// The order is part of the meaning: inserting or moving a name renumbers those after it, so number
// 7 would no longer be LÖNESKATT. The array size is fixed by kNamedConstantCount, and the two must
// change together: a surplus name does not compile, while a missing one leaves a null pointer at
// the end.
const char* const kNames[kNamedConstantCount] = {
    "LÖNESKATTSPP",
    "LÖNESKATTSPPBAS",
    "LÖNESKATTTGL",
    "LÖNESKATTAVKASTNING",
    "SCHABLONINTÄKTPFOND",
    "LÖNESKATTAVKASTNING2",
    "AVKASTNINGSSKATT",
    "LÖNESKATT",
    "ARBETGIVARAVGIFTER",
    "ARBETGIVARAVGIFTER8288",
    "ARBETGIVARAVGIFTER38",
    "ARBETSGIVARAVGIFTERUTL",
    "ARBETSGIVARAVGIFTERUTLEJ26",
    "ARBETSGIVARAVGIFTÅLDERSPENSION",
    "LÖNESKATTAMFELDRE",
    "LÖNESKATTAMFYNGRE",
    "LÖNESKATTAMFPENSION",
    "AVTALSPENSIONUNDER7_5IBB",
    "AVTALSPENSIONÖVER7_5IBB",
    "AVTALSPENSIONPREMIEBEFFÖRS",
    "UPPLUPNATFA",
    "UPPLUPNAAGB",
    "UPPLUPNAAGS",
    "AGSarb.lönedelarupptill7_5PBB",
    "TGLarb.lönedelarupptill7_5PBB",
    "AGBarb.lönedelarupptill7_5PBB",
    "TFA,arbetare",
    "UPPLUPNAOMSTÄLLN",
    "Omst.förshängavtalupptill7_5PBB",
    "UPPLUPNATRYGGSN",
    "UPPLUPNATRYGGEJSN",
    "UPPLUPNATYAARBSN",
    "UPPLUPNATYAARBEJSN",
    "UPPLUPNATYATJSN",
    "UPPLUPNATYATJEJSN",
    "ExtrapensionEIOSv.elektrikerförb",
    "ExtrapensionEFASv.elektrikerförb",
    "ExtrapensionEGASv.elektrikerförb",
    "ExtrapensionMålareförbundet",
    "Prisbasbelopp(PBB)",
    "Inkomstbasbelopp(IBB)",
    "Småhus",
    "SmåhusHalv",
    "Hyreshus,bostäder",
    "Hyreshus,bostäderHalv",
    "Tomtförsmåhusunderuppförande",
    "Tomtförhyreshus,bostäderunderuppförande",
    "Hyreshus,lokaler",
    "Industri/Elproduktionsenhet,värmekraftverk",
    "Elproduktionsenhet,vattenkraftverk",
    "Elproduktionsenhet,vindkraftverk",
    "Småhusenhet,bostadsbyggnotillhörandetomtmark",
    "Småhusenhet,bostadsbyggnotillhörandetomtmarkHalv",
    "Hyreshusenhet,bostäder",
    "Hyreshusenhet,bostäderHalv",
};

} // namespace

// The range test also covers the -1 that NamedConstantNumber answers for an unknown name, which
// comes back as the empty text.
CString NamedConstantName(int number)
{
    if (number < 0 || number >= kNamedConstantCount)
        return CString();
    return kNames[number];
}

// Searches from number 0 upwards and compares whole names, so LÖNESKATTAVKASTNING gives 3 and
// LÖNESKATTAVKASTNING2 gives 5.
int NamedConstantNumber(const char* name)
{
    for (int i = 0; i < kNamedConstantCount; ++i)
        if (CompareNoCaseSv(name, kNames[i]) == 0)
            return i;
    return -1;
}
