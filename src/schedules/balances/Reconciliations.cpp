/*
 * Three tables of field ids and signs drive one class: its constructor registers the fields a
 * table names, and the calculations walk the same terms. Calculate fetches the ledger balance when
 * the account may have changed, then ComputeAdjusted derives the adjusted balance and the
 * difference from the stored fields. A changed adjusted balance is announced through
 * NotifyFedSchedule, and the ProvideLinked methods answer for the forms that have a liquid-funds
 * code. The class keeps only a reference to its table, so the table must outlive it.
 */
#include "schedules/balances/Reconciliations.h"

#include "data/KontoHanterare.h"
#include "schedules/framework/ScheduleSums.h"

using namespace balancefields;

namespace {

// Rows of (text, amount) pairs with one sign.
void AddRows(std::vector<ReconciliationTerm>& terms, std::initializer_list<std::pair<int, int>> rows, int sign)
{
    // Each pair is a text field id followed by its amount field id. Terms are appended, so the
    // order of the AddRows calls becomes the order in which the constructor registers the fields.
    for (const auto& [text, amount] : rows)
        terms.push_back({text, amount, sign});
}

ReconciliationForm Make046()
{
    // The zeros after the three result ids mean no cheque numbers and no liquid-funds code, so
    // this form leaves linked requests to the base class.
    ReconciliationForm f{17, 116, {}, 1260, 1270, 1280, 0, 0, false};
    AddRows(f.terms, {{1020, 1030}, {1040, 1050}, {1060, 1070}, {1071, 1072}, {1073, 1074}}, -1);
    AddRows(f.terms, {{1080, 1090}, {1100, 1110}, {1120, 1130}, {1121, 1131}, {1122, 1132}}, +1);
    AddRows(f.terms, {{1140, 1150}, {1160, 1170}, {1180, 1190}, {1181, 1191}, {1182, 1192}}, +1);
    AddRows(f.terms, {{1200, 1210}, {1220, 1230}, {1240, 1250}, {1241, 1251}, {1242, 1252}}, -1);
    return f;
}

ReconciliationForm Make048()
{
    ReconciliationForm f{15, 114, {}, 1260, 1270, 1280, 0, 10086, false};
    AddRows(f.terms, {{1020, 1030}, {1040, 1050}, {1060, 1070}}, -1);
    AddRows(f.terms, {{1080, 1090}, {1100, 1110}, {1120, 1130}}, +1);
    AddRows(f.terms, {{1140, 1150}, {1160, 1170}, {1180, 1190}}, +1);
    AddRows(f.terms, {{1200, 1210}, {1220, 1230}, {1240, 1250}}, -1);
    return f;
}

// 047 sums its cheques last, but they come first in the layout; the cheque terms are put
// first here (a sum does not depend on the order) so that the layout order holds.
ReconciliationForm Make047()
{
    // The cheque count of 3 covers exactly the pairs added by the next line. A row put ahead of
    // them would get a number field for its text and push a cheque out of the counted range.
    ReconciliationForm f{16, 115, {}, 1320, 1330, 1340, 3, 10092, true};
    AddRows(f.terms, {{1020, 1030}, {1040, 1050}, {1060, 1070}}, -1);
    AddRows(f.terms, {{1080, 1090}, {1100, 1110}, {1120, 1130}}, -1);
    AddRows(f.terms, {{1140, 1150}, {1160, 1170}, {1180, 1190}}, +1);
    AddRows(f.terms, {{1200, 1210}, {1220, 1230}, {1240, 1250}}, +1);
    AddRows(f.terms, {{1260, 1270}, {1280, 1290}, {1300, 1310}}, -1);
    return f;
}

// These two ids are the same in all three forms; the other field ids come from the table.
constexpr int kLedger = 1000;
constexpr int kStatement = 1010;

} // namespace

const ReconciliationForm& Form046()
{
    // The function-local static is built on first call and lives until the program ends, which the
    // reference held by each schedule relies on.
    static const ReconciliationForm form = Make046();
    return form;
}
const ReconciliationForm& Form047()
{
    static const ReconciliationForm form = Make047();
    return form;
}
const ReconciliationForm& Form048()
{
    static const ReconciliationForm form = Make048();
    return form;
}

