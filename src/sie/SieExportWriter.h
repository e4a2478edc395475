#pragma once

// The SIE writer: the open closing as an SIE file in code page 437. Three kinds: 0 the chart
// with balances (SIE 1), 1 all transactions with the chart and balances (SIE 4: the imported
// vouchers and the closing transactions), 2 the posting orders (SIE 4: the chart and the closing
// transactions to be posted, no balances).
//
// The file is written beside the target under a temporary name and renamed over the target only
// when every write succeeded, so that a failed export leaves an existing file as it was.

#include "platform/text/String.h"
#include "values/Num.h"
#include "system/WriteFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CKonto;
class CTrans;
class CTransHanterare;

// What an export of the chart with balances (kind 0) wrote of the chart and its balances, each
// field as a reader of the file takes it back: the XML export puts its chart together from these
// instead of reading the file it has just had written.
struct SieChartRecords
{
    // The lines before the first account, as written (code page 437, CR LF after each): few, and
    // read back through the reader itself.
    std::string head;
    struct Account
    {
        int number = 0;
        // 0: no SRU record.
        int fieldCode = 0;
        // The name's field without its quotes (escaped as written and through code page 437),
        // at this place in names.
        uint32_t nameStart = 0;
        uint32_t nameLength = 0;
    };
    std::vector<Account> accounts;
    // The names of all accounts one after the other: one room for the chart, not one a name.
    std::string names;
    std::string_view NameOf(const Account& account) const { return std::string_view(names).substr(account.nameStart, account.nameLength); }
    // The year-0 closing (UB or RES 0), the previous year's (UB or RES -1), the year-0 opening (IB 0).
    enum List : uint8_t { kClosing, kPreviousClosing, kOpening };
    struct Balance
    {
        int account = 0;
        // The amount's digits as written (an amount of the program has at most 21 characters).
        uint8_t length = 0;
        char amount[22] = {};
        std::string_view Amount() const { return std::string_view(amount, length); }
    };
    // Each list's in the order of the file, by List.
    std::array<std::vector<Balance>, 3> balances;
};

// The records of the last export of kind 0 when path names the file it wrote and that file is
// unchanged since; null for any other file, or when some line of it reads back otherwise than
// its records tell (a first line beyond ASCII that is well-formed UTF-8, a Ctrl-Z, a line over
// the reader's bound).
std::shared_ptr<const SieChartRecords> FindSieChartRecords(const CString& path);

class CExpSIE
{
public:
    CExpSIE() = default;
    CExpSIE(const CExpSIE&) = delete;
    CExpSIE& operator=(const CExpSIE&) = delete;
    virtual ~CExpSIE();

    // kind 0, 1 or 2; voucherCount: the VER records written; leaveOutNotBooked: closing
    // transactions marked "Bokföres ej" are left out (kind 2 leaves them out anyway).
    bool Export(const CString& path, int kind, int& voucherCount, bool leaveOutNotBooked);

private:
    bool WriteLine(const CString& text);
    bool WriteText(std::string_view text);
    // The line put together at the end of m_line, from m_lineStart.
    bool WriteTextInLine();
    // The same for a line already in code page 437, its end after it; beyondAscii: some byte of
    // it above 0x7F.
    bool LineWritten(bool beyondAscii);
    // The lines gathered in m_line to the file.
    bool WriteGathered();
    bool WriteHead();
    bool WriteAccounts();
    bool WriteVouchers(int& voucherCount, bool leaveOutNotBooked);
    bool WriteVoucher(const CTrans& voucher, int& voucherCount);
    // The line in m_line as a reader meets it: the records stop being kept at one it would take
    // otherwise than they tell.
    void NoteLineRead(bool beyondAscii);
    // The accounts are objects of their own on the heap, and their names blocks of their own:
    // a chart written account by account would wait on memory for each. They are asked for
    // this many accounts ahead.
    static constexpr size_t kAccountsAhead = 16;
    static void PrefetchAccount(const CKonto* account);

    int m_kind = 0;
    CPWriteFile m_file;
    bool m_writeFailed = false;
    // The accounts and voucher rows whose amounts cannot be read, as the warning names them.
    CString m_unreadableAccounts;
    CString m_unreadableRows;
    // The lines written and not yet handed to the file, the one being put together last (from
    // m_lineStart); handed over once they reach m_gatherBytes (0: each line as it ends).
    static constexpr size_t kGatherBytes = size_t{1} << 18;
    std::string m_line;
    size_t m_lineStart = 0;
    size_t m_gatherBytes = 0;
    // The balance records of a run of the chart's accounts (kinds 0 and 1), put together apart
    // from the file: for a chart of this many accounts in two halves on the kept threads, while
    // the head and the chart are written, which only read the accounts.
    static constexpr size_t kBalancesApartFrom = 1024;
    struct BalanceRun
    {
        size_t from = 0;
        size_t to = 0;
        // The lines, each with its end, in code page 437.
        std::string text;
        // What is kept of them, when the export keeps its records, by list, each with room for
        // keptRoom records at least.
        std::array<std::vector<SieChartRecords::Balance>, 3> kept;
        size_t keptRoom = 0;
        bool keepable = true;
        // The accounts whose amounts cannot be read, in the chart's order.
        std::vector<int> unreadable;
    };
    void WriteBalanceRun(BalanceRun& run, bool keep) const;
    // A run written apart, to the file; the lines before it are in the file already.
    bool TakeBalanceRun(BalanceRun& run);
    // The accounts of the chart in its order, for the export being written.
    std::vector<const CKonto*> m_accounts;
    // Kind 0: the chart and balances as they are written; null once a line would read back
    // otherwise.
    std::shared_ptr<SieChartRecords> m_records;
    bool m_inHead = false;
    // A line beyond ASCII was written: the reader has taken the file's code page from it.
    bool m_codePageSettled = false;
    // The records of the chart and balances have the patterns the records are read by: they are
    // put together without taking the patterns apart.
    bool m_fixedPatterns = false;
};

// Registers with the start-up registry the service through which the SIE export commands write
// their files: one CExpSIE for each export.
void RegisterSieWriterService();
