#include "statements/StatementLoad.h"

#include "data/BasEquity.h"
#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/WronglyLinkedAccounts.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/FileSystem.h"
#include "statements/StatementContext.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <unordered_set>

namespace {

constexpr unsigned IDS_DUPLICATE_ROW_IDS = 30200;

// Closings written before these format versions lack the page break after the assets.
constexpr int kFormatWithPageBreak = 39;
constexpr int kFormatWithPageBreakAfterAssets = 45;

bool IsClosingTemplate(const CBrRrTreeNodePtrList& list)
{
    return &list == &GetBalanceSheetTemplate() || &list == &GetIncomeStatementTemplate();
}

int AccountOfText(const char* text)
{
    const CString digits = LeadingDigits(text);
    return digits.IsEmpty() ? 0 : std::atoi(digits);
}

// A SIDBRYT row below the first top-level heading, by the last-child rule.
void InsertPageBreak(CBrRrTreeNodePtrList& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind == BRRR_END)
            return;
        if (row->m_level != 0)
            continue;
        auto pageBreak = std::make_unique<CBrRrMallNodeInfo>(1, CString(), BRRR_PAGEBREAK, list.NextRowId());
        pageBreak->m_BalanceCondition = BALANCE_ALWAYS;
        pageBreak->m_expanded = 1;
        list.InsertAfterContent(std::move(pageBreak), row);
        return;
    }
}

// The page break just before "SUMMA TILLGÅNGAR" goes behind it, unless the sum ends the
// template or has rows below it.
void MovePageBreakBehindAssetsTotal(CBrRrTreeNodePtrList& list)
{
    int sumIndex = -1;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->m_kind == BRRR_SUM && row->m_level == 1 && EqualNoCaseSv(row->m_text, "SUMMA TILLGÅNGAR")) {
            sumIndex = i;
            break;
        }
    }
    if (sumIndex < 1 || sumIndex + 1 >= list.GetCount())
        return;
    const CBrRrMallNodeInfo* sum = list.RowAt(sumIndex);
    const CBrRrMallNodeInfo* next = list.RowAt(sumIndex + 1);
    if (next->m_kind == BRRR_END || next->m_level > sum->m_level)
        return;
    const CBrRrMallNodeInfo* before = list.RowAt(sumIndex - 1);
    if (before->m_kind != BRRR_PAGEBREAK || before->m_level != 1)
        return;
    std::unique_ptr<CNodeInfo> taken;
    if (list.RemoveNode(before, false, &taken) == 1 && taken)
        list.InsertAfter(std::move(taken), sum);
}

// The account row placed after the heading's content; with `after` (the last row placed under
// the heading, nothing having changed the list since) right after that row, which is the same
// place found without walking the heading's subtree again.
CBrRrMallNodeInfo* PlaceAccountWithId(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row, int account, int condition,
                                      uint32_t rowId, const CBrRrMallNodeInfo* after = nullptr);

bool DuplicateIdCheckWanted()
{
    CAppSupport* app = GetAppSupport();
    return app && app->GetProfileInt(app->profileSection, "CheckDuplicateIDs", 0) == 1;
}

} // namespace

CMallLista::CMallLista() = default;

CMallLista::~CMallLista()
{
    m_Messages.clear();
}

