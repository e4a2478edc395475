// SIE files through the import reader (silent mode, no chart question): the accounts are
// numbered 0 to 999999 in strictly ascending order, and reading the same bytes into a new
// importer gives the same accounts and the same number of vouchers. What the reader keeps it
// keeps whole or tells: every voucher held balances and has every amount read, and a row
// before any voucher and a quote that does not close are told in the final warning; a UTF-8
// file of letters the program's code page has reads without a "?". Read as a closing's source,
// a file is refused more often, never less, and told; what it takes is what any reading takes.

#include "FuzzSupport.h"

#include "platform/text/CodePage.h"
#include "sie/ImportSieKonto.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool SameAmount(const CNum& a, const CNum& b) { return a.GetScaled() == b.GetScaled() && a.GetState() == b.GetState(); }

bool SameAccount(const CImpKonto& a, const CImpKonto& b)
{
    return a.m_Number == b.m_Number && a.m_Name == b.m_Name && a.m_FieldCode1 == b.m_FieldCode1 &&
           a.m_FieldCode2 == b.m_FieldCode2 && SameAmount(a.m_ClosingBalance, b.m_ClosingBalance) &&
           SameAmount(a.m_Budget, b.m_Budget) && a.m_HasPrevYearBalance == b.m_HasPrevYearBalance &&
           SameAmount(a.m_PrevYearBalance, b.m_PrevYearBalance) && a.m_BaseAccount == b.m_BaseAccount &&
           SameAmount(a.m_PeriodBalance, b.m_PeriodBalance) && SameAmount(a.m_PrevPeriodBalance, b.m_PrevPeriodBalance);
}

bool ReadInto(CImportSIEKonto& importer, const std::string& path)
{
    return importer.ReadSieFile(path.c_str(), nullptr, "20120101", "20121231", "20110101", "20111231", "", nullptr);
}

// True when every amount of the voucher could be read and its rows that count (all but the
// removed ones) add up to zero: a voucher with an amount that could not be read is refused.
bool Balances(const CTrans& voucher)
{
    long long sum = 0;
    for (int r = 0; r < voucher.GetRowCount(); ++r) {
        const CTransRad* row = voucher.GetRow(r);
        const CNum2 debit = row->m_Debit.Get();
        const CNum2 credit = row->m_Credit.Get();
        if (debit.GetState() != NUM_VALUE && credit.GetState() != NUM_VALUE)
            return false;
        if (row->GetRowKind() == ROWKIND_REMOVED)
            continue;
        const long long amount = (debit.GetState() == NUM_VALUE ? debit.GetScaled() : 0) -
                                 (credit.GetState() == NUM_VALUE ? credit.GetScaled() : 0);
        if (__builtin_add_overflow(sum, amount, &sum))
            return false;
    }
    return sum == 0;
}

// Whether some line begins with a row record before any line begins with a voucher record.
bool RowBeforeAnyVoucher(std::string_view text)
{
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && (line[0] == ' ' || line[0] == '\t'))
            line.remove_prefix(1);
        // The reader takes its keywords in any case.
        std::string head(line.substr(0, 8));
        for (char& c : head)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (head.starts_with("#VER"))
            return false;
        if (head.starts_with("#TRANS ") || head.starts_with("#RTRANS ") || head.starts_with("#BTRANS "))
            return true;
        at = end + 1;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::CSandbox box;
    const std::string path = box.Work("import.se");
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));

    // The boxes that are shown also in silent mode (the final warning) are answered here.
    CScriptedMessageBoxes boxes;
    BeginSilentMessages();
    CImportSIEKonto first;
    const bool firstResult = ReadInto(first, path);
    CImportSIEKonto second;
    const bool secondResult = ReadInto(second, path);
    const CString collected = EndSilentMessages();

    FUZZ_REQUIRE(firstResult == secondResult, "the same bytes read with the same result");
    int previous = -1;
    for (int i = 0; i < first.GetAccountCount(); ++i) {
        const int number = first.GetAccount(i)->m_Number;
        FUZZ_REQUIRE(number >= 0 && number <= 999999, "an account number within 0 to 999999");
        FUZZ_REQUIRE(number > previous, "account numbers strictly ascending");
        previous = number;
    }
    FUZZ_REQUIRE(first.GetAccountCount() == second.GetAccountCount(), "a second reading gives as many accounts");
    for (int i = 0; i < first.GetAccountCount(); ++i)
        FUZZ_REQUIRE(SameAccount(*first.GetAccount(i), *second.GetAccount(i)), "a second reading gives the same accounts");
    FUZZ_REQUIRE(first.GetVouchers().GetCount() == second.GetVouchers().GetCount(),
                 "a second reading gives as many vouchers");

    // Read as a closing's source, the file is refused more often, never less, and always told;
    // what it takes is what any reading takes.
    CImportSIEKonto closing;
    closing.SetClosingSource(true);
    const size_t shownBefore = boxes.Shown().size();
    BeginSilentMessages();
    const bool closingResult = ReadInto(closing, path);
    const CString closingCollected = EndSilentMessages();
    FUZZ_REQUIRE(firstResult || !closingResult, "a file refused by a reading is refused as a closing's source");
    // The reader shows no box for a refusal: it says why, for the guide to tell once.
    FUZZ_REQUIRE(closingResult || boxes.Shown().size() > shownBefore || !closingCollected.IsEmpty() ||
                     !closing.GetRefusal().IsEmpty(),
                 "a refused closing source is told");
    if (closingResult) {
        FUZZ_REQUIRE(closing.GetAccountCount() == first.GetAccountCount(), "a closing's source gives the same accounts");
        for (int i = 0; i < first.GetAccountCount(); ++i)
            FUZZ_REQUIRE(SameAccount(*first.GetAccount(i), *closing.GetAccount(i)),
                         "a closing's source gives the same accounts");
    }

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // In silent mode the warnings that stop the reading are collected, not shown.
    const bool told = !boxes.Shown().empty() || !collected.IsEmpty() || !first.GetRefusal().IsEmpty();
    for (int i = 0; i < first.GetVouchers().GetCount(); ++i)
        FUZZ_REQUIRE(Balances(*first.GetVouchers().GetTransaction(i)), "a voucher held balances, every amount read");
    FUZZ_REQUIRE(!RowBeforeAnyVoucher(bytes.substr(0, bytes.find('\x1A'))) || told,
                 "a row outside any voucher is told");
    CSieFile lines(false);
    lines.OpenBytes(std::string(bytes));
    bool openQuote = false;
    CString line;
    while (!openQuote && lines.ReadLine(line))
        openQuote = lines.LineHasOpenQuote();
    FUZZ_REQUIRE(!openQuote || told, "a quote that does not close is told");
    // A UTF-8 file after its byte-order mark, whose letters all have a form in the program's
    // code page, gives names without "?" (where the file has none).
    const std::string_view mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(mark)) {
        const std::string_view rest = bytes.substr(mark.size());
        if (IsValidUtf8(rest) && Utf8ToAnsi(rest).Find('?') < 0)
            for (int i = 0; i < first.GetAccountCount(); ++i)
                FUZZ_REQUIRE(first.GetAccount(i)->m_Name.Find('?') < 0, "a UTF-8 name read without a \"?\"");
    }
    box.RequireNothingOutside();
    return 0;
}
