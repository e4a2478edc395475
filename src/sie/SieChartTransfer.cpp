// The transfer of an importer's accounts into the open closing's chart: the base chart as a
// source, the base-account proposals of the mapping store, the transfer itself (also the copy of
// a chart from an earlier closing) and the chart and period texts of the data component.

#include "sie/ImportSieKonto.h"

#include "data/BokfData.h"
#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/OpenClosing.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoSkapaDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

constexpr unsigned IDS_WARNING_HEAD = 28200;
constexpr unsigned IDS_NOT_IMPORTED = 28201;
constexpr unsigned IDS_TWICE = 28202;
constexpr unsigned IDS_NO_NAME = 28203;
constexpr unsigned IDS_LIST_END = 28204;
constexpr unsigned IDS_OK = 28205;
constexpr unsigned IDS_CHART_TYPE_MISMATCH = 28206;
constexpr unsigned IDS_NEW_ACCOUNTS_QUESTION = 28207;
// TransferToChart compares the answer to this question with 2, and the answer to the cancel
// question with 1 and 3, so the button texts and those numbers have to stay in step.
constexpr unsigned IDS_NEW_ACCOUNTS_BUTTONS = 28208;
constexpr unsigned IDS_CANNOT_SAVE_ACCOUNT = 28209;
constexpr unsigned IDS_CANCEL_QUESTION = 28210;
constexpr unsigned IDS_CANCEL_BUTTONS = 28211;
constexpr unsigned IDS_RESTORING = 28212;
constexpr unsigned IDS_IMPORTING_ACCOUNT = 28213;
constexpr unsigned IDS_UNMAPPED_REMINDER = 28214;

// The closing's mapping store; the host is asked to make one when there is none. Null when the
// program has no mapping layer to make it.
CMappingStore* EnsureMappingStore()
{
    CBokfData& data = GetBokfData();
    if (!data.GetMappingTable())
        GetOpenClosingHost().CreateMappingTable();
    return data.GetMappingTable();
}

// Zero and negative numbers become an empty text, so a missing field code leaves its dialog field
// blank instead of showing 0.
CString NumberText(int value)
{
    return value > 0 ? StrFormat("%d", value) : CString();
}

// The C run time's decimal conversion, kept inside the int range.
int DecimalNumber(std::string_view field)
{
    // A view into a larger text has no terminator of its own, and strtol would read on past the
    // field; the copy ends it. Conversion stops at the first character that is no digit, and a
    // field without a number gives 0.
    const std::string text(field);
    errno = 0;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value > INT_MAX)
        value = INT_MAX;
    if (value < INT_MIN)
        value = INT_MIN;
    return static_cast<int>(value);
}

CNum2 Amount(std::string_view field)
{
    CNum2 amount;
    amount.ParseText(std::string(field).c_str(), '.', NUMCHAR_NONE);
    return amount;
}

