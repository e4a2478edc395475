#include "DataTestSupport.h"

#include "data/RowText.h"
#include "platform/os/TraceLog.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>

// A store's record read back: small stores and stores large enough to span many of the reader's
// blocks give every transaction in its order with all its values, their texts shared in the text
// table once each; a record damaged anywhere fails at the damaged transaction with the ones
// before it read whole, and a value the writer never writes is traced at its own offset.

namespace {

class TransStoreRead : public DataTest
{
protected:
    std::string Path() const { return folder.File("store.bin"); }
    TempFolder folder;
};

// The values of transaction t and its rows: own texts, shared ones, and empty ones.
std::string TransText(int t)
{
    return "Verifikation " + std::to_string(t + 1);
}
using store_values::RowCount;
using store_values::RowText;
using store_values::Unit;
int64_t Scaled(int t, int r)
{
    // Whole öre in millionths.
    return (int64_t{t} * 7919 + r * 13) % 10000000 * 10000;
}
CPDate DateOf(int t)
{
    return CPDate(2013, 1 + t % 12, 1 + t % 28);
}

void Fill(CTrans& trans, int t)
{
    trans.m_Series = t % 2 ? "V" : "K";
    trans.m_Number.SetValue(t + 1);
    trans.m_Date = DateOf(t);
    trans.m_Signature = t % 3 ? "AB" : "KLM";
    trans.m_Text = TransText(t).c_str();
    for (int r = 0; r < RowCount(t); ++r) {
        CTransRad* row = trans.AddRow();
        row->m_RowNumber.SetValue(r + 1);
        row->m_Account.SetValue(1000 + (t * 7 + r) % 3000);
        CNum2 amount;
        amount.SetScaled(Scaled(t, r), true, 6);
        if (r % 2)
            row->m_Credit = amount;
        else
            row->m_Debit = amount;
        row->m_RowText = RowText(t, r).c_str();
        row->SetResultUnit(CString(Unit(t, r).c_str()));
        row->m_RowDate = DateOf(t + r);
    }
}

// The store's record of count transactions as the writer writes it; the offset of every
// transaction's record, and the file's bytes.
struct Written
{
    std::vector<uint64_t> starts;
    std::string bytes;
};

Written WriteStore(const std::string& path, int count)
{
    Written written;
    {
        CTransHanterare store(TRANSSTORE_VOUCHERS);
        for (int t = 0; t < count; ++t)
            Fill(*store.AppendTransaction(CTrans::ToBeRead{}), t);
        CPWriteFile out;
        EXPECT_TRUE(out.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        out.SetVersion(kClosingFormatVersion);
        out.EnableWriteCache();
        out.WriteInt(static_cast<uint32_t>(count));
        for (int t = 0; t < count; ++t) {
            written.starts.push_back(out.GetPosition());
            store.GetTransactionAt(t)->Write(out);
        }
        written.starts.push_back(out.GetPosition());
        out.WriteInt(0); // no dimensions
        out.WriteInt(0); // no objects
        EXPECT_TRUE(out.Close());
    }
    written.bytes = ReadBytes(path);
    return written;
}

bool ReadStore(const std::string& path, CTransHanterare& store)
{
    CPReadFile in;
    if (!in.Open(path.c_str(), CFile::typeBinary | CFile::modeRead))
        return false;
    in.SetVersion(kClosingFormatVersion);
    in.SetCacheSize(256 * 1024);
    in.EnableReadCache();
    in.SetSectionName("vouchers");
    return store.Read(in) && in.IsOk() && in.GetRemaining() == 0;
}

// The transactions before `count` read as they were written.
void ExpectTransactions(const CTransHanterare& store, int count)
{
    for (int t = 0; t < count; ++t) {
        const CTrans& trans = *store.GetTransactionAt(t);
        ASSERT_EQ(trans.m_Series, t % 2 ? "V" : "K") << t;
        ASSERT_EQ(trans.m_Number.GetValue(), t + 1) << t;
        ASSERT_EQ(trans.m_Date.GetMonth(), DateOf(t).GetMonth()) << t;
        ASSERT_EQ(trans.m_Date.GetDay(), DateOf(t).GetDay()) << t;
        ASSERT_EQ(trans.m_Signature, t % 3 ? "AB" : "KLM") << t;
        ASSERT_EQ(trans.m_Text, TransText(t).c_str()) << t;
        ASSERT_EQ(trans.GetRowCount(), RowCount(t)) << t;
        for (int r = 0; r < RowCount(t); ++r) {
            const CTransRad& row = *trans.GetRow(r);
            ASSERT_EQ(row.m_Account.GetValue(), 1000 + (t * 7 + r) % 3000) << t << " " << r;
            ASSERT_EQ((r % 2 ? row.m_Credit : row.m_Debit).GetScaled(), Scaled(t, r)) << t << " " << r;
            ASSERT_TRUE((r % 2 ? row.m_Debit : row.m_Credit).IsEmpty()) << t << " " << r;
            ASSERT_EQ(row.m_RowText, RowText(t, r).c_str()) << t << " " << r;
            ASSERT_EQ(row.GetResultUnit(), Unit(t, r).c_str()) << t << " " << r;
            ASSERT_EQ(row.m_RowDate.GetDay(), DateOf(t + r).GetDay()) << t << " " << r;
        }
    }
}

// The distinct non-empty texts of the first count transactions.
size_t DistinctTexts(int count)
{
    std::set<std::string> texts;
    for (int t = 0; t < count; ++t) {
        texts.insert(t % 3 ? "AB" : "KLM");
        texts.insert(TransText(t));
        for (int r = 0; r < RowCount(t); ++r) {
            texts.insert(RowText(t, r));
            texts.insert(Unit(t, r));
        }
    }
    texts.erase("");
    return texts.size();
}

size_t Find(const std::string& bytes, const std::string& what, uint64_t from)
{
    const size_t at = bytes.find(what, static_cast<size_t>(from));
    EXPECT_NE(at, std::string::npos) << what;
    return at;
}

void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<char>(value >> (8 * i));
}

} // namespace

