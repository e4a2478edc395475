/*
 * Translates between numeric field codes and the short box labels of the tax forms, and hands out
 * the code list for a company form and field. The data are seven constant tables, each closed by
 * the code -1, that the lookups walk from the top. Some labels and codes occur in several tables
 * with different partners, so the company form selects an order of search and the first match
 * wins. Code and label lookups have orders of their own, CodeOrder and LabelOrder. Overloads
 * without a company form ask the data host for the current one. RegisterFieldCodeTexts must run
 * before other code can reach the tables through the registered object.
 */
#include "mapping/fieldcodes/FieldCodeTables.h"

#include "data/DataHost.h"
#include "values/StrUtil.h"

#include <cstdlib>

namespace {

// Every table: the blank entry first, the terminator (-1) last. Where the wording of a box is
// not carried, the text stays empty: only the labels are shown.
const CFieldCodeTableEntry kNE[] = {
    {"", "", 0},
    {"B1", "Immateriella anläggningstillgångar", 7200},
    {"B2", "Byggnader och markanläggningar", 7210},
    {"B3", "Mark och andra tillgångar som inte får skrivas av", 7211},
    {"B4", "Maskiner och inventarier", 7212},
    {"B5", "Övriga anläggningstillgångar", 7213},
    {"B6", "Varulager ", 7240},
    {"B7", "Kundfordringar", 7250},
    {"B8", "Övriga fordringar", 7260},
    {"B9", "Kassa och bank", 7280},
    {"B10", "Eget kapital", 7300},
    {"B11", "Obeskattade reserver ", 7320},
    {"B12", "Avsättningar", 7330},
    {"B13", "Låneskulder", 7380},
    {"B14", "Skatteskulder", 7381},
    {"B15", "Leverantörsskulder", 7382},
    {"B16", "Övriga skulder", 7383},
    {"R1", "Försäljning och utfört arbete samt övriga momspliktiga intäkter", 7400},
    {"R2", "Momsfria intäkter", 7401},
    {"R3", "Bil- och bostadsförmån m m", 7402},
    {"R4", "Ränteintäkter", 7403},
    {"R5", "Varor och legoarbeten", 7500},
    {"R6", "Övriga externa kostnader", 7501},
    {"R7", "Anställd personal", 7502},
    {"R8", "Räntekostnader m m", 7503},
    {"R9", "Avskrivningar och nedskrivningar byggnader och markanläggningar", 7504},
    {"R10", "Avskrivningar och nedskrivningar maskiner, inventarier och immateriella tillgångar", 7505},
    {"R11", "Bokfört resultat (förs över till sidan 2 R12)", 7440},
    {"", "", -1},
};

// The code 76537754 is 7653 and 7754 written one after the other, the codes of 4.3.c and 4.5.c; a
// lookup matches it as one number and nothing here splits it. Labels such as 4.9 stand twice, once
// for plus and once for minus. Both codes give the label 4.9, but the label gives the first one,
// 7666, so the order of such pairs matters. The labels from 5 to 48 are plain numbers and take
// precedence over the same number typed as a code.
const CFieldCodeTableEntry kINK2S[] = {
    {"", "", 0},
    {"4.1", "", 7650},
    {"4.2", "", 7750},
    {"4.3.c/4.5.c", "Bokförda kostnader/intäkter som inte ska dras av/tas upp: Andra bokförda kostnader/bokförda intäkter", 76537754},
    {"4.3.a", "", 7651},
    {"4.3.b", "", 7652},
    {"4.3.c", "", 7653},
    {"4.4.a", "", 7751},
    {"4.4.b", "", 7764},
    {"4.5.a", "", 7752},
    {"4.5.b", "", 7753},
    {"4.5.c", "", 7754},
    {"4.6.a", "", 7654},
    {"4.6.b", "", 7668},
    {"4.6.c", "", 7655},
    {"4.6.d", "", 7667},
    {"4.6.e", "", 7665},
    {"4.7.a", "", 7755},
    {"4.7.b", "", 7656},
    {"4.7.c", "", 7756},
    {"4.7.d", "", 7657},
    {"4.7.e", "", 7658},
    {"4.7.f", "", 7757},
    {"4.8.a", "", 7758},
    {"4.8.b", "", 7659},
    {"4.8.c", "", 7660},
    {"4.8.d", "", 7759},
    {"4.9", "+ Skattemässig justering bokfört resultat avskrivningar/restvärde", 7666},
    {"4.9", "- Skattemässig justering bokfört resultat avskrivningar/restvärde", 7765},
    {"4.10", "+ Skattemässig korrigering avyttring näringsfastighet och näringsbostadsrätt", 7661},
    {"4.10", "- Skattemässig korrigering avyttring näringsfastighet och näringsbostadsrätt", 7760},
    {"4.11", "", 7761},
    {"4.12", "", 7662},
    {"4.13", "+ Övriga skattemässiga justeringar av resultatet", 7663},
    {"4.13", "- Övriga skattemässiga justeringar av resultatet", 7762},
    {"4.14.a", "", 7763},
    {"4.14.b", "", 7664},
    {"4.17", "", 8020},
    {"4.18", "", 8021},
    {"4.19", "", 8023},
    {"4.20", "", 8026},
    {"4.21", "", 8022},
    {"5", "Momspliktig försäljning som inte ingår i annan ruta nedan", 6021},
    {"6", "Momspliktiga uttag", 6022},
    {"7", "Beskattningsunderlag vid vinstmarginalbeskattning", 6023},
    {"10", "Utgående moms 25%", 6050},
    {"11", "Utgående moms 12%", 6051},
    {"12", "Utgående moms 6%", 6052},
    {"20", "Inköp av varor från annat EU-land", 6030},
    {"21", "Inköp av tjänster från annat EU-land", 6031},
    {"22", "Inköp av tjänster från land utanför EU", 6032},
    {"23", "Inköp av varor i Sverige", 6033},
    {"24", "Övriga inköp av tjänster", 6034},
    {"30", "Utgående moms 25%", 6060},
    {"31", "Utgående moms 12%", 6061},
    {"32", "Utgående moms 6%", 6062},
    {"35", "Försäljning av varor till  ett annat EU-land", 6040},
    {"36", "Försäljning av varor utanför EU", 6041},
    {"37", "Mellanmans inköp av varor vid trepartshandel", 6042},
    {"38", "Mellanmans försäljning av varor vid trepartshandel", 6043},
    {"39", "Försäljning av tjänster till en näringsidkare i ett annat EU-land, enligt huvudregeln", 6044},
    {"40", "Övrig försäljning av tjänster omsatta utanför Sverige", 6045},
    {"41", "Försäljning när köparen är skattskyldig i Sverige", 6046},
    {"42", "Övrig försäljning m m", 6047},
    {"48", "Avdragsgill ingående moms", 48},
    {"", "", -1},
};

// Codes do not rise with the labels: 3.11 is 7517 and 3.12 is 7414. The table has to be searched
// from the top, not by halving. No label or code stands twice here, so with company form 1 a code
// turned into its label comes back unchanged.
const CFieldCodeTableEntry kINK2R[] = {
    {"", "", 0},
    {"2.1", "", 7201},
    {"2.2", "", 7202},
    {"2.3", "", 7214},
    {"2.4", "", 7215},
    {"2.5", "", 7216},
    {"2.6", "", 7217},
    {"2.7", "", 7230},
    {"2.8", "", 7231},
    {"2.9", "", 7232},
    {"2.10", "", 7233},
    {"2.11", "", 7234},
    {"2.12", "", 7235},
    {"2.13", "", 7241},
    {"2.14", "", 7242},
    {"2.15", "", 7243},
    {"2.16", "", 7244},
    {"2.17", "", 7245},
    {"2.18", "", 7246},
    {"2.19", "", 7251},
    {"2.20", "", 7252},
    {"2.21", "", 7261},
    {"2.22", "", 7262},
    {"2.23", "", 7263},
    {"2.24", "", 7270},
    {"2.25", "", 7271},
    {"2.26", "", 7281},
    {"2.27", "", 7301},
    {"2.28", "", 7302},
    {"2.29", "", 7321},
    {"2.30", "", 7322},
    {"2.31", "", 7323},
    {"2.32", "", 7331},
    {"2.33", "", 7332},
    {"2.34", "", 7333},
    {"2.35", "", 7350},
    {"2.36", "", 7351},
    {"2.37", "", 7352},
    {"2.38", "", 7353},
    {"2.39", "", 7354},
    {"2.40", "", 7360},
    {"2.41", "", 7361},
    {"2.42", "", 7362},
    {"2.43", "", 7363},
    {"2.44", "", 7364},
    {"2.45", "", 7365},
    {"2.46", "", 7366},
    {"2.47", "", 7367},
    {"2.48", "", 7368},
    {"2.49", "", 7369},
    {"2.50", "", 7370},
    {"3.1", "", 7410},
    {"3.2", "", 7411},
    {"3.3", "", 7412},
    {"3.4", "", 7413},
    {"3.5", "", 7511},
    {"3.6", "", 7512},
    {"3.7", "", 7513},
    {"3.8", "", 7514},
    {"3.9", "", 7515},
    {"3.10", "", 7516},
    {"3.11", "", 7517},
    {"3.12", "", 7414},
    {"3.13", "", 7415},
    {"3.14", "", 7416},
    {"3.15", "", 7417},
    {"3.16", "", 7521},
    {"3.17", "", 7522},
    {"3.18", "", 7418},
    {"3.19", "", 7523},
    {"3.20", "", 7524},
    {"3.21", "", 7419},
    {"3.22", "", 7420},
    {"3.23", "", 7525},
    {"3.24", "", 7421},
    {"3.25", "", 7422},
    {"3.26", "", 7528},
    {"3.27", "", 7529},
    {"3.28", "", 7450},
    {"3.29", "", 7550},
    {"", "", -1},
};

// Shares many labels with kINK2S under other codes: 4.3.a is 7652 here and 7651 there. The reverse
// happens too, as 8020 is 4.14 here and 4.17 there. Which one a lookup gives depends on the search
// order of the company form.
const CFieldCodeTableEntry kINK4S[] = {
    {"", "", 0},
    {"4.3.a", "Bokförda kostnader som inte ska dras av: Nedskrivning av finansiella tillgångar", 7652},
    {"4.3.b", "Bokförda kostnader som inte ska dras av: Andra bokförda kostnader", 7653},
    {"4.4.a", "Skogs-/substansminskningsavdrag (specificeras på blankett N8)", 7761},
    {"4.4.b", "Avdragsgilla, andra ej bokförda kostnader: Övriga kostnader", 7764},
    {"4.5.a", "Bokförda intäkter som inte ska tas upp:Ackordsvinster", 7752},
    {"4.5.b", "Bokförda intäkter som inte ska tas upp: Andra bokförda intäkter", 7754},
    {"4.6.a", "Återföringar vid avyttringar av fastighet, tex värdeminskningsavdrag, skogsavdrag och substansminskningsavdrag", 7662},
    {"4.6.b", "Skattepliktig schablonintäkt på investeringsfonder: Övriga intäkter", 7668},
    {"4.6.c", "Skattepliktiga, andra ej bokförda intäkter: Övriga intäkter", 7665},
    {"4.7", "Bokförd intäkt av gjorda uttag", 7766},
    {"4.8.a", "Andel i handelsbolag: Bokförd intäkt", 7741},
    {"4.8.b", "Andel i handelsbolag: Bokförd kostnad", 7641},
    {"4.8.c", "Andel i handelsbolag: Skattemässigt överskott enligt N3B", 7642},
    {"4.8.d", "Andel i handelsbolag: Skattemässigt underskott enligt N3B", 7742},
    {"4.9", "+ Skattemässig justering bokfört resultat avskrivningar/restvärde", 7666},
    {"4.9", "- Skattemässig justering bokfört resultat avskrivningar/restvärde", 7765},
    {"4.10.a", "Avyttring av fastighet/bostadsrätt: Bokförd vinst", 7767},
    {"4.10.b", "Avyttring av fastighet/bostadsrätt: Bokförd förlust", 7669},
    {"4.11.a", "Avyttring av värdepapper: Bokförd vinst", 7768},
    {"4.11.b", "Avyttring av värdepapper: Bokförd förlust", 7643},
    {"4.14", "Årets och tidigare års värdeminskn.avdrag byggnader", 8020},
    {"4.15", "Årets och tidigare års värdeminskn.avdrag markanläggn", 8021},
    {"", "", -1},
};

// Uses the 2.x and 3.x labels of kINK2R with partly different codes: 2.7 is 7236 here and 7230
// there. For 3.2 the plus line, 7411, stands before the minus line, 7510, so the label alone gives
// 7411.
const CFieldCodeTableEntry kINK4R[] = {
    {"", "", 0},
    {"2.1", "", 7201},
    {"2.2", "", 7202},
    {"2.3", "", 7214},
    {"2.4", "", 7215},
    {"2.5", "", 7216},
    {"2.6", "", 7217},
    {"2.7", "", 7236},
    {"2.8", "", 7232},
    {"2.9", "", 7237},
    {"2.10", "", 7247},
    {"2.11", "", 7245},
    {"2.12", "", 7246},
    {"2.13", "", 7253},
    {"2.14", "", 7264},
    {"2.15", "", 7263},
    {"2.16", "", 7272},
    {"2.17", "", 7281},
    {"2.18", "", 7310},
    {"2.19", "", 7311},
    {"2.20", "", 7312},
    {"2.21", "", 7313},
    {"2.22", "", 7314},
    {"2.23", "", 7322},
    {"2.24", "", 7323},
    {"2.25", "", 7331},
    {"2.26", "", 7332},
    {"2.27", "", 7333},
    {"2.28", "", 7353},
    {"2.29", "", 7355},
    {"2.30", "", 7362},
    {"2.31", "", 7363},
    {"2.32", "", 7365},
    {"2.33", "", 7368},
    {"2.34", "", 7371},
    {"2.35", "", 7370},
    {"3.1", "", 7410},
    {"3.2", "Förändring av lager av produkter i arbete, färdiga varor och pågående (+)", 7411},
    {"3.2", "Förändring av lager av produkter i arbete, färdiga varor och pågående (-)", 7510},
    {"3.3", "", 7412},
    {"3.4", "", 7413},
    {"3.5", "", 7511},
    {"3.6", "", 7512},
    {"3.7", "", 7513},
    {"3.8", "", 7514},
    {"3.9", "", 7515},
    {"3.10", "", 7535},
    {"3.11", "Resultat från andelar i koncernföretag: +", 7414},
    {"3.11", "Resultat från andelar i koncernföretag: -", 7518},
    {"3.12", "Resultat från andelar i intresseföretag: +", 7415},
    {"3.12", "Resultat från andelar i intresseföretag: -", 7415},
    {"3.13", "Resultat från övriga finasiella anläggningstillgångar(+)", 7416},
    {"3.13", "Resultat från övriga finasiella anläggningstillgångar(-)", 7520},
    {"3.14", "", 7417},
    {"3.15", "", 7521},
    {"3.16", "Räntekostnader och liknande resultatposter", 7522},
    {"3.16", "Räntekostnader och liknande resultatposter", 7522},
    {"3.17", "Bokslutsdispositioner (t.ex. förändring av överavskrivningar)+", 7427},
    {"3.17", "Bokslutsdispositioner (t.ex. förändring av överavskrivningar)-", 7537},
    {"3.18", "", 7450},
    {"3.19", "", 7550},
    {"", "", -1},
};

// Letters follow the number without a dot, as in 7.3a, while other tables write 4.3.a. The
// comparison does not bridge this: "7.3.a" matches no label and is then read as the number 7. The
// label 7.6 stands twice, and 8690, the plus line, is the one found from the label.
const CFieldCodeTableEntry kINK3S[] = {
    {"", "", 0},
    {"7.3a", "Underskott: Outnyttjat underskott från föregående år", 8787},
    {"7.3b", "Reduktion av underskott mht exempelvis ackord", 8687},
    {"7.4", "Avdragsgilla, ej bokförda kostnader: Övriga kostnader", 8788},
    {"7.5a", "Intäkter som ska tas upp men som inte ingår i det redovisade resultatet: beräknad schablonintäkt på kvarvarande periodiseringsfonder vid beskattningsårets ingång.", 8688},
    {"7.5b", "Skattepliktig schablonintäkt på investeringsfonder", 8693},
    {"7.5c", "Intäkt negativ justerad anskaffningsutgift", 8692},
    {"7.5d", "Skattepliktiga, ej bokförda intäkter: Övriga intäkter", 8689},
    {"7.6", "+ Skattemässig korrigering avyttring av fastighet och bostadsrätt", 8690},
    {"7.6", "- Skattemässig korrigering avyttring av fastighet och bostadsrätt", 8789},
    {"7.7", "Skogs-/substansminskningsavdrag", 8790},
    {"7.8", "Återföringar vid avyttringar av fastighet, t.ex. värdeminskningsavdrag, skogsavdrag", 8691},
    {"7.11", "Ej återförda värdeminskningsavdr.byggnader", 8030},
    {"7.12", "Ej återförda värdeminskningsavdr.markanläggningar", 8031},
    {"7.13", "Vid restvärdeavskrivning: återförda belopp för av- och nedskrivning, försäljn, utrang", 8033},
    {"7.14", "Avdrag för kapitalförvaltningskostnader", 8034},
    {"", "", -1},
};

// The labels 6.11, 6.12 and 6.20 stand twice, plus line first. From the label 6.20 comes 8660,
// although 8761 is also shown as 6.20.
const CFieldCodeTableEntry kINK3R[] = {
    {"", "", 0},
    {"5.1", "", 8720},
    {"5.2", "", 8721},
    {"5.3", "", 8722},
    {"5.4", "", 8723},
    {"5.5", "", 8724},
    {"5.6", "", 8725},
    {"5.7", "", 8726},
    {"5.8", "", 8727},
    {"5.9", "", 8728},
    {"5.10", "", 8729},
    {"5.11", "", 8730},
    {"5.12", "", 8735},
    {"5.13", "", 8736},
    {"5.14", "", 8737},
    {"5.15", "", 8738},
    {"5.16", "", 8739},
    {"5.17", "", 8740},
    {"5.18", "", 8741},
    {"5.19", "", 8742},
    {"5.20", "", 8743},
    {"5.21", "", 8744},
    {"6.1", "", 8650},
    {"6.2", "", 8651},
    {"6.3", "", 8652},
    {"6.4", "", 8653},
    {"6.5", "", 8654},
    {"6.6", "", 8750},
    {"6.7", "", 8751},
    {"6.8", "", 8752},
    {"6.9", "", 8753},
    {"6.10", "", 8754},
    {"6.11", "Resultat från andelar i koncern- och intresseföretag + (enligt redovisningen)", 8655},
    {"6.11", "Resultat från andelar i koncern- och intresseföretag - (enligt redovisningen)", 8755},
    {"6.12", "Resultat vid avyttring av övriga finansiella anläggningstillgångar + (enligt redovisningen)", 8656},
    {"6.12", "Resultat vid avyttring av övriga finansiella anläggningstillgångar - (enligt redovisningen)", 8756},
    {"6.13", "", 8657},
    {"6.14", "", 8757},
    {"6.15", "", 8758},
    {"6.16", "", 8658},
    {"6.17", "", 8759},
    {"6.18", "", 8659},
    {"6.19", "", 8760},
    {"6.20", "Övriga bokslutsdispositioner t.ex. mottagna koncernbidrag + (enligt redovisningen)", 8660},
    {"6.20", "Övriga bokslutsdispositioner t.ex. mottagna koncernbidrag - (enligt redovisningen)", 8761},
    {"6.21", "", 8762},
    {"6.22", "", 8665},
    {"", "", -1},
};
using E = EFieldCodeTable;

// The order in which a company form's lookups search the tables.
struct CSearchOrder
{
    // The size is the number of tables. An order written with fewer entries still compiles, and
    // its last places are filled with the table whose enumerator has the value 0.
    E tables[7];
};

// Each order names all seven tables, so the company form does not decide whether a code is found,
// just which label it gets. It matters where INK2 and INK4 tables share a code: 7416 is 3.14 for
// form 1, which meets INK2R first, and 3.13 for form 3, which meets INK4R first.
const CSearchOrder& CodeOrder(int companyForm)
{
    static const CSearchOrder kForm1{{E::INK2R, E::INK2S, E::INK3R, E::INK3S, E::NE, E::INK4R, E::INK4S}};
    static const CSearchOrder kForm2{{E::INK3R, E::INK3S, E::INK2S, E::INK2R, E::NE, E::INK4R, E::INK4S}};
    static const CSearchOrder kForm4{{E::NE, E::INK2S, E::INK3R, E::INK3S, E::INK2R, E::INK4R, E::INK4S}};
    static const CSearchOrder kOther{{E::INK4R, E::INK4S, E::INK2R, E::INK2S, E::INK3R, E::INK3S, E::NE}};
    switch (companyForm) {
    case 1: return kForm1;
    case 2: return kForm2;
    case 4: return kForm4;
    // Form 3 comes here together with unknown forms, and so searches the INK4 tables first.
    default: return kOther;
    }
}

// The counterpart of CodeOrder for the way from label to code. Again each order holds all seven
// tables, and the tables of the form's own declaration stand first: the label 2.7 gives 7230 for
// form 1 and 7236 for form 3.
const CSearchOrder& LabelOrder(int companyForm)
{
    // Differs from the code order of form 2 in the places of NE and INK2R. NE labels begin with B
    // or R and INK2R labels with a digit, so the two do not compete for a label.
    static const CSearchOrder kForm2{{E::INK3R, E::INK3S, E::INK2S, E::NE, E::INK2R, E::INK4R, E::INK4S}};
    static const CSearchOrder kOther{{E::INK4R, E::INK4S, E::NE, E::INK3R, E::INK3S, E::INK2R, E::INK2S}};
    switch (companyForm) {
    case 1:
    // The references returned are to function-local statics, so they stay valid after the call.
    case 4: return CodeOrder(companyForm);
    case 2: return kForm2;
    default: return kOther;
    }
}

// Asked anew at each call and not kept, so the lookups follow a change of the current company
// form.
int CurrentCompanyForm() { return GetDataHost().GetCompanyFormCode(); }

// Has static storage because SetFieldCodeTexts receives its address, which must stay good after
// the registration has returned.
CFieldCodeTables g_tables;

}  // namespace

