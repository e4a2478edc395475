#include "data/Trans.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/TransHanterare.h"
#include "system/CacheFile.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_set>

// ---- CTransRad ----------------------------------------------------------------------------

CTransRad::CTransRad()
{
    m_Debit.SetEmpty();
    m_Credit.SetEmpty();
    m_BalanceAfter.SetEmpty();
    m_Quantity.SetEmpty();
}

template <class A, class B>
static bool SameNum(const A& a, const B& b)
{
    return a.GetState() == b.GetState() && a.GetScaled() == b.GetScaled();
}

template <class A, class B>
static bool SameInt(const A& a, const B& b)
{
    return a.GetState() == b.GetState() && a.GetValue() == b.GetValue();
}

// Equal dates: both without value and with the same blank flag, or the same value.
template <class A, class B>
static bool SameDate(const A& a, const B& b)
{
    if (a.HoldsValue() != b.HoldsValue() || a.IsBlank() != b.IsBlank())
        return false;
    return !a.HoldsValue() ||
           (a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay());
}

bool CTransRad::operator==(const CTransRad& other) const
{
    return SameInt(m_TransNumber, other.m_TransNumber) && SameInt(m_RowNumber, other.m_RowNumber) &&
           SameInt(m_Account, other.m_Account) && m_ResultUnit == other.m_ResultUnit && m_Project == other.m_Project &&
           m_Employee == other.m_Employee && m_SubAccount == other.m_SubAccount && SameNum(m_Debit, other.m_Debit) &&
           SameNum(m_Credit, other.m_Credit) && SameNum(m_BalanceAfter, other.m_BalanceAfter) &&
           m_ObjectList == other.m_ObjectList && SameDate(m_RowDate, other.m_RowDate) && m_RowText == other.m_RowText &&
           SameNum(m_Quantity, other.m_Quantity) && m_RowSignature == other.m_RowSignature &&
           m_RowKind == other.m_RowKind;
}

// ---- CTrans -------------------------------------------------------------------------------

CTrans::CTrans(CTransHanterare* owner) : CTrans(owner, ToBeRead{})
{
    m_Signature = GetDataHost().GetUserSignature();
}

CTrans::CTrans(CTransHanterare* owner, ToBeRead) : m_Owner(owner)
{
    const CBokfData& data = GetBokfData();
    if (data.m_FiscalYearEnd.HoldsValue())
        m_Date = data.m_FiscalYearEnd;
    m_State.SetValue(TRANSSTATE_NOT_EXPORTED);
    m_Difference.SetEmpty();
}

// Rows added or removed change the store's account totals.
static void RowsChanged(CTransHanterare* owner)
{
    if (owner)
        owner->InvalidateTotals();
}

CTransRad* CTrans::AddRow()
{
    RowsChanged(m_Owner);
    m_Rows.push_back(std::make_unique<CTransRad>());
    CTransRad* row = m_Rows.back().get();
    row->m_TransNumber = m_Number;
    return row;
}

void CTrans::Clear()
{
    m_Date = CPDateEx();
    m_ExportDate = CPDateEx();
    m_Comment.Empty();
    m_Text.Empty();
    m_State.SetValue(TRANSSTATE_NOT_EXPORTED);
    m_Rows.clear();
    RowsChanged(m_Owner);
}

bool CTrans::IsEmpty() const
{
    return m_SavedDate.IsBlank() && m_Comment.IsEmpty() && m_State.GetValue() == TRANSSTATE_NOT_EXPORTED &&
           m_Rows.empty();
}

bool CTrans::operator==(const CTrans& other) const
{
    if (!(m_Series == other.m_Series && SameInt(m_Number, other.m_Number) && SameDate(m_Date, other.m_Date) &&
          m_Signature == other.m_Signature && SameDate(m_SavedDate, other.m_SavedDate) &&
          SameDate(m_ExportDate, other.m_ExportDate) && m_Comment == other.m_Comment && m_Text == other.m_Text &&
          SameInt(m_State, other.m_State) && m_Rows.size() == other.m_Rows.size()))
        return false;
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (!(*m_Rows[i] == *other.m_Rows[i]))
            return false;
    return true;
}

