/*
 * Turns the texts of an account form into checked numbers and writes the account to the chart.
 * RunKontoSkapaOk parses the texts, lets Check refuse or ask in a fixed order, runs the placement
 * hook and writes last, so a refused form leaves the account unwritten. CreateAccountFromBaseChart
 * takes the same path without the dialog: it gets a form from ProposeAccountFields, fills in a
 * missing base account and hands the form over. The chart, the mapping table and the pages'
 * context are shared with the rest of the program.
 */
#include "pages/accounts/KontoSkapaCheck.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "pages/accounts/AccountDialogs.h"
#include "pages/accounts/KontoGridData.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <cctype>
#include <climits>

namespace {
constexpr UINT IDS_NUMBER_MISSING = 61906;
constexpr UINT IDS_NUMBER_TOO_LONG = 61907;
constexpr UINT IDS_ACCOUNT_EXISTED = 61908;
constexpr UINT IDS_NAME_MISSING = 61909;
constexpr UINT IDS_BASE_MISSING = 61910;
constexpr UINT IDS_CREDIT_BASE_MISSING = 61911;
constexpr UINT IDS_WRONG_CLASS = 61912;
constexpr UINT IDS_WRONG_CLASS_CREDIT = 61913;
constexpr UINT IDS_NAME_TOO_LONG = 61914;
constexpr UINT IDS_YES_NO = 61903;
// Counts characters of the typed text, not digits: 999999 is the largest number that passes, and a
// blank or a sign uses up one of the six places.
constexpr int kMaxNumberLength = 6;
constexpr int kMaxNameLength = 50;

// Answer 1 alone is a yes; whatever else the box returns counts as a no, and Check then sends the
// focus back to the field.
bool AskYesNo(UINT textId) { return PMessageBoxQuestion(LoadResString(textId), LoadResString(IDS_YES_NO), 1, 2) == 1; }

// A form that writes is tested against the chart, one that does not against the caller's list.
// Without a list no number is taken.
bool NumberIsTaken(const CKontoSkapaFields& f, int n)
{
    if (!f.doNotWrite)
        return GetKontoHanterare().AccountExists(n);
    if (f.callersList)
        for (const CKontoListRecord& r : *f.callersList)
            if (r.number == n)
                return true;
    return false;
}

// Steps 2 to 11: a refusal names the field; Closed means every check passed.
EKontoOk Check(const CKontoSkapaFields& f, int n, int base, int creditBase, bool& exists)
{
    CString message;
    // Tested on the text, because LeadingInteger gives 0 both for an empty field and for one
    // without digits.
    if (f.number.IsEmpty()) {
        PMessageBoxWarning(LoadResString(IDS_NUMBER_MISSING), "OK");
        return EKontoOk::FocusNumber;
    }
    if (f.number.GetLength() > kMaxNumberLength) {
        message.Format(LoadResString(IDS_NUMBER_TOO_LONG), kMaxNumberLength);
        PMessageBoxWarning(message, "OK");
        return EKontoOk::FocusNumber;
    }
    if (f.createMode && NumberIsTaken(f, n)) {
        message.Format(LoadResString(IDS_ACCOUNT_EXISTED), f.number.GetString());
        PMessageBoxWarning(message, "OK");
        return EKontoOk::FocusNumber;
    }
    exists = GetKontoHanterare().AccountExists(n);
    // A change needs its account in the chart. Without this stop the GetOrCreateAccount of the
    // writing step would add a new account in change mode.
    if (!f.createMode && !f.doNotWrite && !exists)
        return EKontoOk::StayOpen;
    if (f.name.IsEmpty() && !AskYesNo(IDS_NAME_MISSING))
        return EKontoOk::FocusName;
    // Numbers below 1000 may go without a base account; from 1000 up it is required, and this
    // refusal cannot be answered away.
    if (n >= 1000 && base == 0) {
        PMessageBoxWarning(LoadResString(IDS_BASE_MISSING), "OK");
        return EKontoOk::FocusBaseAccount;
    }
    if (f.dependsOnSign && creditBase == 0) {
        PMessageBoxWarning(LoadResString(IDS_CREDIT_BASE_MISSING), "OK");
        return EKontoOk::FocusCreditBaseAccount;
    }
    // A wrong class is only a question: account 1930 on base account 3000 is accepted after a yes.
    if (!BaseAccountClassMatches(n, base) && !AskYesNo(IDS_WRONG_CLASS))
        return EKontoOk::FocusBaseAccount;
    if (f.dependsOnSign && !BaseAccountClassMatches(n, creditBase) && !AskYesNo(IDS_WRONG_CLASS_CREDIT))
        return EKontoOk::FocusCreditBaseAccount;
    return EKontoOk::Closed;
}
}  // namespace

