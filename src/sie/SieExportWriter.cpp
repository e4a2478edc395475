#include "sie/SieExportWriter.h"

#include "app/ProgramSession.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"
#include "mainwindow/SieExport.h"
#include "platform/os/FileSystem.h"
#include "platform/text/CodePage.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"
#include "system/Version.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <charconv>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

enum : unsigned {
    IDS_SIE_CANNOT_CREATE = 28000,
    IDS_SIE_PROGRAM_NAME = 28001,
    IDS_SIE_FLAGGA = 61120,
    IDS_SIE_FORMAT = 61121,
    IDS_SIE_SIETYP = 61122,
    IDS_SIE_PROGRAM = 61123,
    IDS_SIE_GEN = 61124,
    IDS_SIE_FNAMN = 61125,
    IDS_SIE_FNR = 61126,
    IDS_SIE_ORGNR = 61127,
    IDS_SIE_ADRESS = 61128,
    IDS_SIE_RAR = 61129,
    IDS_SIE_KONTO = 61130,
    IDS_SIE_SRU = 61131,
    IDS_SIE_IB = 61134,
    IDS_SIE_UB = 61135,
    IDS_SIE_RES = 61136,
    IDS_SIE_VER = 61139,
    IDS_SIE_TRANS = 61140,
    IDS_SIE_BTRANS = 61142,
    IDS_SIE_KPTYP = 61144,
    IDS_SIE_RTRANS = 61169,
    IDS_SIE_UNREADABLE_ACCOUNTS = 28110,
    IDS_SIE_UNREADABLE_ROWS = 28116,
    IDS_EXPORT_ABORTED = 24165,
};

// A text inside a record pattern's quotes.
CString Escaped(const CString& text)
{
    return SieEscapedText(text);
}

// Balances and row amounts: two decimals, "." as the point, no grouping. An amount in error
// has no number to write: the caller names it and writes no file.
CString AmountText(const CNum2& amount)
{
    return amount.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE);
}

// One more entry of a list of the warning (", " between entries).
void AddToList(CString& list, const CString& entry)
{
    if (!list.IsEmpty())
        list += ", ";
    list += entry;
}

bool WritesEmployees()
{
    return GetBokfData().m_BookkeepingProduct.GetValue() == 3;
}

bool IsToBePosted(const CTrans& trans)
{
    return trans.m_State.GetValue() != TRANSSTATE_BOKFORES_EJ;
}

// No registration date, no signature, not marked "Bokföres ej" and no rows.
bool IsEmptyVoucher(const CTrans& trans)
{
    return !trans.m_SavedDate.IsSet() && trans.m_Signature.IsEmpty() && IsToBePosted(trans) &&
           trans.GetRowCount() == 0;
}

CString VersionWord()
{
    const CString version = GetOwnVersionString("FileVersion");
    const int blank = version.Find(' ');
    return blank < 0 ? version : version.Left(blank);
}

// A date as a field: eight digits, or "" so that the fields after it keep their places.
CString DateField(const CPDate& date)
{
    return SieFieldText(SieDateText(date));
}

CString NumberText(const CRowInt& number)
{
    return number.IsEmpty() ? CString() : StrFormat("%d", number.GetValue());
}

CString ObjectListOf(const CTransRad& row)
{
    if (!row.m_ObjectList.IsEmpty())
        return row.m_ObjectList;
    CString list;
    if (!row.m_ResultUnit.IsEmpty())
        list += StrFormat(" 1 \"%s\" ", Escaped(row.m_ResultUnit));
    if (!row.m_Project.IsEmpty())
        list += StrFormat(" 6 \"%s\" ", Escaped(row.m_Project));
    if (WritesEmployees() && !row.m_Employee.IsEmpty())
        list += StrFormat(" 7 \"%s\" ", Escaped(row.m_Employee));
    return list;
}

// True when SieEscapedText gives the text back as it stands.
bool NeedsNoEscape(std::string_view text)
{
    for (const char c : text)
        if (c == '"' || c == '\\' || c == '\r' || c == '\n' || c == '\x1A')
            return false;
    return true;
}