int LoadBrRrTemplates(bool fromStandard, bool loadBalanceSheet, bool loadIncomeStatement, const char* fileName)
{
    CWaitCursor wait;
    CBrRrTreeNodePtrList& balanceSheet = GetBalanceSheetTemplate();
    CBrRrTreeNodePtrList& incomeStatement = GetIncomeStatementTemplate();
    if (loadBalanceSheet)
        balanceSheet.DeleteAll();
    if (loadIncomeStatement)
        incomeStatement.DeleteAll();

    CBokfData& data = GetBokfData();
    const bool named = !fromStandard && fileName && *fileName;
    CString brPath;
    CString rrPath;
    if (fromStandard) {
        const char* br = "Br.Mal";
        const char* rr = "Rr.Mal";
        if (data.GetReportForm() != REPORTFORM_ARL) {
            // A partnership's balance sheet shows each partner's equity on its own.
            br = GetDataHost().GetCompanyFormCode() == bas::kFormPartnership ? "Brhb.mal" : "Brg.mal";
            rr = "Rrg.mal";
        } else if (data.m_Framework == FRAMEWORK_K2) {
            br = "brk2.mal";
            rr = "rrk2.mal";
        }
        brPath = GetTemplateFilePath(br);
        rrPath = GetTemplateFilePath(rr);
    } else if (named) {
        brPath = fileName;
        rrPath = fileName;
    } else {
        brPath = data.BuildBinFolderPath("Br.bin");
        rrPath = data.BuildBinFolderPath("Rr.bin");
    }

    // A file that is missing or cannot be read leaves its template empty.
    if (loadBalanceSheet)
        balanceSheet.ReadTemplateFile(brPath, true, named);
    if (loadIncomeStatement)
        incomeStatement.ReadTemplateFile(rrPath, false, named);

    if (DuplicateIdCheckWanted()) {
        if (loadBalanceSheet)
            CheckDuplicateRowIds(balanceSheet, brPath);
        if (loadIncomeStatement)
            CheckDuplicateRowIds(incomeStatement, rrPath);
    }

    // Only the closing's own files of a closing being read are converted; the level is -1
    // outside the closing reader, so an import never is.
    const int level = GetCurrentReadLevel();
    if (!fromStandard && level != -1 && loadBalanceSheet) {
        if (level < kFormatWithPageBreak)
            InsertPageBreak(balanceSheet);
        if (level < kFormatWithPageBreakAfterAssets)
            MovePageBreakBehindAssetsTotal(balanceSheet);
    }

    if (loadBalanceSheet)
        LinkAccountsToTemplateRows(balanceSheet, true);
    if (loadIncomeStatement)
        LinkAccountsToTemplateRows(incomeStatement, false);

    if (!data.IsLocked(false))
        data.SetModified(true);
    return 1;
}

bool IsWholeTemplateFile(const char* path, bool& missing)
{
    // A template is a few hundred rows of short records; anything this big is not one.
    constexpr uint64_t kMaxTemplateBytes = 64ull << 20;
    std::string bytes;
    missing = false;
    if (!path || !ReadWholeFile(path, bytes, kMaxTemplateBytes)) {
        missing = GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
        return false;
    }
    if (bytes.empty() || bytes.back() != '\n' || bytes.find('\0') != std::string::npos)
        return false;
    size_t end = bytes.size();
    while (end > 0 && (bytes[end - 1] == '\n' || bytes[end - 1] == '\r' || bytes[end - 1] == ' '))
        --end;
    const size_t start = bytes.rfind('\n', end == 0 ? 0 : end - 1);
    std::string last = bytes.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t'))
        last.erase(0, 1);
    return EqualNoCaseSv(last.c_str(), "#FILSLUT");
}

void LinkAccountsToTemplateRows(CBrRrTreeNodePtrList& list)
{
    LinkAccountsToTemplateRows(list, &list != &GetIncomeStatementTemplate());
}

void LinkAccountsToTemplateRows(CBrRrTreeNodePtrList& list, bool isBalanceSheet)
{
    CKontoHanterare& chart = GetKontoHanterare();
    // While any account is mapped to the other statement's base accounts, both templates look
    // at every base account, so that such an account still shows somewhere.
    int low = isBalanceSheet ? 1000 : 3000;
    int high = isBalanceSheet ? 2999 : 8999;
    if (CountWronglyLinkedAccounts(chart) > 0) {
        low = 1000;
        high = 8999;
    }
    auto inRange = [low, high](int base) { return base >= low && base <= high; };

    list.DeleteAccountRows();
    // Each placed row takes the next id; counted here instead of searching both templates for
    // the highest id at every account, which gives the same ids.
    uint32_t nextId = list.NextRowId();
    // An account row is never a trailing row (a sum, a line, a blank, a page break): the next
    // account of the same heading goes right after the one placed last under it.
    const CBrRrMallNodeInfo* lastHeading = nullptr;
    const CBrRrMallNodeInfo* lastPlaced = nullptr;
    auto place = [&](CBrRrMallNodeInfo* row, int number, int condition) {
        CBrRrMallNodeInfo* placed =
            PlaceAccountWithId(list, row, number, condition, nextId, row == lastHeading ? lastPlaced : nullptr);
        if (placed)
            ++nextId;
        lastHeading = placed ? row : nullptr;
        lastPlaced = placed;
    };
    // Placing account rows never changes which heading holds a base account: the headings'
    // intervals are read once, and the first heading in list order that holds the base account
    // takes it, as FindRowByAccount finds it.
    struct HeadingRanges
    {
        CBrRrMallNodeInfo* row;
        std::vector<std::pair<int, int>> ranges;
    };
    std::vector<HeadingRanges> headings;
    for (int i = 0; i < list.GetCount(); ++i) {
        CBrRrMallNodeInfo* row = list.RowAt(i);
        if (row->IsHeading() && !row->m_Intervals.IsEmpty())
            headings.push_back({row, ParseIntervalRanges(row->m_Intervals)});
    }
    auto findRow = [&headings](int base) -> CBrRrMallNodeInfo* {
        for (const HeadingRanges& heading : headings)
            for (const auto& [low, high] : heading.ranges)
                if (low <= base && base <= high)
                    return heading.row;
        return nullptr;
    };
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            continue;
        const int number = account->m_Number;
        const int base = account->m_BaseAccount;
        const int credit = account->m_BaseAccountCredit;
        if (credit == 0) {
            if (inRange(base))
                if (CBrRrMallNodeInfo* row = findRow(base))
                    place(row, number, BALANCE_ALWAYS);
            continue;
        }
        if (inRange(base))
            if (CBrRrMallNodeInfo* row = findRow(base))
                place(row, number, BALANCE_DEBIT_ONLY);
        if (inRange(credit))
            if (CBrRrMallNodeInfo* row = findRow(credit))
                place(row, number, BALANCE_CREDIT_ONLY);
    }
    if (IsClosingTemplate(list))
        GetStatementHost().OnTemplateRelinked(&list == &GetIncomeStatementTemplate() ? STATEMENT_INCOME_STATEMENT
                                                                                     : STATEMENT_BALANCE_SHEET);
}