const CFieldCodeTableEntry* FieldCodeTable(EFieldCodeTable table)
{
    switch (table) {
    case E::NE: return kNE;
    case E::INK2S: return kINK2S;
    case E::INK2R: return kINK2R;
    case E::INK4S: return kINK4S;
    case E::INK4R: return kINK4R;
    case E::INK3S: return kINK3S;
    case E::INK3R: return kINK3R;
    }
    // Reached just for a value outside the enumeration; callers get a real table with an end mark
    // and need no test for null.
    return kNE;
}

// Gives the label of the first entry with this code, in the order for the company form: 8020
// becomes 4.17 for form 1 and 4.14 for form 3. A code that no table holds comes back as its
// digits, so 9999 becomes "9999", and found tells the two cases apart.
CString LookupSruCodeText(int code, bool& found, int companyForm)
{
    for (E table : CodeOrder(companyForm).tables) {
        // The end mark is tested before the code is compared, so a search for -1 matches nothing
        // and gives "-1" with found false. A table without the mark would be read past its end.
        for (const CFieldCodeTableEntry* e = FieldCodeTable(table); e->code != -1; ++e) {
            if (e->code == code) {
                // Code 0 counts as found too, since each table opens with an entry for it.
                found = true;
                return CString(e->label);
            }
        }
    }
    // Set on this path as well, so the caller need not give found a value beforehand.
    found = false;
    CString text;
    text.Format("%d", code);
    return text;
}