// A record pattern of the resources ("#KONTO %d \"%s\"") taken apart once, so that the records
// written once an account are put together without formatting each: its literal pieces and,
// between them, "%d" for a number and "%s" for a text ("%%" is a percent sign). A pattern with
// any other directive, or values that do not match its directives, is formatted as before.
class CRecordPattern
{
public:
    explicit CRecordPattern(unsigned id) : m_id(id)
    {
        const CString pattern = LoadResString(id);
        const std::string_view text = pattern.view();
        std::string piece;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '%') {
                piece += text[i];
                continue;
            }
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            ++i;
            if (next == '%') {
                piece += '%';
                continue;
            }
            if (next != 'd' && next != 's') {
                m_taken = false;
                return;
            }
            m_pieces.push_back(piece);
            piece.clear();
            m_numbers.push_back(next == 'd');
        }
        m_pieces.push_back(piece);
    }

    // The record with the values, in the program's code page.
    template <class... A>
    void Format(std::string& out, const A&... values) const
    {
        out.clear();
        if (m_taken && sizeof...(A) == m_numbers.size() && Matches(0, values...)) {
            size_t n = 0;
            (Append(out, n++, values), ...);
            out += m_pieces.back();
            return;
        }
        out = StrFormatRes(m_id, values...).view();
    }

private:
    static bool IsNumber(int) { return true; }
    static bool IsNumber(const CString&) { return false; }
    bool Matches(size_t) const { return true; }
    template <class V, class... A>
    bool Matches(size_t n, const V& value, const A&... rest) const
    {
        return m_numbers[n] == IsNumber(value) && Matches(n + 1, rest...);
    }
    void Append(std::string& out, size_t n, int value) const
    {
        out += m_pieces[n];
        char digits[16];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
    }
    void Append(std::string& out, size_t n, const CString& value) const
    {
        out += m_pieces[n];
        out += value.view();
    }

    unsigned m_id;
    bool m_taken = true;
    std::vector<std::string> m_pieces;
    std::vector<bool> m_numbers;
};

class CSieWriterServiceImpl : public CSieWriterService
{
public:
    int Export(const CString& path, int kind, bool leaveOutNotBooked) override
    {
        CExpSIE writer;
        int voucherCount = 0;
        return writer.Export(path, kind, voucherCount, leaveOutNotBooked) ? 1 : 0;
    }
};

} // namespace

CExpSIE::~CExpSIE()
{
    if (m_file.IsOpen())
        m_file.Close();
}

bool CExpSIE::WriteLine(const CString& text)
{
    return WriteText(text.view());
}

bool CExpSIE::WriteText(std::string_view text)
{
    // Code page 437 and the program's agree below 0x80: a line of those goes as it is.
    m_line.clear();
    bool ascii = true;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        m_line.append(text);
    else
        m_line = AnsiToPc8(text);
    m_line += "\r\n";
    if (!WriteSieBytes(m_file, m_line))
        m_writeFailed = true;
    return !m_writeFailed;
}