CKontoLinkRecord CKontoLinkRecord::FromAccount(const CKonto& a)
{
    CKontoLinkRecord r;
    r.number = a.m_Number;
    r.name = a.m_Name;
    r.baseAccount = a.m_BaseAccount;
    r.fieldCode1 = a.m_FieldCode1;
    r.fieldCode2 = a.m_FieldCode2;
    r.creditBaseAccount = a.m_BaseAccountCredit;
    r.creditFieldCode1 = a.m_FieldCode1Credit;
    r.creditFieldCode2 = a.m_FieldCode2Credit;
    // The chart stores no flag for the split by sign; a credit base account above 0 stands for it.
    // RunKontoSkapaOk keeps to this by writing 0 there when the form does not split.
    r.dependsOnSign = a.m_BaseAccountCredit > 0;
    return r;
}

// Names that differ only in the case of their letters count as equal, so such a change alone does
// not make two records differ.
bool CKontoLinkRecord::operator==(const CKontoLinkRecord& o) const
{
    return number == o.number && CompareNoCaseSv(name, o.name) == 0 && baseAccount == o.baseAccount &&
           fieldCode1 == o.fieldCode1 && fieldCode2 == o.fieldCode2 && creditBaseAccount == o.creditBaseAccount &&
           creditFieldCode1 == o.creditFieldCode1 && creditFieldCode2 == o.creditFieldCode2 &&
           dependsOnSign == o.dependsOnSign;
}

int LeadingInteger(const CString& text)
{
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '+' || *p == '-')
        negative = *p++ == '-';
    // Wider than int, so the step that passes INT_MAX can still be computed and caught: 2147483647
    // is returned, 2147483648 gives 0.
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        value = value * 10 + (*p - '0');
        if (value > INT_MAX)
            return 0;  // no account number is that long
    }
    return static_cast<int>(negative ? -value : value);
}

int ValidBaseAccount(const CString& comboText)
{
    int digits = 0;
    while (digits < comboText.GetLength() && std::isdigit(static_cast<unsigned char>(comboText[digits])))
        ++digits;
    // Nine digits at most keep the number within int, so LeadingInteger cannot hit its overflow
    // case here. "1930 Bank" gives 1930; "193" gives 0, and so does " 1930", since a leading blank
    // ends the digit count at once.
    if (digits < 4 || digits > 9)
        return 0;
    const int number = LeadingInteger(comboText.Left(digits));
    const CMappingStore* mapping = GetBokfData().GetMappingTable();
    CBaseChartEntry entry;
    return mapping && mapping->FindBaseAccount(number, entry) ? number : 0;
}

bool BaseAccountClassMatches(int account, int baseAccount)
{
    // Compares the number that BaseAccountNumber derives from the account, while the base account
    // is taken as it is.
    const int c = BaseAccountNumber(account);
    if (c < 1000 || c > 8999)
        return true;
    if (c <= 2999)
        return baseAccount >= 1000 && baseAccount <= 2999;
    return baseAccount >= 3000 && baseAccount <= 8999;
}

EKontoOk RunKontoSkapaOk(const CKontoSkapaFields& f)
{
    // An untouched form closes as accepted with no check and no writing. A caller that wants the
    // account written must set changed.
    if (!f.changed)
        return EKontoOk::Closed;
    const int n = LeadingInteger(f.number);
    // An empty number skips this question, as its 0 would otherwise count as short; Check then
    // reports the missing number instead.
    if (!f.number.IsEmpty() && n < 1000 && !AskShortAccountNumber())
        return EKontoOk::FocusNumber;
    const int base = ValidBaseAccount(f.baseAccount);
    // Without the split the credit side is 0 whatever its fields still hold, which also clears an
    // earlier credit base account when the account is written.
    const int creditBase = f.dependsOnSign ? ValidBaseAccount(f.creditBaseAccount) : 0;
    bool exists = false;
    const EKontoOk checked = Check(f, n, base, creditBase, exists);
    // Comes after Check, so the user may already have answered its questions when a name of 51
    // characters is refused.
    if (checked == EKontoOk::Closed && f.name.GetLength() > kMaxNameLength) {
        CString message;
        message.Format(LoadResString(IDS_NAME_TOO_LONG), n, kMaxNameLength);
        PMessageBoxWarning(message, "OK");
        return EKontoOk::FocusName;
    }
    // The last step that can refuse. It runs for forms that do not write as well, and it gets the
    // parsed base accounts, not the texts.
    if (checked == EKontoOk::Closed && f.placeBaseAccounts && !f.placeBaseAccounts(base, creditBase))
        return EKontoOk::StayOpen;
    if (checked == EKontoOk::Closed && !f.doNotWrite) {
        CKontoHanterare& chart = GetKontoHanterare();
        chart.GetOrCreateAccount(n);
        chart.SortAccounts();
        // Looked up only after the sort, so that no reference to the account is held while the
        // chart is reordered.
        CKonto& a = *chart.FindAccount(n);
        a.m_Name = f.name;
        a.m_BaseAccount = base;
        a.m_FieldCode1 = LeadingInteger(f.fieldCode1);
        a.m_FieldCode2 = LeadingInteger(f.fieldCode2);
        // Only a new account starts with empty amounts and text; a change must leave what the
        // account already holds.
        if (f.createMode) {
            a.m_BookBalance.SetEmpty();
            a.m_Budget.SetEmpty();
            a.m_PrevYearBalance.SetEmpty();
            a.m_BilagaText.Empty();
        }
        a.m_InStatement = true;
        a.m_BaseAccountCredit = creditBase;
        a.m_FieldCode1Credit = f.dependsOnSign ? LeadingInteger(f.creditFieldCode1) : 0;
        a.m_FieldCode2Credit = f.dependsOnSign ? LeadingInteger(f.creditFieldCode2) : 0;
        // Only a written account tells the rest of the program: a refused OK on another
        // account's number must not touch that account's ready mark.
        chart.InvalidateTotals();
        chart.OnAccountChanged(n);
        chart.RecheckReportForAccount(n);
        if (const auto& reload = GetAccountPagesContext().reloadAllScheduleLinks)
            reload();
    }
    return checked;
}