// The records of a data component's text: separated by a single CR, ended by the first empty
// record or the end of the text; the fields of a record separated by tabs.
std::vector<std::vector<std::string_view>> SplitRecords(const char* text)
{
    // The views point into the caller's text, which must outlive the result. A text of "1510",
    // tab, "A", CR, "1930", CR, CR, "2440" gives two records, {1510, A} and {1930}; the empty
    // record between the last two CRs ends the reading before 2440.
    std::vector<std::vector<std::string_view>> records;
    if (!text)
        return records;
    std::string_view rest(text);
    while (!rest.empty()) {
        const size_t end = rest.find('\r');
        const std::string_view record = rest.substr(0, end);
        if (record.empty())
            break;
        std::vector<std::string_view>& fields = records.emplace_back();
        size_t start = 0;
        for (;;) {
            const size_t tab = record.find('\t', start);
            // Without a further tab the rest of the record is the last field. A record that ends
            // in a tab therefore gets one more, empty, field.
            fields.push_back(record.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return records;
}

// Records may be shorter than the columns asked for: a missing field reads as empty text, which
// DecimalNumber turns into 0.
std::string_view Field(const std::vector<std::string_view>& fields, size_t index)
{
    return index < fields.size() ? fields[index] : std::string_view();
}

// Number 0 stands for no base account and is not looked up; without a mapping store the answer is
// false.
bool IsBaseChartAccount(const CMappingStore* mapping, int number)
{
    CBaseChartEntry entry;
    return mapping && number != 0 && mapping->FindBaseAccount(number, entry);
}

// The progress window of one transfer: opened on first use, closed on every way out.
class CTransferProgress
{
public:
    ~CTransferProgress() { Close(); }
    void Show(const CString& text)
    {
        if (!m_dialog) {
            m_dialog = std::make_unique<CAbortDlg>();
            m_dialog->Start(kAbortDialogTemplate);
            // Neither the import nor the restore may stop half-way.
            m_dialog->HideCancel();
        }
        m_dialog->SetStatusText(kAbortStatusId, text);
        PumpAbortMessages();
    }
    void Close()
    {
        // May be called repeatedly: the reset leaves no dialog, so the destructor finds nothing to
        // do after an explicit close, and a later Show opens a new window.
        if (m_dialog)
            m_dialog->Finish();
        m_dialog.reset();
    }

private:
    std::unique_ptr<CAbortDlg> m_dialog;
};

}  // namespace

// Merges the mapping store's base chart into the accounts already held, and answers true also when
// there is no store or some lines were refused. Problems are collected in three local lists and
// told in one warning at the end.
bool CImportSIEKonto::LoadBaseChart()
{
    CString notImported, twice, noName;
    if (const CMappingStore* mapping = EnsureMappingStore()) {
        for (const CString& line : mapping->GetBaseChartLines()) {
            const std::string_view text(line.GetString(), static_cast<size_t>(line.GetLength()));
            // The first blank separates number from name, so "1510 Trade debtors" gives 1510 and
            // "Trade debtors". A line without a blank is all number and gets an empty name.
            const size_t blank = text.find(' ');
            const int number = DecimalNumber(text.substr(0, blank));
            CString name = blank == std::string_view::npos ? CString() : CString(std::string(text.substr(blank + 1)).c_str());
            name.TrimRight();
            if (CImpKonto* present = FindAccount(number)) {
                // An account already held without a name takes the base chart's name. One that has
                // a name keeps it, and its number is reported as occurring twice.
                if (present->m_Name.IsEmpty())
                    present->m_Name = name;
                else
                    AddAccountToList(twice, number);
                continue;
            }
            auto account = std::make_unique<CImpKonto>();
            account->m_Number = number;
            account->m_Name = name;
            // The sign is tested first, so for a negative number the account is not released and
            // the unique_ptr deletes it. InsertAccount owns whatever it is given and deletes what
            // it refuses; duplicates are handled above, which leaves numbers above 999999.
            if (number < 0 || !InsertAccount(account.release()))
                AddAccountToList(notImported, number);
        }
    }
    // Runs after the merge, so an account that has just received its name is not reported.
    // Accounts held before the call are checked too.
    for (int i = 0; i < GetAccountCount(); ++i)
        if (GetAccount(i)->m_Name.IsEmpty())
            AddAccountToList(noName, GetAccount(i)->m_Number);
    if (!notImported.IsEmpty() || !twice.IsEmpty() || !noName.IsEmpty()) {
        CString text = LoadResString(IDS_WARNING_HEAD);
        const std::pair<unsigned, const CString*> lists[] = {
            {IDS_NOT_IMPORTED, &notImported}, {IDS_TWICE, &twice}, {IDS_NO_NAME, &noName}};
        for (const auto& [heading, list] : lists)
            if (!list->IsEmpty())
                text += LoadResString(heading) + AccountListText(*list) + LoadResString(IDS_LIST_END);
        PMessageBoxWarning(text, LoadResString(IDS_OK));
    }
    return true;
}

// With all false only accounts without a base account are treated, and only their empty field
// codes are filled. With all true existing values are replaced, and the base account becomes 0
// where the store has no proposal. The two vectors run in parallel: numbers[i] is the lookup
// number of treated[i].
bool CImportSIEKonto::ProposeBaseAccounts(bool all)
{
    std::vector<CImpKonto*> treated;
    std::vector<int> numbers;
    for (int i = 0; i < GetAccountCount(); ++i) {
        CImpKonto* account = GetAccount(i);
        if (!all && account->m_BaseAccount != 0)
            continue;
        treated.push_back(account);
        numbers.push_back(BaseAccountNumber(account->m_Number));
    }
    if (treated.empty())
        return true;
    CMappingStore* mapping = EnsureMappingStore();
    if (mapping)
        mapping->LoadKopplaKonto(numbers);
    // With all false a field code of 7 stays 7 whatever the store proposes, while a code of 0
    // takes the proposed value.
    auto fill = [all](int& field, int value) {
        if (all || field == 0)
            field = value;
    };
    for (size_t i = 0; i < treated.size(); ++i) {
        CImpKonto& account = *treated[i];
        int proposal = -1, code1 = 0, code2 = 0;
        if (mapping)
            mapping->FindMapping(numbers[i], proposal, code1, code2);
        // Without a mapping store the proposal is still -1, so this test also keeps the code below
        // from using a null store.
        if (proposal <= 0) {
            if (all)
                account.m_BaseAccount = 0;
            continue;
        }
        int debitBase = 0, creditBase = 0;
        // A proposal can stand for a pair of base accounts, one for each side. Only when both are
        // positive is the pair used, each side with its own codes; otherwise the proposal itself
        // is the base account and takes the codes that FindMapping gave.
        if (mapping->GetMappedBaseAccounts(proposal, debitBase, creditBase) && debitBase > 0 && creditBase > 0) {
            account.m_BaseAccount = debitBase;
            account.m_BaseAccountCredit = creditBase;
            int sru1 = 0, sru2 = 0;
            mapping->GetBaseAccountSru(debitBase, sru1, sru2);
            fill(account.m_FieldCode1, sru1);
            fill(account.m_FieldCode2, sru2);
            // Cleared so that the debit side's codes cannot be carried over to the credit side if
            // the next lookup leaves them unset.
            sru1 = sru2 = 0;
            mapping->GetBaseAccountSru(creditBase, sru1, sru2);
            fill(account.m_FieldCode1Credit, sru1);
            fill(account.m_FieldCode2Credit, sru2);
        } else {
            account.m_BaseAccount = proposal;
            fill(account.m_FieldCode1, code1);
            fill(account.m_FieldCode2, code2);
        }
    }
    return true;
}

// Outside copy mode every listed account overwrites or creates its chart account. In copy mode an
// existing account only gets its book balance, and a missing one goes through the create dialog
// until the user approves all. False means differing chart types, a cancelled transfer or an
// account the chart could not take.
bool CImportSIEKonto::TransferToChart(bool copyMode, int sourceChartType)
{
    CBokfData& data = GetBokfData();
    CKontoHanterare& chart = GetKontoHanterare();
    if (copyMode && sourceChartType != data.m_ChartType) {
        PMessageBoxWarning(LoadResString(IDS_CHART_TYPE_MISMATCH), LoadResString(IDS_OK));
        return false;
    }

    // Taken before the first change, because the user can cancel after several accounts have been
    // created or given new balances; the cancel branch puts this copy back.
    CKontoArray saved;
    chart.CopyAccountsTo(saved);
    CMappingStore* mapping = EnsureMappingStore();
    if (mapping) {
        std::vector<int> numbers;
        numbers.reserve(static_cast<size_t>(GetAccountCount()));
        for (int i = 0; i < GetAccountCount(); ++i)
            numbers.push_back(GetAccount(i)->m_Number);
        mapping->LoadKopplaKonto(numbers);
    }

    CTransferProgress progress;
    bool acceptAll = false;
    bool asked = false;
    bool created = false;

    // Everything of the listed account; false when the chart could not take it.
    auto transferWhole = [&](const CImpKonto& listed) {
        if (copyMode)
            progress.Show(StrFormat(LoadResString(IDS_IMPORTING_ACCOUNT), listed.m_Number, listed.m_Name));
        // Has to be asked before GetOrCreateAccount, after which the account exists in either case
        // and a new one could not be told from an old one.
        const bool existed = chart.AccountExists(listed.m_Number);
        CKonto* account = chart.GetOrCreateAccount(listed.m_Number);
        if (!account)
            return false;
        created = created || !existed;
        // The previous-year balance is carried over only outside copy mode; the clearing after the
        // loop follows the same split.
        FillChartAccount(*account, listed, !copyMode);
        return true;
    };

    for (int i = 0; i < GetAccountCount(); ++i) {
        const CImpKonto& listed = *GetAccount(i);
        if (copyMode) {
            if (CKonto* present = chart.FindAccount(listed.m_Number)) {
                present->m_BookBalance = GetCountingBalance(listed);
                continue;
            }
            // Asked at most once in a transfer, and only when the first missing account turns up.
            // Any answer but 2 leads to the create dialog for each missing account.
            if (!acceptAll && !asked) {
                asked = true;
                acceptAll = PMessageBoxQuestion(LoadResString(IDS_NEW_ACCOUNTS_QUESTION),
                                                LoadResString(IDS_NEW_ACCOUNTS_BUTTONS), 1, -1) == 2;
            }
            if (!acceptAll) {
                CAccountDialogPreset preset;
                preset.number = StrFormat("%d", listed.m_Number);
                preset.name = listed.m_Name;
                preset.offerApproveAll = true;
                int proposal = -1, code1 = 0, code2 = 0;
                if (mapping)
                    mapping->FindMapping(listed.m_Number, proposal, code1, code2);
                if (proposal > 0) {
                    preset.baseAccount = NumberText(proposal);
                    preset.fieldCode1 = NumberText(code1);
                    preset.fieldCode2 = NumberText(code2);
                }
                // Done with this account: created through the dialog, or left out.
                bool done = false;
                // OK and leaving the account out both end the work on this account. Approve all
                // leaves done false, so this same account falls through to transferWhole and later
                // ones skip the dialog. After a cancel, any choice other than 1 or 3 opens the
                // dialog again with the same presets.
                for (;;) {
                    const int answer = CreateAccountWithPresets(preset);
                    if (answer == IDOK) {
                        // Looked up under the listed number, since the dialog's OK alone does not
                        // show that the chart now holds that account. If it does not, the user is
                        // warned and the transfer goes on with the next one.
                        if (CKonto* made = chart.FindAccount(listed.m_Number)) {
                            made->m_BookBalance = GetCountingBalance(listed);
                        } else {
                            PMessageBoxWarning(LoadResString(IDS_CANNOT_SAVE_ACCOUNT) + listed.m_Name,
                                               LoadResString(IDS_OK));
                        }
                        done = true;
                        break;
                    }
                    if (answer == IDC_SKAPA_APPROVE_ALL) {
                        acceptAll = true;
                        break;
                    }
                    const int choice = PMessageBoxQuestion(LoadResString(IDS_CANCEL_QUESTION),
                                                           LoadResString(IDS_CANCEL_BUTTONS), 2, 1);
                    if (choice == 1) {
                        progress.Show(LoadResString(IDS_RESTORING));
                        chart.RestoreAccounts(saved);
                        progress.Close();
                        return false;
                    }
                    if (choice == 3) {
                        done = true;
                        break;
                    }
                }
                if (done)
                    continue;
            }
        }
        // Reached by every listed account outside copy mode, and in copy mode only by missing
        // accounts once all are approved.
        if (!transferWhole(listed))
            return false;
    }

    chart.RepairLongAccountNames(mapping, data.m_ChartType);
    if (copyMode && acceptAll) {
        progress.Close();
        PMessageBoxWarning(LoadResString(IDS_UNMAPPED_REMINDER), LoadResString(IDS_OK));
    }

    // Chart accounts that the import does not list stay in the chart but lose their book balance
    // and budget, so no old amounts mix with the new ones. Their previous-year balance is kept in
    // copy mode, which transfers none.
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        CKonto& account = *chart.GetAccountAt(i);
        if (FindAccount(account.m_Number))
            continue;
        account.m_BookBalance.SetEmpty();
        account.m_Budget.SetEmpty();
        if (!copyMode)
            account.m_PrevYearBalance.SetEmpty();
    }
    for (int i = 0; i < chart.GetAccountCount(); ++i) {
        CNum2& previous = chart.GetAccountAt(i)->m_PrevYearBalance;
        // A previous-year balance of zero is stored as empty, for listed and unlisted accounts
        // alike. An amount in error is left as it is, so the error is not lost.
        if (!previous.IsError() && previous.GetScaled() == 0)
            previous.SetEmpty();
    }
    // Accounts made here were appended; the chart keeps its order.
    if (created)
        chart.SortAccounts();
    chart.InvalidateTotals();
    return true;
}

// Replaces all accounts held. baseAccountsKnown is in-out: true on entry skips the check and the
// mapping store altogether; false turns true at the first debit or credit base account found in
// the base chart, and stays false if none is.
void CImportSIEKonto::ReadChartText(const char* text, bool& baseAccountsKnown)
{
    RemoveAllAccounts();
    const auto records = SplitRecords(text);
    const CMappingStore* mapping = baseAccountsKnown ? nullptr : EnsureMappingStore();
    for (size_t r = 0; r < records.size(); ++r) {
        const auto& fields = records[r];
        const std::vector<std::string_view>* continuation = nullptr;
        // A D in the tenth field, in either case, says that the next record holds this account's
        // credit side. The increment consumes that record: with the mark in record 0, record 1 is
        // the continuation and the loop goes on at record 2. A mark in the last record has nothing
        // to continue with and is ignored.
        if (CString(std::string(Field(fields, 9)).c_str()).CompareNoCase("D") == 0 && r + 1 < records.size())
            continuation = &records[++r];
        const int number = DecimalNumber(Field(fields, 0));
        // The first record of a number wins. The continuation was consumed above, so a repeated
        // account's credit record is dropped with it and not mistaken for an account.
        if (FindAccount(number))
            continue;
        auto account = std::make_unique<CImpKonto>();
        account->m_Number = number;
        account->m_Name = CString(std::string(Field(fields, 1)).c_str());
        account->m_BaseAccount = DecimalNumber(Field(fields, 2));
        account->m_FieldCode1 = DecimalNumber(Field(fields, 3));
        account->m_FieldCode2 = DecimalNumber(Field(fields, 4));
        account->m_ClosingBalance = Amount(Field(fields, 5));
        account->m_PrevYearBalance = Amount(Field(fields, 6));
        account->m_PeriodBalance = Amount(Field(fields, 7));
        account->m_PrevPeriodBalance = Amount(Field(fields, 8));
        if (continuation) {
            // The continuation uses the same columns as the main record; only its base account and
            // two field codes are read.
            account->m_BaseAccountCredit = DecimalNumber(Field(*continuation, 2));
            account->m_FieldCode1Credit = DecimalNumber(Field(*continuation, 3));
            account->m_FieldCode2Credit = DecimalNumber(Field(*continuation, 4));
        }
        if (!baseAccountsKnown)
            baseAccountsKnown = IsBaseChartAccount(mapping, account->m_BaseAccount) ||
                                (continuation && IsBaseChartAccount(mapping, account->m_BaseAccountCredit));
        // A negative number is no account either: such records are dropped as those above
        // 999999 are.
        if (number >= 0)
            InsertAccount(account.release());
    }
}

// Adds to accounts already listed, so it belongs after ReadChartText, which empties the list;
// numbers not listed are skipped. Several records for one account add up: 100 and then 50 raise
// its balance by 150, and reading the same text twice counts it twice.
void CImportSIEKonto::AddPeriodBalancesText(const char* text, bool previousYear)
{
    for (const auto& fields : SplitRecords(text)) {
        CImpKonto* account = FindAccount(DecimalNumber(Field(fields, 0)));
        if (!account)
            continue;
        if (previousYear) {
            account->m_PrevPeriodBalance += Amount(Field(fields, 1));
        } else {
            account->m_PeriodBalance += Amount(Field(fields, 1));
            // The third field is read only for the current year; the previous year's text changes
            // no budget.
            account->m_Budget += Amount(Field(fields, 2));
        }
    }
}