void CTrans::CopyFrom(const CTrans& other)
{
    if (this == &other)
        return;
    m_Series = other.m_Series;
    m_Number = other.m_Number;
    m_Date = other.m_Date;
    m_Signature = other.m_Signature;
    m_SavedDate = other.m_SavedDate;
    m_ExportDate = other.m_ExportDate;
    m_Comment = other.m_Comment;
    m_Text = other.m_Text;
    m_State = other.m_State;
    m_Stored = other.m_Stored;
    m_Difference = other.m_Difference;
    m_Rows.clear();
    for (const auto& row : other.m_Rows)
        m_Rows.push_back(std::make_unique<CTransRad>(*row));
    RowsChanged(m_Owner);
}

void CTrans::AddRows(const CTransRadList& rows)
{
    // Copied first: the rows may be this transaction's own.
    std::vector<std::unique_ptr<CTransRad>> copies;
    for (const auto& row : rows) {
        copies.push_back(std::make_unique<CTransRad>(*row));
        copies.back()->m_TransNumber = m_Number;
    }
    for (auto& row : copies)
        m_Rows.push_back(std::move(row));
    RowsChanged(m_Owner);
}

void CTrans::RemoveRow(int i)
{
    if (i < 0 || i >= GetRowCount())
        return;
    m_Rows.erase(m_Rows.begin() + i);
    RowsChanged(m_Owner);
    RecalculateBalances();
}

void CTrans::RemoveRowsWithoutAccount()
{
    std::erase_if(m_Rows, [](const std::unique_ptr<CTransRad>& row) { return row->m_Account.GetValue() == 0; });
    RowsChanged(m_Owner);
}

void CTrans::SetBokforesEj()
{
    m_State.SetValue(TRANSSTATE_BOKFORES_EJ);
}

void CTrans::ClearBokforesEj()
{
    int state = m_State.GetValue();
    bool valid = m_State.GetState() == INT_STATE_VALUE && state >= 0 && state <= 2;
    if (state == TRANSSTATE_BOKFORES_EJ || !valid)
        m_State.SetValue(TRANSSTATE_NOT_EXPORTED);
}

CInt CTrans::GetDisplayNumber() const
{
    CInt n;
    if (!m_Owner || !m_Owner->IsClosingStore()) {
        n.SetEmpty();
        return n;
    }
    n = m_Number;
    if (m_State.GetValue() == TRANSSTATE_BOKFORES_EJ && m_Number.GetState() == INT_STATE_VALUE &&
        m_Number.GetValue() != INT_MIN)
        n.SetValue(-m_Number.GetValue());
    return n;
}

bool CTrans::GetAccountTotals(int account, CNum2& debit, CNum2& credit, CNum2& balanceAfter) const
{
    bool any = false;
    for (const auto& row : m_Rows) {
        if (row->m_Account.GetValue() != account)
            continue;
        any = true;
        if (row->m_RowKind == ROWKIND_REMOVED)
            continue;
        debit += row->m_Debit;
        credit += row->m_Credit;
        if (row->m_BalanceAfter != CNum2())
            balanceAfter = row->m_BalanceAfter;
    }
    return any;
}

void CTrans::RecalculateBalances()
{
    CNum2 debitSum;
    CNum2 creditSum;
    CKontoHanterare& chart = GetKontoHanterare();
    for (size_t i = 0; i < m_Rows.size(); ++i) {
        CTransRad& row = *m_Rows[i];
        debitSum += row.m_Debit;
        creditSum += row.m_Credit;
        int account = row.m_Account.GetValue();
        CKonto* konto = chart.FindAccount(account);
        if (!konto)
            continue;
        CNum2 balance;
        balance += konto->m_BookBalance;
        if (m_Owner) {
            for (int t = 0; t < m_Owner->GetCount(); ++t) {
                const CTrans& earlier = *m_Owner->m_transactions[static_cast<size_t>(t)];
                if (earlier.m_Series == m_Series && SameInt(earlier.m_Number, m_Number))
                    break;
                for (const auto& r : earlier.m_Rows) {
                    if (r->m_Account.GetValue() == account) {
                        balance += r->m_Debit;
                        balance -= r->m_Credit;
                    }
                }
            }
        }
        for (size_t j = 0; j < i; ++j) {
            const CTransRad& r = *m_Rows[j];
            if (r.m_Account.GetValue() == account) {
                balance += r.m_Debit;
                balance -= r.m_Credit;
            }
        }
        balance += row.m_Debit;
        balance -= row.m_Credit;
        row.m_BalanceAfter = balance;
    }
    m_Difference = CNum2::Minus(debitSum, creditSum);
}

