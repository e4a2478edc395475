/*
 * Fetches customer and supplier invoices from an accounting program and writes the open ones as
 * rows of new schedules. ImportLedgers runs the sequence: open the source, read the wanted
 * ledgers, compute the open amounts, delete the earlier imported schedules, build the new ones and
 * refresh the schedule tree. A derived class supplies the reading and says whether each ledger
 * goes to one standard account or is grouped by account text. Cancel is honoured only before the
 * deletion, and the imported mark set on each finished schedule is what the next import finds its
 * predecessors by.
 */
#include "integration/ledgerimport/LedgerImport.h"

#include "data/Konto.h"
#include "data/KontoHanterare.h"
#include "integration/pellor/ArdenoPellinAPI.h"
#include "schedules/balances/InvoiceLists.h"
#include "schedules/framework/BlkData2.h"
#include "schedules/framework/ClosingSchedules.h"
#include "schedules/framework/ScheduleHost.h"
#include "schedules/framework/ScheduleNodeCreate.h"
#include "schedules/framework/ScheduleTree.h"
#include "schedules/framework/main/MainSchedule.h"
#include "system/MessageBox.h"
#include "ui/dialogs/AbortDlg.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// String resource numbers; the texts fetched with the first three, the finished message and the
// missing-schedule warning are format strings, so their placeholders must match the arguments
// given here.
enum : unsigned {
    IDS_LEDGER_FETCHING_BOTH = 34910,
    IDS_LEDGER_FETCHING_CUSTOMERS = 34911,
    IDS_LEDGER_FETCHING_SUPPLIERS = 34912,
    IDS_LEDGER_CANCELLED = 34913,
    IDS_LEDGER_DONE = 34914,
    IDS_LEDGER_FAILED = 34915,
    IDS_LEDGER_NO_MAIN_SCHEDULE = 34916,
    IDS_LEDGER_CUSTOMER_TITLE = 34917,
    IDS_LEDGER_SUPPLIER_TITLE = 34918,
    IDS_LEDGER_ROUNDING_WORD = 34919,
    IDS_LEDGER_PELLOR = 34920,
    IDS_LEDGER_OK = 34921,
};


// The function-local static is created on first use, and the returned reference lets the setter
// replace the hook in place.
std::function<void(int)>& CancelPointHook()
{
    static std::function<void(int)> hook;
    return hook;
}

// The number order of two invoice numbers: values by value, numbers in the error state last.
bool NumberLess(const CNum& a, const CNum& b)
{
    // A valid number goes before one in error, and two in error are equal, as neither is less.
    // Without this, error values would be compared by their scaled content and std::sort could
    // lose its strict weak order.
    if (a.IsError() || b.IsError())
        return !a.IsError() && b.IsError();
    return a.GetScaled() < b.GetScaled();
}

template <class Invoice>
bool KeyThenNumberLess(const CString& keyA, const CString& keyB, const Invoice& a, const Invoice& b)
{
    // The number decides only between equal keys, so the invoices of one customer or supplier
    // stand together in number order.
    const int order = CompareNoCaseSv(keyA, keyB);
    if (order != 0)
        return order < 0;
    return NumberLess(a.InvoiceNumber, b.InvoiceNumber);
}

// The statement-row code of an account: its base account; an account without one in class 9
// (or below 1000) is its own code; an account missing from the chart has none.
int StatementRowCode(int account)
{
    const CKonto* konto = GetKontoHanterare().FindAccount(account);
    if (!konto)
        return 0;
    // The base account wins whenever it is set. A class 9 account with base account 0 answers
    // itself, while any other account with base account 0 answers 0, the same as an account not
    // found.
    if (konto->m_BaseAccount == 0 && IsClass9Account(account))
        return account;
    return konto->m_BaseAccount;
}

// The main schedule of the account's statement row; warns and answers null when there is none.
CBilageNodeInfo* MainScheduleOfAccount(int account)
{
    // Callers must stop on null: the user has already been warned here with the account number, so
    // they add no message of their own.
    CBilageNodeInfo* node = FindRowNodeByCode(StatementRowCode(account));
    if (!node) {
        CString message;
        message.Format(LoadResString(IDS_LEDGER_NO_MAIN_SCHEDULE).GetString(), account);
        PMessageBoxWarning(message, LoadResString(IDS_LEDGER_OK), 1, -1);
    }
    return node;
}