bool CExpSIE::Export(const CString& path, int kind, int& voucherCount, bool leaveOutNotBooked)
{
    voucherCount = 0;
    m_kind = kind;
    m_writeFailed = false;
    m_unreadableAccounts.Empty();
    m_unreadableRows.Empty();
    const CString temporary = path + StrFormat(".%d.tmp", static_cast<int>(getpid()));
    if (!m_file.Open(temporary, CFile::modeCreate | CFile::modeReadWrite | CFile::shareDenyWrite | CFile::typeBinary))
    {
        WarningBox(StrFormatRes(IDS_SIE_CANNOT_CREATE, path));
        return false;
    }
    m_file.EnableWriteCache();
    bool ok = WriteHead() && WriteAccounts();
    if (ok && m_kind != 2)
        ok = WriteBalances();
    if (ok && (m_kind == 1 || m_kind == 2))
        ok = WriteVouchers(voucherCount, leaveOutNotBooked);
    m_file.Close();
    ok = ok && !m_writeFailed && m_file.IsOk();
    // A reader takes no file with a field that is no number where a number stands: an amount
    // that cannot be read is named, and the target stays as it was.
    if (ok && (!m_unreadableAccounts.IsEmpty() || !m_unreadableRows.IsEmpty())) {
        CString warning;
        if (!m_unreadableAccounts.IsEmpty())
            warning += LoadResString(IDS_SIE_UNREADABLE_ACCOUNTS) + m_unreadableAccounts + "\n\n";
        if (!m_unreadableRows.IsEmpty())
            warning += LoadResString(IDS_SIE_UNREADABLE_ROWS) + m_unreadableRows + "\n\n";
        WarningBox(warning + LoadResString(IDS_EXPORT_ABORTED));
        ok = false;
    }
    // The target is replaced only by a file written whole.
    if (ok)
        ok = MoveFileEx(temporary, path, MOVEFILE_REPLACE_EXISTING);
    if (!ok)
        DeleteFile(temporary);
    return ok;
}

bool CExpSIE::WriteHead()
{
    CBokfData& data = GetBokfData();
    const CProgramSession* app = GetProgramSession();
    CString customer = app ? app->m_activeData.customerNumber : CString();
    // Kept as a folder's name in places, with the separator after it.
    while (!customer.IsEmpty() && customer[customer.GetLength() - 1] == '\\')
        customer = customer.Left(customer.GetLength() - 1);
    const CString address = app ? app->m_activeData.address : CString();
    const CString postalAddress = app ? app->m_activeData.postalAddress : CString();
    return WriteLine(StrFormatRes(IDS_SIE_FLAGGA, 0)) && WriteLine(LoadResString(IDS_SIE_FORMAT)) &&
           WriteLine(StrFormatRes(IDS_SIE_SIETYP, m_kind == 0 ? 1 : 4)) &&
           WriteLine(StrFormatRes(IDS_SIE_PROGRAM, LoadResString(IDS_SIE_PROGRAM_NAME), VersionWord())) &&
           WriteLine(StrFormatRes(IDS_SIE_GEN, SieDateText(CPDate::CPDateToday()))) &&
           WriteLine(StrFormatRes(IDS_SIE_FNAMN, Escaped(data.m_CompanyName))) &&
           // The company's number with the bureau, which a file names it by; none without one.
           (customer.IsEmpty() || WriteLine(StrFormatRes(IDS_SIE_FNR, Escaped(customer)))) &&
           WriteLine(StrFormatRes(IDS_SIE_ORGNR, SieFieldText(data.GetOrgNumberText()))) &&
           WriteLine(StrFormatRes(IDS_SIE_ADRESS, CString(), Escaped(address), Escaped(postalAddress), CString())) &&
           WriteLine(StrFormatRes(IDS_SIE_RAR, 0, DateField(data.m_FiscalYearStart), DateField(data.m_FiscalYearEnd))) &&
           // A first fiscal year has no previous one: no "#RAR -1" with empty dates.
           (!(data.m_PrevYearStart.IsSet() && data.m_PrevYearEnd.IsSet()) ||
            WriteLine(StrFormatRes(IDS_SIE_RAR, -1, DateField(data.m_PrevYearStart), DateField(data.m_PrevYearEnd)))) &&
           WriteLine(StrFormatRes(IDS_SIE_KPTYP, SieFieldText(data.GetChartTypeName())));
}