CString LookupSruCodeText(int code, bool& found) { return LookupSruCodeText(code, found, CurrentCompanyForm()); }

// For callers that just show the text: label or digits, without a sign of which it was. A label
// must be read back with the same company form, because 7232 is 2.9 for form 1 but 2.9 means 7237
// for form 3.
CString GetSruCodeText(int code, int companyForm)
{
    bool found = false;
    return LookupSruCodeText(code, found, companyForm);
}

CString GetSruCodeText(int code) { return GetSruCodeText(code, CurrentCompanyForm()); }

// Labels are tried before numbers, so a text that is both gives the label's code: "30" is 6060,
// not 30. A text that matches no label is read as a number: "7410" gives 7410, "4.99" gives 4 and
// a text without leading digits gives 0. A result of 0 therefore does not prove that a code was
// entered.
int SruCodeFromText(const char* text, int companyForm)
{
    // Must come first, as neither the comparison loop nor strtoll has a use for a null pointer.
    if (!text)
        return 0;
    for (E table : LabelOrder(companyForm).tables) {
        for (const CFieldCodeTableEntry* e = FieldCodeTable(table); e->code != -1; ++e) {
            // Case does not matter, so "b10" finds B10 and gives 7300. The whole label has to
            // match, though: "B1" does not stop at B10.
            if (CompareNoCaseSv(e->label, text) == 0)
                return e->code;
        }
    }
    // The leading number of the text, clamped into the code's range.
    long long value = std::strtoll(text, nullptr, 10);
    // strtoll yields a wider number and itself stops at the limits of long long. Without the clamp
    // the cast below could turn a large input into an unrelated small code; with it, "3000000000"
    // becomes 2147483647.
    if (value > 0x7fffffffLL)
        value = 0x7fffffffLL;
    // The lower limit is written as a subtraction to arrive at -2147483648; "-3000000000" ends
    // there.
    if (value < -0x7fffffffLL - 1)
        value = -0x7fffffffLL - 1;
    return static_cast<int>(value);
}