// Puts the account into the schedule's header, checks it against the chart and copies the
// header to every page.
void PrepareLedgerSchedule(CInvoiceList& schedule, int account)
{
    // The account has to be in the header before the check, and the pages come last so that they
    // receive the header as it stands after both steps.
    schedule.m_account.SetValue(account);
    schedule.VerifyAccountField(HDR_ACCOUNT);
    schedule.RefreshPageHeaders();
}

// Imported marker, page notes and sums, modified.
void FinishLedgerSchedule(CInvoiceList& schedule, bool rowsWritten)
{
    // This mark is what RemoveImportedLedgerSchedules looks for. It is set even on a schedule
    // without rows, so that the next import replaces that one too.
    schedule.SetImported(true);
    // False when no invoice given to the schedule was open; the schedule then stays in the tree
    // without rows.
    if (rowsWritten)
        schedule.FinishInvoiceImport();
    schedule.SetModified();
}

// Groups the invoices by their account text (byte for byte), groups in the order of first
// occurrence, invoices in array order.
template <class Invoice>
std::vector<std::pair<CString, std::vector<Invoice>>> GroupByAccountText(const std::vector<Invoice>& invoices)
{
    std::vector<std::pair<CString, std::vector<Invoice>>> groups;
    std::unordered_map<std::string, std::size_t> index;
    for (const Invoice& invoice : invoices) {
        // Built with the explicit length, so the comparison covers the whole text. Texts that
        // differ only in blanks or case become separate groups, even where LedgerAccountOfText
        // reads the same account from both.
        const std::string key(invoice.AccountText.GetString(), static_cast<std::size_t>(invoice.AccountText.GetLength()));
        // groups.size() is the position the new group is about to get. For the texts 1510, 1511,
        // 1510 the map holds 0 and 1, and the third invoice finds 0 and joins the first group.
        auto [it, added] = index.emplace(key, groups.size());
        if (added)
            groups.emplace_back(invoice.AccountText, std::vector<Invoice>());
        // This copy leaves the payments behind, which is harmless only because the open amounts
        // were computed before grouping and are copied along.
        groups[it->second].second.push_back(invoice);
    }
    return groups;
}

} // namespace

// The hook is shared by the whole program and stays set until it is replaced; an empty function
// switches it off.
void SetLedgerImportCancelPointHook(std::function<void(int point)> hook) { CancelPointHook() = std::move(hook); }

// ---- Helpers --------------------------------------------------------------------------------

bool CompareCustomerInvoices(const CCustomerInvoice& a, const CCustomerInvoice& b)
{
    // The invoices are passed along with their keys because the invoice number breaks a tie.
    return KeyThenNumberLess(a.CustomerKey, b.CustomerKey, a, b);
}

bool CompareSupplierInvoices(const CSupplierInvoice& a, const CSupplierInvoice& b)
{
    return KeyThenNumberLess(a.SupplierKey, b.SupplierKey, a, b);
}

int LedgerAccountOfText(const CString& text)
{
    // Reading stops at the first character that is not a digit: "1510 Kund" gives 1510, and a text
    // starting with a blank gives 0. The limit is tested after each digit, so the value cannot
    // overflow.
    long long value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char ch = text[i];
        if (ch < '0' || ch > '9')
            break;
        value = value * 10 + (ch - '0');
        // No account has more than nine digits; a longer number names none.
        if (value > 999999999)
            return 0;
    }
    return static_cast<int>(value);
}