bool CExpSIE::WriteAccounts()
{
    CKontoHanterare& chart = GetKontoHanterare();
    const CNum2 zero(0);
    const CRecordPattern kontoRecord(IDS_SIE_KONTO);
    const CRecordPattern sruRecord(IDS_SIE_SRU);
    std::string record;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
    {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        const bool creditSide = account->m_BaseAccountCredit != 0 && account->GetClosingBalance() < zero;
        const int fieldCode = creditSide ? account->m_FieldCode1Credit : account->m_FieldCode1;
        if (NeedsNoEscape(account->m_Name.view()))
            kontoRecord.Format(record, account->m_Number, account->m_Name);
        else
            kontoRecord.Format(record, account->m_Number, Escaped(account->m_Name));
        if (!WriteText(record))
            return false;
        // A code of 0 is none: an account without a code gets no SRU record.
        if (fieldCode != 0) {
            sruRecord.Format(record, account->m_Number, fieldCode);
            if (!WriteText(record))
                return false;
        }
    }
    return true;
}

bool CExpSIE::WriteBalances()
{
    CKontoHanterare& chart = GetKontoHanterare();
    const CRecordPattern ubRecord(IDS_SIE_UB);
    const CRecordPattern resRecord(IDS_SIE_RES);
    const CRecordPattern ibRecord(IDS_SIE_IB);
    std::string record;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
    {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        // The number as it stands: five- and six-digit accounts from 3000 are result accounts too.
        const bool balanceAccount = account->m_Number < 3000;
        const CRecordPattern& pattern = balanceAccount ? ubRecord : resRecord;
        const CNum2 closing = account->GetClosingBalance();
        if (closing.IsError() || account->m_PrevYearBalance.IsError()) {
            AddToList(m_unreadableAccounts, StrFormat("%d", account->m_Number));
            continue;
        }
        if (!closing.IsEmpty()) {
            pattern.Format(record, 0, account->m_Number, AmountText(closing));
            if (!WriteText(record))
                return false;
        }
        if (account->m_PrevYearBalance.IsEmpty())
            continue;
        const CString previous = AmountText(account->m_PrevYearBalance);
        pattern.Format(record, -1, account->m_Number, previous);
        if (!WriteText(record))
            return false;
        if (balanceAccount) {
            ibRecord.Format(record, 0, account->m_Number, previous);
            if (!WriteText(record))
                return false;
        }
    }
    return true;
}

bool CExpSIE::WriteVouchers(int& voucherCount, bool leaveOutNotBooked)
{
    CTransHanterare store(TRANSSTORE_VOUCHERS);
    // A closing made from an earlier one keeps that year's imported vouchers: the file names
    // one fiscal year in its RAR record and carries only the vouchers dated inside it.
    std::unordered_set<const CTrans*> otherYear;
    if (m_kind == 1)
    {
        store.CopyFrom(GetVoucherStore());
        const CBokfData& data = GetBokfData();
        const CString first = SieDateText(data.m_FiscalYearStart);
        const CString last = SieDateText(data.m_FiscalYearEnd);
        for (int i = 0; i < store.GetCount(); ++i)
        {
            const CTrans* trans = store.GetTransactionAt(i);
            const CString date = SieDateText(trans->m_Date);
            if (!date.IsEmpty() && !first.IsEmpty() && !last.IsEmpty() &&
                (date.view() < first.view() || date.view() > last.view()))
                otherYear.insert(trans);
        }
    }
    const CTransHanterare& closing = GetClosingTransStore();
    for (int i = 0; i < closing.GetCount(); ++i)
    {
        const CTrans* trans = closing.GetTransactionAt(i);
        if (!trans || IsEmptyVoucher(*trans) || (leaveOutNotBooked && !IsToBePosted(*trans)))
            continue;
        if (m_kind != 1 && !IsToBePosted(*trans))
            continue;
        for (int r = 0; r < trans->GetRowCount(); ++r)
        {
            const CTransRad* row = trans->GetRow(r);
            if (!row)
                continue;
            if (!row->m_ResultUnit.IsEmpty())
            {
                store.AddDimension(1, -1, "#DIM 1 Resultatenhet");
                store.AddObject(1, row->m_ResultUnit.GetString(), row->m_ResultUnit.GetString());
            }
            if (!row->m_Project.IsEmpty())
            {
                store.AddDimension(6, -1, "#DIM 6 Projekt");
                store.AddObject(6, row->m_Project.GetString(), row->m_Project.GetString());
            }
            if (WritesEmployees() && !row->m_Employee.IsEmpty())
            {
                store.AddDimension(7, -1, "#DIM 7 Medarbetare");
                store.AddObject(7, row->m_Employee.GetString(), row->m_Employee.GetString());
            }
        }
        store.AppendTransaction(CTrans::ToBeRead{})->CopyFrom(*trans);
    }
    store.SortIndex(false);

    if (!WriteLine(store.GetDimensionLines()))
        return false;
    CString objects;
    for (int i = 0; i < store.GetObjectCount(); ++i)
    {
        const CSieObjekt& object = store.GetObject(i);
        if (i > 0)
            objects += "\r\n";
        objects += StrFormat("#OBJEKT %d \"%s\" \"%s\"", object.m_Dimension, Escaped(object.m_Code), Escaped(object.m_Name));
    }
    if (!WriteLine(objects))
        return false;

    for (int position = 0; position < store.GetCount(); ++position)
    {
        const CTrans* voucher = store.GetTransaction(position);
        if (!voucher || IsEmptyVoucher(*voucher) || (m_kind != 1 && !IsToBePosted(*voucher)) ||
            otherYear.count(voucher) != 0)
            continue;
        if (!WriteVoucher(*voucher, voucherCount))
            return false;
    }
    return true;
}

