// The conversions of templates of closings saved by older versions: the English texts taken
// from the standard templates, and the combined template tree of the oldest closings turned
// into the two templates of today.

#include "statements/StatementLoad.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "system/SieFile.h"
#include "values/StrUtil.h"

#include <array>
#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr unsigned IDS_OLD_ROW_NOT_PLACED = 30201;
constexpr unsigned IDS_DEBIT = 30202;
constexpr unsigned IDS_CREDIT = 30203;

// Names compared the Swedish way, without regard to case and line breaks.
CString WithoutLineBreaks(const CString& text)
{
    CString out = text;
    out.Remove('\r');
    out.Remove('\n');
    return out;
}

struct SvLess
{
    bool operator()(const CString& a, const CString& b) const { return CompareNoCaseSv(a, b) < 0; }
};
using EnglishTextMap = std::map<CString, CString, SvLess>;

// The English text of every "RUBRIK" and "SUMMA" record of a template file by its name; empty
// for a file that cannot be opened.
EnglishTextMap ReadEnglishTexts(const CString& path)
{
    EnglishTextMap texts;
    CSieFile file(true);
    if (!file.OpenRead(path))
        return texts;
    CString line;
    while (file.ReadLine(line)) {
        const int keyword = CSieFile::KeywordIndex(line, "RUBRIK\tSUMMA");
        if (keyword != 0 && keyword != 1)
            continue;
        const CString name = UnescapeLineBreak(CSieFile::GetField(line, 1));
        if (name.IsEmpty())
            continue;
        texts[WithoutLineBreaks(name)] = UnescapeLineBreak(CSieFile::GetField(line, 2));
    }
    return texts;
}

// Rows renamed since older closings were saved, looked up under their current wording.
struct RenamedRow
{
    const char* oldName;
    const char* currentName;
};
constexpr std::array<RenamedRow, 3> kRenamedRows = {{
    {"Förändringar av lager av produkter i arbete, färdiga varor och pågående arbete för annans räkning",
     "Förändring av lagervaror under tillverkning, färdiga \r\nvaror och pågående arbete för annans räkning"},
    {"Ränteintäkter och liknande resultatposter", "Övriga ränteintäkter och liknande resultatposter"},
    {"Lån till aktieägare eller till aktieägare närstående", "Lån till delägare eller till delägare \r\nnärstående"},
}};

void FillEnglishTexts(CBrRrTreeNodePtrList& list, const EnglishTextMap& texts)
{
    if (texts.empty())
        return;
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind == BRRR_ACCOUNT || row->m_kind == BRRR_END)
            continue;
        CString key = WithoutLineBreaks(row->m_text);
        for (const RenamedRow& renamed : kRenamedRows) {
            if (EqualNoCaseSv(key, renamed.oldName)) {
                key = WithoutLineBreaks(renamed.currentName);
                break;
            }
        }
        auto found = texts.find(key);
        if (found != texts.end())
            row->m_EnglishName = found->second;
    }
}

constexpr int kMaxOldLevel = 99;

void ClampLevels(CBrRrTreeNodePtrList& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_level < -1)
            row->m_level = -1;
        else if (row->m_level > kMaxOldLevel)
            row->m_level = kMaxOldLevel;
    }
}

bool IsLastRowEnd(const CBrRrTreeNodePtrList& list)
{
    return list.GetCount() > 0 && list.RowAt(list.GetCount() - 1)->m_kind == BRRR_END;
}

void EnsureEndRow(CBrRrTreeNodePtrList& list)
{
    if (!IsLastRowEnd(list))
        list.Append(std::make_unique<CBrRrMallNodeInfo>(-1, CString(), BRRR_END, 0));
}

// Every LINJE row at level 1 of the balance sheet goes.
void DeleteTopLines(CBrRrTreeNodePtrList& list)
{
    bool deleted = true;
    while (deleted) {
        deleted = false;
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            if (row->m_kind == BRRR_END)
                break;
            if (row->m_kind == BRRR_LINE && row->m_level == 1) {
                list.RemoveNode(row);
                deleted = true;
                break;
            }
        }
    }
}

// The old tree had one more level above the balance sheet's sections.
void LowerBalanceSheetLevels(CBrRrTreeNodePtrList& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind == BRRR_END)
            continue;
        if (row->m_kind == BRRR_HEADING && row->m_level == 1)
            row->m_kind = BRRR_TOP_HEADING;
        if (row->m_kind == BRRR_SUM && row->m_level <= 1)
            continue;
        --row->m_level;
    }
}

// The old files kept an asset-side code where the intervals are today: "A+" marks the assets.
void TakeAssetSideCodes(CBrRrTreeNodePtrList& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        CString code = row->m_Intervals;
        code.TrimLeft();
        code = code.Left(2);
        code.MakeUpper();
        if (!code.IsEmpty() && (code[0] == 'A' || code[0] == 'C'))
            row->m_AssetSide = code == "A+";
        row->m_Intervals.Empty();
    }
}