bool RemoveImportedLedgerSchedules(bool customers, bool suppliers)
{
    CTreeNodePtrList& tree = GetScheduleTree();
    // The nodes are collected first and deleted afterwards, since the walk needs the current node
    // in the tree to find the next one.
    std::vector<CBilageNodeInfo*> imported;
    for (CNodeInfo* node = tree.GetFirstNode(); node; node = tree.GetNextNode(node)) {
        auto* schedule = dynamic_cast<CBilageNodeInfo*>(node);
        if (!schedule)
            continue;
        const bool wanted = (customers && schedule->m_scheduleType == kCustomerLedgerScheduleType) ||
                            (suppliers && schedule->m_scheduleType == kSupplierLedgerScheduleType);
        if (!wanted)
            continue;
        auto* block = dynamic_cast<CBlkData2*>(schedule->GetScheduleObject());
        // Schedules of the same type without the imported mark are left alone.
        if (block && block->IsImported())
            imported.push_back(schedule);
    }
    bool removed = false;
    // Later nodes first, each only while it is still in the tree.
    for (auto it = imported.rbegin(); it != imported.rend(); ++it) {
        // Deleting a subtree can take along another collected schedule that lay below it; such a
        // node must not be deleted a second time.
        if (tree.IndexOf(*it) < 0)
            continue;
        GetScheduleHost().DeleteScheduleSubtree(*it);
        removed = true;
    }
    return removed;
}

// ---- The import -----------------------------------------------------------------------------

bool CGetInvoicesFromAccounting::ImportLedgers(CString& errorText)
{
    CAbortDlg progress;
    CCustomerInvoiceArray customers;
    CSupplierInvoiceArray suppliers;
    // Cleared at the start, so the text is empty whenever the import answers true.
    errorText.Empty();
    const CString program = GetProgramName();
    const unsigned statusId = m_customers && m_suppliers ? IDS_LEDGER_FETCHING_BOTH
                              : m_customers              ? IDS_LEDGER_FETCHING_CUSTOMERS
                                                         : IDS_LEDGER_FETCHING_SUPPLIERS;
    CString status;
    status.Format(LoadResString(statusId).GetString(), program.GetString());
    progress.Start(kAbortDialogTemplate);
    progress.SetStatusText(kAbortStatusId, status);

    // The dialog's events are handled and Cancel is looked at.
    int point = 0;
    // The hook runs before the messages are pumped, so a test can cancel at an exact point and be
    // seen at once. With both ledgers the points are 1 at the start, 2 and 3 after the two reads,
    // 4 and 5 after the two open-amount steps; with one ledger a read point drops out and the last
    // number is 4.
    auto cancelled = [&progress, &point]() {
        if (CancelPointHook())
            CancelPointHook()(++point);
        PumpAbortMessages();
        return progress.cancelled != 0;
    };
    // Every early end goes through here, so the progress window is closed before the caller shows
    // the text. An empty text, as the two reads pass, becomes the general failure message.
    auto fail = [&](const CString& text) {
        if (progress.GetSafeHwnd())
            progress.Finish();
        errorText = text;
        if (errorText.IsEmpty())
            errorText = LoadResString(IDS_LEDGER_FAILED);
        return false;
    };
    const CString cancelText = LoadResString(IDS_LEDGER_CANCELLED);

    if (cancelled())
        return fail(cancelText);
    CString openError;
    // The source's own text is passed on, so a cancelled company choice can be told apart from a
    // failed read.
    if (!Open(openError))
        return fail(openError);
    if (m_customers) {
        if (!GetCustomerInvoices(customers))
            return fail(CString());
        if (cancelled())
            return fail(cancelText);
    }
    if (m_suppliers) {
        if (!GetSupplierInvoices(suppliers))
            return fail(CString());
        if (cancelled())
            return fail(cancelText);
    }
    // The open amounts come first and Cancel is looked at after them: the earlier imported
    // schedules go only when the new ones are made at once, so that a cancel never leaves the
    // closing without both.
    const bool customersOpen = m_customers && ComputeOpenCustomerInvoices(customers);
    if (cancelled())
        return fail(cancelText);
    // The flag stands first, so the rule is not run for a ledger that was not asked for.
    const bool suppliersOpen = m_suppliers && ComputeOpenSupplierInvoices(suppliers);
    if (cancelled())
        return fail(cancelText);

    // From here on Cancel is no longer looked at. The deletion goes by the ledgers asked for, not
    // by what was found: a ledger with no open invoices left loses its earlier schedules and gets
    // no new one.
    const bool removed = RemoveImportedLedgerSchedules(m_customers, m_suppliers);
    if (customersOpen)
        ImportCustomerInvoices(customers);
    if (suppliersOpen)
        ImportSupplierInvoices(suppliers);
    // Numbering and tree view are touched only when a schedule was deleted or could have been
    // added.
    if (removed || customersOpen || suppliersOpen) {
        CScheduleHost& host = GetScheduleHost();
        host.RenumberSchedules(true);
        CScheduleListDialog* tree = host.GetOpenScheduleTreeDialog();
        // The tree window exists only while its page is open, so the page is shown and the window
        // asked for again; it may still be null.
        if (!tree) {
            host.ShowNavigatorPage(kScheduleTreePage);
            tree = host.GetOpenScheduleTreeDialog();
        }
        if (tree)
            tree->RefreshTree();
    }
    // The progress window goes before the message box, so that the two do not stand on screen
    // together.
    if (progress.GetSafeHwnd())
        progress.Finish();
    CString done;
    done.Format(LoadResString(IDS_LEDGER_DONE).GetString(), program.GetString());
    PMessageBoxInfo(done, LoadResString(IDS_LEDGER_OK), 1, -1);
    return true;
}