static std::vector<int> DistinctAccounts(const CTransRadList& rows)
{
    std::vector<int> accounts;
    for (const auto& row : rows) {
        int a = row->m_Account.GetValue();
        if (std::find(accounts.begin(), accounts.end(), a) == accounts.end())
            accounts.push_back(a);
    }
    return accounts;
}

void CTrans::UpdateAccounts() const
{
    NotifyAccountsChanged(DistinctAccounts(m_Rows));
}

// ---- free functions -----------------------------------------------------------------------

CString FormatTransactionId(const CTrans& trans)
{
    CString number = trans.m_Number.GetText();
    if (trans.m_Series.IsEmpty())
        return number;
    std::int64_t value = 0;
    bool numericSeries = ParseWholeNumberText(trans.m_Series, value) && value >= INT_MIN && value <= INT_MAX;
    CString text = trans.m_Series;
    if (numericSeries)
        text += ' ';
    text += number;
    return text;
}

void ParseTransactionId(const char* text, CString& series, CInt& number)
{
    series.Empty();
    number.SetEmpty();
    CString s = text ? text : "";
    CString numberText;
    if (s.Find(' ') >= 0) {
        std::vector<CString> parts;
        int start = 0;
        for (;;) {
            int blank = s.Find(' ', start);
            if (blank < 0) {
                parts.push_back(s.Mid(start));
                break;
            }
            parts.push_back(s.Mid(start, blank - start));
            start = blank + 1;
        }
        if (parts.size() != 2)
            return;
        series = parts[0];
        numberText = parts[1];
    } else {
        int i = 0;
        while (i < s.GetLength() && (s[i] < '0' || s[i] > '9'))
            ++i;
        series = s.Left(i);
        numberText = s.Mid(i);
    }
    number.SetFromText(numberText);
}

void NotifyAccountsChanged(const std::vector<int>& accounts)
{
    // The accounts' balances are asked for below: totals from before the change must not answer.
    GetClosingTransStore().InvalidateTotals();
    GetVoucherStore().InvalidateTotals();
    std::vector<int> distinct;
    std::unordered_set<int> seen;
    for (int a : accounts)
        if (seen.insert(a).second)
            distinct.push_back(a);
    // Each dependent recalculates once for the whole batch.
    GetKontoHanterare().OnAccountsChanged(distinct);
    GetDataHost().RecheckReportForAccounts(distinct);
}

void RefreshAfterTransactionChange()
{
    GetClosingTransStore().InvalidateTotals();
    CKontoHanterare& chart = GetKontoHanterare();
    chart.InvalidateTotals();
    GetDataHost().RefreshAfterTransactionChange();
    chart.InvalidateTotals();
}

// ---- the records of the closing file ------------------------------------------------------

// A row written at once into the write-behind when it has room for the longest the row can
// take: the values one by one cost a check of the room and a call each, a million rows over.
static bool WriteRowAtOnce(const CTransRad& row, CPCacheFile& file)
{
    const CString* texts[] = {&row.m_ResultUnit.Get(), &row.m_Project.Get(),    &row.m_Employee.Get(),
                              &row.m_SubAccount.Get(), &row.m_ObjectList.Get(), &row.m_RowText.Get(),
                              &row.m_RowSignature.Get()};
    std::size_t need = 4 * 4 + 4 * (kMaxPlainNumber + 3) + 11 + 3;
    for (const CString* text : texts) {
        if (text->GetLength() > 0xFFFF)
            return false;
        need += static_cast<std::size_t>(text->GetLength()) + 3;
    }
    uint8_t* const start = need < 0x40000 ? file.WriteRoom(static_cast<unsigned>(need)) : nullptr;
    if (!start)
        return false;
    uint8_t* p = start;
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(row.m_TransNumber.GetValue()));
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(row.m_RowNumber.GetValue()));
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(row.m_Account.GetValue()));
    p = CPCacheFile::PutText(p, row.m_ResultUnit);
    p = CPCacheFile::PutText(p, row.m_Project);
    p = CPCacheFile::PutText(p, row.m_Employee);
    p = CPCacheFile::PutText(p, row.m_SubAccount);
    p = CPCacheFile::PutNumber(p, row.m_Debit.GetScaled(), row.m_Debit.GetState(), 2);
    p = CPCacheFile::PutNumber(p, row.m_Credit.GetScaled(), row.m_Credit.GetState(), 2);
    p = CPCacheFile::PutNumber(p, row.m_BalanceAfter.GetScaled(), row.m_BalanceAfter.GetState(), 2);
    p = CPCacheFile::PutInt(p, static_cast<uint32_t>(row.m_RowKind));
    p = CPCacheFile::PutText(p, row.m_ObjectList);
    char date[11];
    p = CPCacheFile::PutText(p, date, FormatWrittenDate(row.m_RowDate, date));
    p = CPCacheFile::PutText(p, row.m_RowText);
    p = CPCacheFile::PutNumber(p, row.m_Quantity.GetScaled(), row.m_Quantity.GetState(), 6);
    p = CPCacheFile::PutText(p, row.m_RowSignature);
    file.Wrote(static_cast<std::size_t>(p - start));
    return true;
}