TEST_F(TransStoreRead, EveryTransactionComesBackInItsOrderWithItsTextsSharedOnce)
{
    for (const int count : {40, 9000}) {
        SCOPED_TRACE(count);
        WriteStore(Path(), count);
        const size_t entriesBefore = CRowText::GetEntryCount();
        CTransHanterare store(TRANSSTORE_VOUCHERS);
        ASSERT_TRUE(ReadStore(Path(), store));
        ASSERT_EQ(store.GetCount(), count);
        ExpectTransactions(store, count);
        EXPECT_EQ(CRowText::GetEntryCount() - entriesBefore, DistinctTexts(count));
        // Every handle counted once: the entries go with the transactions.
        store.Clear();
        EXPECT_EQ(CRowText::GetEntryCount(), entriesBefore);
    }
}

// Damage in the first, a middle and the last transaction of a small and a large store: the read
// fails there, keeping the transactions up to the damaged one, as a reader that stops at it does.
TEST_F(TransStoreRead, DamageFailsTheReadAtTheDamagedTransaction)
{
    enum Kind { ZeroInText, RowCountPastTheEnd, CutShort };
    for (const int count : {40, 9000}) {
        for (const Kind kind : {ZeroInText, RowCountPastTheEnd, CutShort}) {
            for (const int damaged : {0, count / 2 + 1, count - 1}) {
                SCOPED_TRACE(testing::Message() << count << " transactions, kind " << kind << " at " << damaged);
                Written written = WriteStore(Path(), count);
                std::string bytes = written.bytes;
                const uint64_t start = written.starts[static_cast<size_t>(damaged)];
                if (kind == ZeroInText) {
                    bytes[Find(bytes, TransText(damaged), start) + 3] = 0;
                } else if (kind == RowCountPastTheEnd) {
                    // After the text and its 0 byte: the state, two reserved integers and the
                    // row count.
                    const size_t text = Find(bytes, TransText(damaged), start);
                    PutU32(bytes, text + TransText(damaged).size() + 1 + 12, 0x00FFFFFF);
                } else {
                    bytes.resize(static_cast<size_t>((start + written.starts[static_cast<size_t>(damaged) + 1]) / 2));
                }
                WriteBytes(Path(), bytes);
                // A file cut so short that it cannot hold 35 bytes a transaction fails before any.
                const bool tooShort = uint64_t{35} * static_cast<uint64_t>(count) > bytes.size() - 4;
                const int kept = tooShort ? 0 : damaged + 1;
                const size_t entriesBefore = CRowText::GetEntryCount();
                {
                    CTransHanterare store(TRANSSTORE_VOUCHERS);
                    EXPECT_FALSE(ReadStore(Path(), store));
                    ASSERT_EQ(store.GetCount(), kept);
                    ExpectTransactions(store, std::min(kept, damaged));
                }
                EXPECT_EQ(CRowText::GetEntryCount(), entriesBefore);
            }
        }
    }
}

// An amount in a form the writer never writes, late in a large store, is read as the number
// classes read it and traced once, at the offset of its text.
TEST_F(TransStoreRead, AnAmountTheWriterNeverWritesIsTracedAtItsOffset)
{
    for (const int count : {40, 9000}) {
        SCOPED_TRACE(count);
        Written written = WriteStore(Path(), count);
        const int t = count - 3;
        // The first row's debit: its plain text.
        const int64_t scaled = Scaled(t, 0);
        std::ostringstream plain;
        plain << scaled / 1000000 << '.' << (scaled / 10000 % 100 < 10 ? "0" : "") << scaled / 10000 % 100;
        // Its last digit a letter.
        std::ostringstream text;
        text << plain.str().substr(0, plain.str().size() - 1) << 'x';
        std::string bytes = written.bytes;
        const size_t at = Find(bytes, plain.str(), written.starts[static_cast<size_t>(t)]);
        bytes.replace(at, plain.str().size(), text.str());
        WriteBytes(Path(), bytes);
        ResetTraceLogForTesting();
        std::filesystem::remove(GetTraceLogPath().GetString());
        CTransHanterare store(TRANSSTORE_VOUCHERS);
        ASSERT_TRUE(ReadStore(Path(), store));
        ASSERT_EQ(store.GetCount(), count);
        ResetTraceLogForTesting();
        std::ifstream log(GetTraceLogPath().GetString());
        const std::string lines((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        // The offset of the value's counted text, its two count bytes.
        const std::string expected = "the value \"" + text.str() +
                                     "\" cannot have been written by the program: section vouchers at offset " +
                                     std::to_string(at - 2);
        const size_t found = lines.find(expected);
        ASSERT_NE(found, std::string::npos) << lines;
        EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(lines[found + expected.size()]))) << lines;
        EXPECT_EQ(lines.find("cannot have been written"), lines.rfind("cannot have been written")) << lines;
    }
}