void CGetInvoicesFromAccounting::ImportCustomerInvoices(CCustomerInvoiceArray& invoices)
{
    // With standard accounts the caller's own array is sorted in place; otherwise the groups are
    // copies and the array keeps its order.
    if (UsesStandardLedgerAccounts()) {
        AddCustomerLedgerSchedule(invoices, GetKontoHanterare().FindAccountByBaseAccount(1510), true);
        return;
    }
    for (auto& [text, group] : GroupByAccountText(invoices))
        AddCustomerLedgerSchedule(group, LedgerAccountOfText(text), false);
}

void CGetInvoicesFromAccounting::ImportSupplierInvoices(CSupplierInvoiceArray& invoices)
{
    // As for customers, but the single account is the one found for base account 2440.
    if (UsesStandardLedgerAccounts()) {
        AddSupplierLedgerSchedule(invoices, GetKontoHanterare().FindAccountByBaseAccount(2440), true);
        return;
    }
    for (auto& [text, group] : GroupByAccountText(invoices))
        AddSupplierLedgerSchedule(group, LedgerAccountOfText(text), false);
}

void CGetInvoicesFromAccounting::AddCustomerLedgerSchedule(CCustomerInvoiceArray& invoices, int account,
                                                           bool standardAccounts)
{
    // Without a main schedule this account is passed over, and the import goes on with the next
    // group.
    CBilageNodeInfo* main = MainScheduleOfAccount(account);
    if (!main)
        return;
    auto* schedule = dynamic_cast<CBlk006*>(
        CreateScheduleNode(LoadResString(IDS_LEDGER_CUSTOMER_TITLE), "006", kCustomerLedgerScheduleType, main));
    if (!schedule)
        return;
    PrepareLedgerSchedule(*schedule, account);
    // Sorted before the rows are written, since the row order of the schedule is simply the order
    // of this loop.
    std::sort(invoices.begin(), invoices.end(), CompareCustomerInvoices);
    int rowIndex = 0;
    bool written = false;
    for (const CCustomerInvoice& invoice : invoices) {
        if (!invoice.IsOpen)
            continue;
        CNum2E net, vat, rounding;
        // Split only what was not paid at all by the closing date.
        bool split = invoice.OpenAmount == invoice.TotalAmount;
        // On the ledger's own accounts the parts must also add up to the open amount. Net 1000,
        // VAT 250 and rounding 0 match 1250 and are split; with net 990 the sum is 1240, and only
        // the open amount is written.
        if (split && !standardAccounts)
            split = invoice.OpenAmount == invoice.NetAmount + invoice.VatAmount + invoice.RoundingAmount;
        if (split) {
            net = invoice.NetAmount;
            vat = invoice.VatAmount;
            rounding = invoice.RoundingAmount;
        }
        const bool skipped = schedule->ImportInvoiceRow(rowIndex, invoice.CustomerText, invoice.InvoiceNumber,
                                                        invoice.InvoiceDate, invoice.SettledDate, net, vat, rounding,
                                                        invoice.OpenAmount);
        // A true answer moves the next invoice on by two rows instead of one: after row 0 it goes
        // to row 2.
        rowIndex += skipped ? 2 : 1;
        written = true;
    }
    FinishLedgerSchedule(*schedule, written);
}