void CTransRad::Write(CPCacheFile& file) const
{
    if (WriteRowAtOnce(*this, file))
        return;
    file.WriteInt(static_cast<uint32_t>(m_TransNumber.GetValue()));
    file.WriteInt(static_cast<uint32_t>(m_RowNumber.GetValue()));
    file.WriteInt(static_cast<uint32_t>(m_Account.GetValue()));
    file.WriteString(m_ResultUnit);
    file.WriteString(m_Project);
    file.WriteString(m_Employee);
    file.WriteString(m_SubAccount);
    file.WriteScaledNumber(m_Debit.GetScaled(), m_Debit.GetState(), 2);
    file.WriteScaledNumber(m_Credit.GetScaled(), m_Credit.GetState(), 2);
    file.WriteScaledNumber(m_BalanceAfter.GetScaled(), m_BalanceAfter.GetState(), 2);
    file.WriteInt(static_cast<uint32_t>(m_RowKind));
    file.WriteString(m_ObjectList);
    WriteDateText(file, m_RowDate);
    file.WriteString(m_RowText);
    file.WriteScaledNumber(m_Quantity.GetScaled(), m_Quantity.GetState(), 6);
    file.WriteString(m_RowSignature);
}

namespace {

// An amount of a row: the writer's own form straight into the row, anything else through the
// number class.
void ReadRowNumber(CPCacheFile& file, CRowNum2& target)
{
    int64_t scaled = 0;
    int32_t state = NUM_VALUE;
    if (file.ReadWrittenNumber(2, scaled, state))
        target.SetStored(scaled, state);
    else
        target = file.ReadNum2();
}

void ReadRowNumber(CPCacheFile& file, CRowNum6& target)
{
    int64_t scaled = 0;
    int32_t state = NUM_VALUE;
    if (file.ReadWrittenNumber(6, scaled, state))
        target.SetStored(scaled, state);
    else
        target = file.ReadNum6();
}

} // namespace

// The fields of a row of the current layout before its date, and those after it, each taken at
// once from the read-ahead when they lie whole in it in the writer's own forms (false, with
// nothing read, otherwise); the date between them goes through the date reader.
static bool ReadRowHeadAtOnce(CTransRad& row, CPCacheFile& file)
{
    CPCacheFile::Cursor at(file);
    uint32_t transNumber, rowNumber, account, kind;
    int64_t debit, credit, balance;
    int32_t debitState, creditState, balanceState;
    if (!(at.TakeInt(transNumber) && at.TakeInt(rowNumber) && at.TakeInt(account) && at.TakeText(row.m_ResultUnit) &&
          at.TakeText(row.m_Project) && at.TakeText(row.m_Employee) && at.TakeText(row.m_SubAccount) &&
          at.TakeNumber(2, debit, debitState) && at.TakeNumber(2, credit, creditState) &&
          at.TakeNumber(2, balance, balanceState) && at.TakeInt(kind) && at.TakeText(row.m_ObjectList)))
        return false;
    row.m_TransNumber.SetValue(static_cast<int>(transNumber));
    row.m_RowNumber.SetValue(static_cast<int>(rowNumber));
    row.m_Account.SetValue(static_cast<int>(account));
    row.m_Debit.SetStored(debit, debitState);
    row.m_Credit.SetStored(credit, creditState);
    row.m_BalanceAfter.SetStored(balance, balanceState);
    row.m_RowKind = static_cast<int>(kind);
    at.Commit();
    return true;
}