CReconciliation::CReconciliation(const ReconciliationForm& form) : m_form(form)
{
    SetTypeIndex(form.typeIndex);
    m_fields.AddAmount(this, kLedger);
    m_fields.AddAmount(this, kStatement);
    for (size_t i = 0; i < form.terms.size(); ++i) {
        const ReconciliationTerm& t = form.terms[i];
        // Terms below chequeCount store their text id as a number field. ClearAll makes the same
        // split, because Text() is only right for ids registered with AddText.
        if (static_cast<int>(i) < form.chequeCount)
            m_fields.AddLong(this, t.textId, kBig);
        else
            m_fields.AddText(this, t.textId);
        m_fields.AddAmount(this, t.amountId);
    }
    m_fields.AddAmount(this, form.adjusted);
    m_fields.AddAmount(this, form.difference);
    m_fields.AddText(this, form.correction);
    // The difference is derived in ComputeAdjusted, so it is closed to typing.
    SetFieldEnabled(form.difference, false);
}

CNum2 CReconciliation::LedgerBalance()
{
    const int account = GetAccount();
    if (!m_form.plainLedger)
        return GetAccountBalance(account);
    CKontoHanterare& chart = GetKontoHanterare();
    // Account 0 or an account missing from the chart gives a default CNum2 instead of a lookup.
    return account != 0 && chart.AccountExists(account) ? chart.GetClosingBalance(account, false) : CNum2();
}

// Starts from the statement balance and applies each term by its sign. With statement 1000, a
// minus term of 200 and a plus term of 50 the adjusted balance is 850; against a ledger balance of
// 900 the difference is 50.
void CReconciliation::ComputeAdjusted()
{
    CNum2 adjusted = CNum2() + Amount(kStatement);
    for (const ReconciliationTerm& t : m_form.terms) {
        if (t.sign > 0)
            adjusted += Amount(t.amountId);
        else
            adjusted -= Amount(t.amountId);
    }
    Put(Amount(m_form.adjusted), adjusted);
    // Reads the adjusted field back, so that field must be stored first.
    Put(Amount(m_form.difference), CNum2(Amount(kLedger) - Amount(m_form.adjusted)));
}

void CReconciliation::Calculate(int all, int changedId)
{
    // Copied before anything is recalculated, since the comparison at the end needs the old value.
    const CNum2 before = Amount(m_form.adjusted);
    // The ledger balance is fetched anew only when the header account changed or when both
    // arguments are 0. An edit of the statement or of a term works with the ledger amount already
    // in its field.
    if (changedId == HDR_ACCOUNT || (all == 0 && changedId == 0)) {
        VerifyAccountField(HDR_ACCOUNT);
        Put(Amount(kLedger), LedgerBalance());
    }
    ComputeAdjusted();
    if (before != Amount(m_form.adjusted))
        NotifyFedSchedule(*this);
}

void CReconciliation::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    if (m_form.liquidFundsCode == 0)
        CBlkData2::ProvideLinkedAmount(requesterType, id, out);
    else
        AnswerLiquidFundsAmount(requesterType, id, m_form.liquidFundsCode, Amount(m_form.adjusted), out);
}

void CReconciliation::ProvideLinkedText(int requesterType, int id, CBlkString& out)
{
    if (m_form.liquidFundsCode == 0)
        CBlkData2::ProvideLinkedText(requesterType, id, out);
    else
        AnswerLiquidFundsText(*this, requesterType, id, m_form.liquidFundsCode, out);
}

CNum2 CReconciliation::GetTotal(int /*account*/)
{
    // The account argument is ignored, as the form has a single header account. For type 17 the
    // sign follows m_balance: with m_balance at -500 an adjusted balance of 500 is returned as
    // -500.
    const CNum2 adjusted = Amount(m_form.adjusted);
    switch (m_form.typeIndex) {
    case 16: return ToLedgerSign(GetAccount(), adjusted);
    case 17: return m_balance < CNum2() ? NegateKeepEmpty(adjusted) : adjusted;
    default: return adjusted;
    }
}

void CReconciliation::SetScheduleNumber(const char* text)
{
    CBlkData2::SetScheduleNumber(text);
    if (m_form.liquidFundsCode != 0)
        NotifyLinkedBlock();
}

void CReconciliation::ClearAll()
{
    CBlkData2::ClearAll();
    VerifyAccountField(HDR_ACCOUNT);
    // The ledger balance is read again rather than emptied, because it comes from the books and
    // not from typed input. ComputeAdjusted runs after the terms are emptied so that no old item
    // remains in the sums.
    Put(Amount(kLedger), LedgerBalance());
    EmptyAmount(Amount(kStatement));
    for (size_t i = 0; i < m_form.terms.size(); ++i) {
        const ReconciliationTerm& t = m_form.terms[i];
        EmptyAmount(Amount(t.amountId));
        if (static_cast<int>(i) < m_form.chequeCount) {
            CBlkLongE& cheque = m_fields.Long(t.textId);
            cheque.SetEmpty();
        } else {
            Text(t.textId).Empty();
        }
    }
    ComputeAdjusted();
    Text(m_form.correction).Empty();
}