void MarkSubHeadings(CBrRrTreeNodePtrList& list)
{
    static const char* const kSubHeadings[] = {"Rörelsens intäkter", "Rörelsens kostnader",
                                               "Resultat från finansiella poster", "Bokslutsdispositioner"};
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        bool sub = false;
        for (const char* name : kSubHeadings)
            sub = sub || EqualNoCaseSv(row->m_text, name);
        row->m_SubHeading = sub;
    }
}

// An old heading and the template it lies in.
struct OldHeading
{
    CBrRrTreeNodePtrList* list = nullptr;
    CBrRrMallNodeInfo* heading = nullptr;
    bool operator==(const OldHeading& other) const { return heading == other.heading; }
};

// The base account of an account row at its condition from the mapping table; 0 after a
// message when the mapping does not give the account's base account back.
int RefreshFromMapping(const CBrRrMallNodeInfo& row, const CBrRrMallNodeInfo* heading, CMallLista& standardList)
{
    CKontoHanterare& chart = GetKontoHanterare();
    const CMappingStore* mapping = GetBokfData().GetMappingTable();
    const int number = row.AccountNumber();
    CKonto* account = number >= 1000 && number <= 9999 ? chart.FindAccount(number) : nullptr;
    int base = 0;
    if (account) {
        base = account->m_BaseAccount;
        if (base == 0 && IsClass9Account(number))
            base = number;
    }
    int debit = -1;
    int credit = -1;
    if (account && base != 0 && mapping)
        mapping->GetMappedBaseAccounts(base, debit, credit);
    const int used = row.m_BalanceCondition == BALANCE_DEBIT_ONLY ? debit : credit;
    if (!account || base == 0 || (debit != base && credit != base) || used <= 0) {
        CString text;
        text.Format(LoadResString(IDS_OLD_ROW_NOT_PLACED), row.m_text.GetString(),
                    heading ? heading->m_text.GetString() : "",
                    LoadResString(row.m_BalanceCondition == BALANCE_DEBIT_ONLY ? IDS_DEBIT : IDS_CREDIT).GetString());
        standardList.m_Messages.push_back(text);
        return 0;
    }
    // The chart keeps 0 for "none"; the mapping answers -1 for an unset value.
    account->m_BaseAccount = debit > 0 ? debit : 0;
    account->m_BaseAccountCredit = credit > 0 ? credit : 0;
    int code1 = 0;
    int code2 = 0;
    if (account->m_BaseAccount == 0 || !mapping->GetBaseAccountSru(account->m_BaseAccount, code1, code2))
        code1 = code2 = 0;
    account->m_FieldCode1 = code1;
    account->m_FieldCode2 = code2;
    code1 = code2 = 0;
    if (account->m_BaseAccountCredit == 0 || !mapping->GetBaseAccountSru(account->m_BaseAccountCredit, code1, code2))
        code1 = code2 = 0;
    account->m_FieldCode1Credit = code1;
    account->m_FieldCode2Credit = code2;
    return used;
}

using StandardRowHeadings = std::vector<std::pair<const CBrRrMallNodeInfo*, std::vector<OldHeading>>>;

// For each standard row (in list order once sorted), the old headings whose accounts it holds.
void CollectOldHeadings(CBrRrTreeNodePtrList& list, CMallLista& standardList,
                        std::map<const CBrRrMallNodeInfo*, std::vector<OldHeading>>& byStandardRow)
{
    CKontoHanterare& chart = GetKontoHanterare();
    CBrRrMallNodeInfo* heading = nullptr;
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->IsHeading()) {
            heading = row;
            continue;
        }
        if (!row->IsAccountRow())
            continue;
        int base = 0;
        if (row->m_BalanceCondition != BALANCE_ALWAYS) {
            base = RefreshFromMapping(*row, heading, standardList);
        } else if (chart.FindAccount(row->AccountNumber())) {
            base = chart.GetMappingCode(row->m_text, 0);
        }
        if (base == 0 || !heading)
            continue;
        const CBrRrMallNodeInfo* standardRow = FindRowByAccount(standardList, base);
        if (!standardRow)
            continue;
        std::vector<OldHeading>& headings = byStandardRow[standardRow];
        const OldHeading entry{&list, heading};
        bool known = false;
        for (const OldHeading& h : headings)
            known = known || h == entry;
        if (!known)
            headings.push_back(entry);
    }
}

void AppendInterval(CString& intervals, const char* more)
{
    if (!more || !*more)
        return;
    if (!intervals.IsEmpty())
        intervals += ",";
    intervals += more;
}