static bool ReadRowTailAtOnce(CTransRad& row, CPCacheFile& file)
{
    CPCacheFile::Cursor at(file);
    int64_t quantity;
    int32_t quantityState;
    if (!(at.TakeText(row.m_RowText) && at.TakeNumber(6, quantity, quantityState) && at.TakeText(row.m_RowSignature)))
        return false;
    row.m_Quantity.SetStored(quantity, quantityState);
    at.Commit();
    return true;
}

void CTransRad::Read(CPCacheFile& file)
{
    const int level = file.m_nVersion;
    // The current layout (no old row text) taken at once where it can be; what cannot is read
    // value by value below.
    if (level >= 127 && ReadRowHeadAtOnce(*this, file)) {
        ReadDateText(file, m_RowDate);
        if (!ReadRowTailAtOnce(*this, file)) {
            file.ReadString(m_RowText);
            ReadRowNumber(file, m_Quantity);
            file.ReadString(m_RowSignature);
        }
        return;
    }
    m_TransNumber.SetValue(static_cast<int>(file.ReadInt()));
    m_RowNumber.SetValue(static_cast<int>(file.ReadInt()));
    m_Account.SetValue(static_cast<int>(file.ReadInt()));
    file.ReadString(m_ResultUnit);
    file.ReadString(m_Project);
    if (level >= 115)
        file.ReadString(m_Employee);
    file.ReadString(m_SubAccount);
    ReadRowNumber(file, m_Debit);
    ReadRowNumber(file, m_Credit);
    ReadRowNumber(file, m_BalanceAfter);
    if (level <= 119)
        file.ReadString(m_RowText);
    else if (level <= 126)
        file.ReadString(); // the old row text, replaced by the row text below
    if (level >= 122)
        m_RowKind = static_cast<int>(file.ReadInt());
    if (level >= 124) {
        file.ReadString(m_ObjectList);
        ReadDateText(file, m_RowDate);
        file.ReadString(m_RowText);
        ReadRowNumber(file, m_Quantity);
        file.ReadString(m_RowSignature);
    }
}

void CTrans::Write(CPCacheFile& file) const
{
    file.WriteString(m_Series);
    file.WriteInt(static_cast<uint32_t>(m_Number.GetValue()));
    WriteDateText(file, m_Date);
    file.WriteString(m_Signature);
    WriteDateText(file, m_SavedDate);
    WriteDateText(file, m_ExportDate);
    file.WriteString(m_Comment);
    file.WriteString(m_Text);
    file.WriteInt(static_cast<uint32_t>(m_State.GetValue()));
    file.WriteInt(0);
    file.WriteInt(0);
    file.WriteInt(static_cast<uint32_t>(m_Rows.size()));
    for (const auto& row : m_Rows)
        row->Write(file);
}

void CTrans::Read(CPCacheFile& file)
{
    const int level = file.m_nVersion;
    m_Stored = true;
    if (level >= 124)
        file.ReadString(m_Series);
    m_Number.SetValue(static_cast<int>(file.ReadInt()));
    ReadDateText(file, m_Date);
    file.ReadString(m_Signature);
    ReadDateText(file, m_SavedDate);
    ReadDateText(file, m_ExportDate);
    file.ReadString(m_Comment);
    file.ReadString(m_Text);
    m_State.SetValue(static_cast<int>(file.ReadInt()));
    file.ReadInt();
    file.ReadInt();
    uint32_t rows = file.ReadInt();
    // Three integers, four texts and three numbers at the least.
    if (!file.IsOk() || uint64_t{rows} * 33 > file.GetRemaining()) {
        file.SetError();
        return;
    }
    m_Rows.reserve(rows);
    for (uint32_t i = 0; i < rows && file.IsOk(); ++i) {
        auto row = std::make_unique<CTransRad>();
        row->Read(file);
        m_Rows.push_back(std::move(row));
    }
}