int SruCodeFromText(const char* text) { return SruCodeFromText(text, CurrentCompanyForm()); }

// The leading :: is needed: without it the name would mean this member, which would call itself
// without end.
CString CFieldCodeTables::GetSruCodeText(int code) { return ::GetSruCodeText(code); }

// Copies the table for one field of a company form, in table order. Unlike the lookups it uses
// exactly one table and does not fall back on others: an unknown form or a field other than 1 and
// 2 gives an empty list. The form comes from the caller and can differ from the current one.
std::vector<CFieldCodeEntry> CFieldCodeTables::GetFieldCodeTable(int companyForm, int field)
{
    if (field != 1 && field != 2)
        return {};
    const bool first = field == 1;
    E table;
    // Field 1 selects the R table of the form and field 2 its S table. Form 4 is the exception,
    // with NE for field 1 and INK2S, shared with form 1, for field 2. Each case that goes on sets
    // table, which has no value before the switch.
    switch (companyForm) {
    case 1: table = first ? E::INK2R : E::INK2S; break;
    case 2: table = first ? E::INK3R : E::INK3S; break;
    case 3: table = first ? E::INK4R : E::INK4S; break;
    case 4: table = first ? E::NE : E::INK2S; break;
    default: return {};
    }
    std::vector<CFieldCodeEntry> out;
    // The leading entry with code 0 is copied along, so a valid request gives at least that one.
    // The end mark is left out, as the loop stops at the first negative code.
    for (const CFieldCodeTableEntry* e = FieldCodeTable(table); e->code >= 0; ++e)
        out.push_back(CFieldCodeEntry{e->label, e->text, e->code});
    return out;
}

// Can be called again without harm to the tables, since it passes the same object each time and
// the tables are constant.
void RegisterFieldCodeTexts() { SetFieldCodeTexts(&g_tables); }
