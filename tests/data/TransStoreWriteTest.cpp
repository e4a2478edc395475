#include "DataTestSupport.h"

#include "system/BinaryFile.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

// A store's record as the closing file takes it: a store just under the size that is written on
// several threads and stores at and well past it (more runs than are ever done ahead of the
// file) give the same bytes, those of every transaction and row one after the other as the
// file's layout puts them; a value refused on any thread and a disk that fills fail the record.

namespace {

constexpr size_t kThreaded = CTransHanterare::kWriteOnThreadsFrom;

// ---- the transactions' values --------------------------------------------------------------

using store_values::RowCount;
using store_values::RowText;
using store_values::Unit;
std::string Project(int t, int r) { return (t + r) % 5 == 0 ? "P" + std::to_string(t % 40) : ""; }
std::string ObjectList(int t) { return t % 3 == 0 ? "1 \"7\"" : ""; }
// Öre, some of them negative.
int64_t Cents(int t, int r)
{
    const int64_t cents = (int64_t{t} * 7919 + r * 13) % 10000000;
    return t % 11 == 0 ? -cents : cents;
}
// Millionths of a quantity, in a few rows.
bool HasQuantity(int t, int r) { return t % 5 == 0 && r == 0; }
int64_t Quantity(int t) { return int64_t{t} * 1000 + 7; }
bool HasRowDate(int t, int r) { return (t + r) % 4 == 0; }
int Month(int t) { return 1 + t % 12; }
int Day(int t) { return 1 + t % 28; }

void Fill(CTrans& trans, int t, const std::string& longText)
{
    trans.m_Series = t % 2 ? "V" : "K";
    trans.m_Number.SetValue(t + 1);
    trans.m_Date = CPDate(2013, Month(t), Day(t));
    trans.m_Signature = t % 3 ? "AB" : "KLM";
    if (t % 4 == 0)
        trans.m_SavedDate = CPDate(2014, 2, Day(t));
    if (t % 6 == 0)
        trans.m_Comment = ("Kommentar " + std::to_string(t)).c_str();
    trans.m_Text = ("Verifikation " + std::to_string(t + 1)).c_str();
    trans.m_State.SetValue(t % 3);
    for (int r = 0; r < RowCount(t); ++r) {
        CTransRad* row = trans.AddRow();
        row->m_RowNumber.SetValue(r + 1);
        row->m_Account.SetValue(1000 + (t * 7 + r) % 3000);
        CNum2 amount;
        amount.SetScaled(Cents(t, r) * 10000, true, 6);
        if (r % 2)
            row->m_Credit = amount;
        else
            row->m_Debit = amount;
        row->SetResultUnit(CString(Unit(t, r).c_str()));
        row->SetProject(CString(Project(t, r).c_str()));
        row->SetObjectList(CString(ObjectList(t).c_str()));
        if (r == 2)
            row->SetRowKind(ROWKIND_ADDED);
        if (HasRowDate(t, r))
            row->m_RowDate = CPDate(2013, Month(t + r), Day(t + r));
        row->m_RowText = (r == 0 && !longText.empty() ? longText : RowText(t, r)).c_str();
        if (HasQuantity(t, r)) {
            CNum6 quantity;
            quantity.SetScaled(Quantity(t), true, 6);
            row->SetQuantity(quantity);
        }
        row->m_RowSignature = r % 2 ? "AB" : "";
    }
}

// ---- the record's bytes as the file's layout has them ---------------------------------------

struct Layout
{
    std::string bytes;

    void Int(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>(value >> (8 * i));
    }
    // A counted text, cut to what its count holds.
    void Text(std::string_view text)
    {
        text = text.substr(0, std::min<size_t>(text.size(), 0xFFFF));
        bytes += static_cast<char>(text.size());
        bytes += static_cast<char>(text.size() >> 8);
        bytes += text;
        bytes += '\0';
    }
    void Fixed(int64_t scaled, int decimals)
    {
        const int64_t magnitude = scaled < 0 ? -scaled : scaled;
        const int64_t unit = decimals == 2 ? 10000 : 1;
        char text[40];
        std::snprintf(text, sizeof text, "%s%lld.%0*lld", scaled < 0 ? "-" : "",
                      static_cast<long long>(magnitude / 1000000), decimals,
                      static_cast<long long>(magnitude % 1000000 / unit));
        Text(text);
    }
    void Date(int year, int month, int day)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        Text(text);
    }
};

std::string Expected(int count, int longAt, const std::string& longText)
{
    Layout out;
    out.Int(static_cast<uint32_t>(count));
    for (int t = 0; t < count; ++t) {
        out.Text(t % 2 ? "V" : "K");
        out.Int(static_cast<uint32_t>(t + 1));
        out.Date(2013, Month(t), Day(t));
        out.Text(t % 3 ? "AB" : "KLM");
        if (t % 4 == 0)
            out.Date(2014, 2, Day(t));
        else
            out.Text("");
        out.Text(""); // never exported
        out.Text(t % 6 == 0 ? "Kommentar " + std::to_string(t) : "");
        out.Text("Verifikation " + std::to_string(t + 1));
        out.Int(static_cast<uint32_t>(t % 3));
        out.Int(0);
        out.Int(0);
        out.Int(static_cast<uint32_t>(RowCount(t)));
        for (int r = 0; r < RowCount(t); ++r) {
            out.Int(static_cast<uint32_t>(t + 1));
            out.Int(static_cast<uint32_t>(r + 1));
            out.Int(static_cast<uint32_t>(1000 + (t * 7 + r) % 3000));
            out.Text(Unit(t, r));
            out.Text(Project(t, r));
            out.Text(""); // employee
            out.Text(""); // subaccount
            if (r % 2) {
                out.Text("");
                out.Fixed(Cents(t, r) * 10000, 2);
            } else {
                out.Fixed(Cents(t, r) * 10000, 2);
                out.Text("");
            }
            out.Text(""); // balance after
            out.Int(r == 2 ? ROWKIND_ADDED : ROWKIND_ORDINARY);
            out.Text(ObjectList(t));
            if (HasRowDate(t, r))
                out.Date(2013, Month(t + r), Day(t + r));
            else
                out.Text("");
            out.Text(r == 0 && t == longAt ? longText : RowText(t, r));
            if (HasQuantity(t, r))
                out.Fixed(Quantity(t), 6);
            else
                out.Text("");
            out.Text(r % 2 ? "AB" : "");
        }
    }
    out.Int(1);
    out.Int(1);
    out.Int(0);
    out.Text("Kostnadsställe");
    out.Int(1);
    out.Int(1);
    out.Text("7");
    out.Text("Lager");
    return out.bytes;
}