// A heading that shares a standard row with others takes the base accounts of its own accounts.
void TakeOwnBaseAccounts(const OldHeading& old)
{
    CKontoHanterare& chart = GetKontoHanterare();
    CBrRrTreeNodePtrList& list = *old.list;
    CBrRrMallNodeInfo* heading = old.heading;
    const int start = list.IndexOf(heading);
    if (start < 0)
        return;
    for (int i = start + 1; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind == BRRR_END || row->m_level <= heading->m_level)
            break;
        if (!row->IsAccountRow() || row->m_level != heading->m_level + 1)
            continue;
        const int base = chart.GetMappingCode(row->m_text, row->m_BalanceCondition == BALANCE_CREDIT_ONLY ? 2 : 0);
        if (base < 1000 || base > 9999 || IsAccountInIntervals(heading->m_Intervals, base))
            continue;
        CString number;
        number.Format("%d", base);
        AppendInterval(heading->m_Intervals, number);
    }
}

} // namespace

bool FillEnglishTextsFromStandard()
{
    const bool k2 = GetBokfData().m_Framework == FRAMEWORK_K2;
    FillEnglishTexts(GetBalanceSheetTemplate(), ReadEnglishTexts(GetTemplateFilePath(k2 ? "brk2.mal" : "Br.Mal")));
    FillEnglishTexts(GetIncomeStatementTemplate(), ReadEnglishTexts(GetTemplateFilePath(k2 ? "rrk2.mal" : "Rr.Mal")));
    return true;
}

void ConvertOldCombinedTemplate(CBrRrTreeNodePtrList& balanceSheet, CBrRrTreeNodePtrList& incomeStatement,
                                CMallLista& standardList)
{
    // The old file's levels are taken as they were stored; a damaged one is held within the
    // depths a tree can have, so that lowering and placing below it stay in range.
    ClampLevels(balanceSheet);
    ClampLevels(incomeStatement);
    // 1-5: the income statement split off, the balance sheet's structure of today.
    SplitIncomeStatementSection(balanceSheet, incomeStatement);
    DeleteTopLines(balanceSheet);
    EnsureEndRow(balanceSheet);
    EnsureEndRow(incomeStatement);
    if (balanceSheet.GetCount() > 0 && balanceSheet.RowAt(0)->m_kind == BRRR_TOP_HEADING)
        balanceSheet.RemoveNode(balanceSheet.RowAt(0));
    LowerBalanceSheetLevels(balanceSheet);

    // 6: asset-side codes; the old intervals are no account intervals.
    TakeAssetSideCodes(balanceSheet);
    TakeAssetSideCodes(incomeStatement);

    // 7: the standard templates of the report form, one after the other. Their rounding rows
    // are not the closing's: the registry the closing was read with stays.
    std::array<int, 6> registry{};
    for (int slot = 0; slot < 6; ++slot)
        registry[static_cast<size_t>(slot)] = GetRoundingRowId(static_cast<RoundingRowSlot>(slot));
    const bool annualReport = GetBokfData().GetReportForm() == REPORTFORM_ARL;
    standardList.DeleteAll();
    standardList.ReadTemplateFile(GetTemplateFilePath(annualReport ? "Br.Mal" : "Brg.mal"), true, false);
    standardList.ReadTemplateFile(GetTemplateFilePath(annualReport ? "Rr.Mal" : "Rrg.mal"), false, false);
    for (int slot = 0; slot < 6; ++slot)
        SetRoundingRowId(static_cast<RoundingRowSlot>(slot), registry[static_cast<size_t>(slot)]);

    // 8: the sub-headings of the old layout.
    MarkSubHeadings(balanceSheet);
    MarkSubHeadings(incomeStatement);

    // 9: which standard rows hold the accounts of each old heading.
    std::map<const CBrRrMallNodeInfo*, std::vector<OldHeading>> byStandardRow;
    CollectOldHeadings(balanceSheet, standardList, byStandardRow);
    CollectOldHeadings(incomeStatement, standardList, byStandardRow);

    // 10: intervals for the old headings, the standard rows in list order.
    for (int i = 0; i < standardList.GetCount(); ++i) {
        const CBrRrMallNodeInfo* standardRow = standardList.RowAt(i);
        auto found = byStandardRow.find(standardRow);
        if (found == byStandardRow.end())
            continue;
        const std::vector<OldHeading>& headings = found->second;
        if (headings.size() == 1) {
            AppendInterval(headings.front().heading->m_Intervals, standardRow->m_Intervals);
            continue;
        }
        for (const OldHeading& old : headings)
            TakeOwnBaseAccounts(old);
    }

    // 11.
    LinkAccountsToTemplateRows(balanceSheet, true);
    LinkAccountsToTemplateRows(incomeStatement, false);
}