CKontoSkapaFields ProposeAccountFields(int number)
{
    CKontoSkapaFields f;
    f.number.Format("%d", number);
    CMappingStore* mapping = GetBokfData().GetMappingTable();
    if (!mapping)
        return f;
    // Outside this range the name stays empty, while the base account is still looked up.
    if (number >= 1000 && number <= 999999)
        f.name = mapping->GetProposedName(number);
    int m = -1, code1 = 0, code2 = 0;
    const int b = BaseAccountNumber(number);
    // The mapping rows are loaded before they are searched: first those of the number itself, then
    // those of the account it maps to when that is another one.
    mapping->LoadKopplaKonto({b});
    mapping->FindMapping(b, m, code1, code2);
    if (GetBokfData().m_ChartType == 2 && m == 1931)
        m = 1930;
    if (m != b && m != -1)
        mapping->LoadKopplaKonto({m});
    // m is still -1 when the mapping found nothing; the form then carries the number and perhaps a
    // name.
    if (m < 1)
        return f;
    auto text = [](int value) {
        CString t;
        if (value != 0)
            t.Format("%d", value);
        return t;
    };
    int debitBase = 0, creditBase = 0;
    // The split needs both sides. With only one of them above 0 the form gets the plain base
    // account m.
    if (mapping->GetMappedBaseAccounts(m, debitBase, creditBase) && debitBase > 0 && creditBase > 0) {
        f.dependsOnSign = true;
        f.baseAccount = text(debitBase);
        f.creditBaseAccount = text(creditBase);
        int credit1 = 0, credit2 = 0;
        // FindMapping gave one pair of codes, which goes to the debit side; the credit side's pair
        // is fetched by its own base account.
        mapping->GetBaseAccountSru(creditBase, credit1, credit2);
        f.creditFieldCode1 = text(credit1);
        f.creditFieldCode2 = text(credit2);
    } else {
        f.baseAccount = text(m);
    }
    f.fieldCode1 = text(code1);
    f.fieldCode2 = text(code2);
    return f;
}

bool PlaceBaseAccountsInStatements(int base, const CString& baseText, int creditBase, const CString& creditText)
{
    const CAccountPagesContext& context = GetAccountPagesContext();
    CString row, accounts;
    // Base account 0 needs no place, and without a findPlacement callback each one counts as
    // placed. The row and accounts it fills in are not used here.
    auto placed = [&](int b) { return b == 0 || !context.findPlacement || context.findPlacement(b, row, accounts); };
    if (!placed(base) && !(context.placeBaseAccount && context.placeBaseAccount(baseText)))
        return false;
    // Tested after the debit side is settled; a refusal there returns before the credit side is
    // asked about.
    if (!placed(creditBase) && !(context.placeBaseAccount && context.placeBaseAccount(creditText)))
        return false;
    return true;
}

bool CreateAccountFromBaseChart(int number)
{
    CKontoSkapaFields f = ProposeAccountFields(number);
    CBaseChartEntry entry;
    const CMappingStore* mapping = GetBokfData().GetMappingTable();
    if (ValidBaseAccount(f.baseAccount) == 0) {
        // The mapping does not know the number: the base chart's own account of it.
        if (!mapping || !mapping->FindBaseAccount(BaseAccountNumber(number), entry))
            return false;
        // The split is dropped together with the credit texts, since the base chart entry
        // describes one side only.
        f.dependsOnSign = false;
        f.creditBaseAccount.Empty();
        f.creditFieldCode1.Empty();
        f.creditFieldCode2.Empty();
        f.baseAccount.Format("%d", entry.number);
        f.fieldCode1.Empty();
        f.fieldCode2.Empty();
        if (entry.fieldCode1 != 0)
            f.fieldCode1.Format("%d", entry.fieldCode1);
        if (entry.fieldCode2 != 0)
            f.fieldCode2.Format("%d", entry.fieldCode2);
        if (f.name.IsEmpty())
            f.name = entry.name;
    }
    f.createMode = true;
    // Without this RunKontoSkapaOk would answer Closed and create nothing.
    f.changed = true;
    // The hook refers to the local form, which is sound because it is called only inside the
    // RunKontoSkapaOk call below.
    f.placeBaseAccounts = [&f](int base, int creditBase) {
        return PlaceBaseAccountsInStatements(base, f.baseAccount, creditBase, f.creditBaseAccount);
    };
    return RunKontoSkapaOk(f) == EKontoOk::Closed && GetKontoHanterare().AccountExists(number);
}