bool CExpSIE::WriteVoucher(const CTrans& voucher, int& voucherCount)
{
    const CString series = voucher.m_Series.IsEmpty() ? CString("A") : voucher.m_Series;
    ++voucherCount;
    if (!WriteLine(StrFormatRes(IDS_SIE_VER, SieFieldText(series), SieFieldText(NumberText(voucher.m_Number)),
                                DateField(voucher.m_Date), Escaped(voucher.m_Text))) ||
        !WriteLine("{"))
        return false;
    for (int r = 0; r < voucher.GetRowCount(); ++r)
    {
        const CTransRad* row = voucher.GetRow(r);
        if (!row)
            continue;
        CNum2 amount;
        CNum::Subtract(row->m_Debit.Get(), row->m_Credit.Get(), amount);
        if (amount.IsError()) {
            AddToList(m_unreadableRows, StrFormat("%s %s konto %d", series.GetString(),
                                                  NumberText(voucher.m_Number).GetString(), row->m_Account.GetValue()));
            continue;
        }
        // Every field has its place, an empty one written "": a reader counts fields, so a
        // missing date or quantity would move the text and the signature one place on.
        const CString date = SieFieldText(row->m_RowDate.IsSet() ? row->m_RowDate.FormatDate(2, 0) : CString());
        const CNum6 quantity = row->m_Quantity.Get();
        const CString quantityText = SieFieldText(
            quantity.IsEmpty() || quantity.IsError() ? CString() : quantity.FormatText(NUMFMT_TRIMMED, '.', NUMCHAR_NONE));
        const int account = row->m_Account.GetValue();
        const CString objects = ObjectListOf(*row);
        const CString amountText = SieFieldText(AmountText(amount));
        const CString text = SieQuotedText(row->m_RowText);
        const CString signature = SieQuotedText(row->m_RowSignature);
        auto line = [&](unsigned pattern) {
            return WriteLine(StrFormatRes(pattern, account, objects, amountText, date, text, quantityText, signature));
        };
        bool ok = true;
        if (row->m_RowKind == ROWKIND_ADDED)
            ok = line(IDS_SIE_RTRANS) && line(IDS_SIE_TRANS);
        else if (row->m_RowKind == ROWKIND_REMOVED)
            ok = line(IDS_SIE_BTRANS);
        else
            ok = line(IDS_SIE_TRANS);
        if (!ok)
            return false;
    }
    return WriteLine("}");
}

void RegisterSieWriterService()
{
    static CSieWriterServiceImpl service;
    GetStartupRegistry().ReplaceService<CSieWriterService>(&service);
}