CBrRrMallNodeInfo* PlaceAccountOnRow(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row, int account, int condition)
{
    return PlaceAccountWithId(list, row, account, condition, list.NextRowId());
}

namespace {

CBrRrMallNodeInfo* PlaceAccountWithId(CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row, int account, int condition,
                                      uint32_t rowId, const CBrRrMallNodeInfo* after)
{
    // A damaged file's heading at the deepest level has no level below it.
    if (!row || row->m_level == std::numeric_limits<int>::max())
        return nullptr;
    CString name;
    name.Format("%d", account);
    const CString accountName = GetKontoHanterare().GetAccountName(account);
    if (!accountName.IsEmpty())
        name += " " + accountName;
    auto node = std::make_unique<CBrRrMallNodeInfo>(row->m_level + 1, name, BRRR_ACCOUNT, rowId);
    node->m_BalanceCondition = condition;
    node->m_expanded = 1;
    CBrRrMallNodeInfo* placed = node.get();
    if (!(after ? list.InsertAfter(std::move(node), after) : list.InsertAfterContent(std::move(node), row)))
        return nullptr;
    return placed;
}

} // namespace

void CheckDuplicateRowIds(const CBrRrTreeNodePtrList& list, const char* fileName)
{
    std::unordered_set<uint32_t> seen;
    CString duplicates;
    for (int i = 0; i < list.GetCount(); ++i) {
        const uint32_t id = list.RowAt(i)->RowId();
        if (id == 0)
            continue;
        if (seen.insert(id).second)
            continue;
        if (!duplicates.IsEmpty())
            duplicates += ", ";
        duplicates.AppendFormat("%u", id);
    }
    if (duplicates.IsEmpty())
        return;
    CString text;
    text.Format(LoadResString(IDS_DUPLICATE_ROW_IDS), fileName ? fileName : "", duplicates.GetString());
    InfoBox(text);
}

void MoveInStatementMark(const char* oldText, const char* newText)
{
    const CString before = oldText ? oldText : "";
    const CString after = newText ? newText : "";
    if (before == after)
        return;
    CKontoHanterare& chart = GetKontoHanterare();
    if (!before.IsEmpty())
        if (const int number = AccountOfText(before))
            if (CKonto* account = chart.FindAccount(number))
                account->m_InStatement = false;
    if (!after.IsEmpty())
        if (const int number = AccountOfText(after))
            if (CKonto* account = chart.FindAccount(number))
                account->m_InStatement = true;
}

bool SaveClosingTemplates()
{
    CBokfData& data = GetBokfData();
    if (data.IsWriteProtected())
        return false;
    // A template without rows is not written and is no failure of the save.
    const CBrRrTreeNodePtrList& balanceSheet = GetBalanceSheetTemplate();
    if (balanceSheet.HasRows() && !balanceSheet.WriteTemplateFile(data.BuildBinFolderPath("Br.bin")))
        return false;
    const CBrRrTreeNodePtrList& incomeStatement = GetIncomeStatementTemplate();
    if (incomeStatement.HasRows() && !incomeStatement.WriteTemplateFile(data.BuildBinFolderPath("Rr.bin")))
        return false;
    return true;
}

void OnChartChanged()
{
    LinkAccountsToTemplateRows(GetBalanceSheetTemplate(), true);
    LinkAccountsToTemplateRows(GetIncomeStatementTemplate(), false);
}