void CGetInvoicesFromAccounting::AddSupplierLedgerSchedule(CSupplierInvoiceArray& invoices, int account,
                                                           bool standardAccounts)
{
    CBilageNodeInfo* main = MainScheduleOfAccount(account);
    if (!main)
        return;
    auto* schedule = dynamic_cast<CBlk031*>(
        CreateScheduleNode(LoadResString(IDS_LEDGER_SUPPLIER_TITLE), "031", kSupplierLedgerScheduleType, main));
    if (!schedule)
        return;
    PrepareLedgerSchedule(*schedule, account);
    // Sorting moves the invoices. Copy assignment would append accounting rows to those of the
    // target and spoil the split below.
    std::sort(invoices.begin(), invoices.end(), CompareSupplierInvoices);
    const CString roundingWord = LoadResString(IDS_LEDGER_ROUNDING_WORD);
    int rowIndex = 0;
    bool written = false;
    for (const CSupplierInvoice& invoice : invoices) {
        if (!invoice.IsOpen)
            continue;
        CNum2E net, vat, rounding;
        // An invoice partly paid by the closing date is not split: with a total of 1250 and 500
        // paid, 750 is open and the three parts stay unfilled.
        if (invoice.OpenAmount == invoice.TotalAmount) {
            for (const CSupplierInvoiceRow& row : invoice.Rows) {
                // The order of the tests matters: M is VAT whatever its text, then the rounding
                // text decides, and S is left out of net. Rows M 250, S 1250 and one other of 1000
                // give VAT 250 and net 1000.
                if (row.RowType == 'M')
                    vat += row.Amount;
                // The row text is the pattern, the word the text searched (an empty pattern
                // finds nothing).
                else if (FindWildcard(roundingWord, row.RowText, 0) >= 0)
                    rounding += row.Amount;
                else if (row.RowType != 'S')
                    net += row.Amount;
            }
            // Parts that do not add up are all dropped together, so the row never shows a split
            // that contradicts its open amount. Standard accounts skip this test.
            if (!standardAccounts && invoice.OpenAmount != vat + net + rounding) {
                net.SetEmpty();
                vat.SetEmpty();
                rounding.SetEmpty();
            }
        }
        const bool skipped = schedule->ImportInvoiceRow(
            rowIndex, invoice.SupplierText, invoice.InvoiceNumber.FormatText(NUMFMT_DEFAULT), invoice.InvoiceDate,
            invoice.SettledDate, net, vat, rounding, invoice.OpenAmount);
        rowIndex += skipped ? 2 : 1;
        written = true;
    }
    FinishLedgerSchedule(*schedule, written);
}

// ---- Pellor ---------------------------------------------------------------------------------

CGetInvoicesFromPellin::CGetInvoicesFromPellin(const CString& companyDataFolder, bool customers, bool suppliers)
    : CGetInvoicesFromAccounting(customers, suppliers),
      m_api(std::make_unique<CArdenoPellinAPI>(companyDataFolder, true))
{
}

// Defined here because the header only forward-declares the client, and unique_ptr needs the
// complete type to delete it.
CGetInvoicesFromPellin::~CGetInvoicesFromPellin() = default;

bool CGetInvoicesFromPellin::GetCustomerInvoices(CCustomerInvoiceArray& invoices)
{
    return m_api->GetCustomerInvoices(invoices);
}

bool CGetInvoicesFromPellin::GetSupplierInvoices(CSupplierInvoiceArray& invoices)
{
    // Uses the same client as the customer read, so both ledgers come from the folder given to the
    // constructor.
    return m_api->GetSupplierInvoices(invoices);
}

// Nothing is left to open, as the constructor already gave the client its folder; a problem with
// the source therefore shows only as a failed read.
bool CGetInvoicesFromPellin::Open(CString& /*errorText*/) { return true; }

CString CGetInvoicesFromPellin::GetProgramName() { return LoadResString(IDS_LEDGER_PELLOR); }