class TransStoreWrite : public DataTest
{
protected:
    struct Result
    {
        bool written = false;
        bool closed = false;
        int cause = CFileException::none;
        std::string bytes;
    };

    // A store of count transactions, the one at longAt with a first row text of longText,
    // written as the save writes the closing file (with the bytes written apart or not), with
    // room for diskRoom bytes (-1: all it needs).
    Result Write(int count, bool apart, int longAt = -1, const std::string& longText = "", int64_t diskRoom = -1)
    {
        Result result;
        CTransHanterare store(TRANSSTORE_VOUCHERS);
        for (int t = 0; t < count; ++t)
            Fill(*store.AppendTransaction(CTrans::ToBeRead{}), t, t == longAt ? longText : "");
        store.AddDimension(1, 0, "Kostnadsställe");
        store.AddObject(1, "7", "Lager");
        const std::string path = folder.File("store.bin");
        {
            CPWriteFile out;
            EXPECT_TRUE(out.Open(path.c_str(), CFile::typeBinary | CFile::modeCreate | CFile::modeReadWrite));
            out.SetVersion(kClosingFormatVersion);
            out.SetCacheSize(256 * 1024);
            out.EnableWriteCache();
            if (apart) {
                EXPECT_TRUE(out.SetWriteApart(true, 1 << 20));
            }
            SetDiskRoomForTesting(diskRoom);
            // As the save checks it: the flush only after a good write, the file's state after it.
            result.written = store.Write(out) && out.Flush() && out.IsOk();
            // What was handed over is written before the cause is asked for, as in the save.
            out.WaitForWritesApart();
            SetDiskRoomForTesting(-1);
            result.cause = out.GetLastCause();
            result.closed = out.Close();
        }
        result.bytes = ReadBytes(path);
        return result;
    }

    TempFolder folder;
};

// The offset of the first byte where two records differ, for a message that can be read.
size_t FirstDifference(const std::string& a, const std::string& b)
{
    const auto at = std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                                  b.begin());
    return static_cast<size_t>(at.first - a.begin());
}

} // namespace

TEST_F(TransStoreWrite, EveryTransactionIsWrittenInItsOrderOnOneThreadOrSeveral)
{
    const int counts[] = {static_cast<int>(kThreaded) - 1, static_cast<int>(kThreaded),
                          static_cast<int>(4 * kThreaded + CTransHanterare::kWriteRun / 2 + 3)};
    for (const int count : counts) {
        const std::string expected = Expected(count, -1, "");
        for (const bool apart : {false, true}) {
            SCOPED_TRACE(testing::Message() << count << " transactions, written apart " << apart);
            const Result result = Write(count, apart);
            EXPECT_TRUE(result.written);
            EXPECT_TRUE(result.closed);
            ASSERT_EQ(result.bytes.size(), expected.size());
            EXPECT_TRUE(result.bytes == expected) << "first difference at " << FirstDifference(result.bytes, expected);
        }
    }
}

// A text longer than its count holds, in a run in the middle: the record is failed, as on one
// thread, and holds the text cut and everything else as it is.
TEST_F(TransStoreWrite, ATextTooLongOnAnyThreadFailsTheRecord)
{
    const std::string tooLong(70000, 'x');
    for (const int count : {static_cast<int>(kThreaded) - 1, static_cast<int>(3 * kThreaded)}) {
        SCOPED_TRACE(count);
        const int at = count / 2 + 1;
        const Result result = Write(count, true, at, tooLong);
        EXPECT_FALSE(result.written);
        const std::string expected = Expected(count, at, tooLong);
        ASSERT_EQ(result.bytes.size(), expected.size());
        EXPECT_TRUE(result.bytes == expected) << "first difference at " << FirstDifference(result.bytes, expected);
    }
}

// A disk that fills at the start, inside a run in the middle and just before the end, under the
// writes apart of the save: the record fails as a full disk, and the file holds what fitted of
// the same bytes.
TEST_F(TransStoreWrite, ADiskThatFillsFailsTheRecordAsAFullDisk)
{
    const int count = static_cast<int>(3 * kThreaded);
    const std::string expected = Expected(count, -1, "");
    for (const int64_t room : {int64_t{0}, static_cast<int64_t>(expected.size() / 2),
                               static_cast<int64_t>(expected.size() - 1)}) {
        SCOPED_TRACE(testing::Message() << "room " << room);
        const Result result = Write(count, true, -1, "", room);
        EXPECT_FALSE(result.written);
        EXPECT_EQ(result.cause, CFileException::diskFull);
        EXPECT_TRUE(result.bytes == expected.substr(0, static_cast<size_t>(room)));
    }
}
