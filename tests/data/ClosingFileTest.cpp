/*
 * Saves closings to a temporary folder, opens them again, and compares the model and the file's
 * bytes with what went in. One group of tests goes through SaveClosingFile and OpenClosing on a
 * whole BlkData.bin; the other writes single records with CPWriteFile and reads them back with
 * CPReadFile at a chosen format level. The closing's data, chart, transaction stores, section
 * pointers, rename hook and read level are shared state reached through free functions, so a test
 * that changes one of them has to set it back or leave that to TearDown. Several tests save, open
 * and save again, and expect the second save to give the first one's bytes.
 */
#include "DataTestSupport.h"

#include "data/ActionListSection.h"
#include "data/ClosingFileValues.h"

#include <cerrno>
#include <cstring>

namespace {

// Gives each test its own temporary folder and a helper that fills the shared model. MakeClosing
// changes the model in memory alone; nothing is on disk until a test calls SaveClosingFile.
class ClosingFile : public DataTest
{
protected:
    // The rename hook and the section pointers outlast the test body, while the section objects
    // they point at are mostly locals of that body. Both are cleared before the base class tears
    // down, so the next test does not meet a pointer to a section that is gone.
    void TearDown() override
    {
        SetClosingRenameForTesting(nullptr);
        for (int k = 0; k < SECTION_COUNT; ++k)
            SetClosingSection(static_cast<ClosingSectionKind>(k), nullptr);
        DataTest::TearDown();
    }

    // An open closing with a small chart, closing transactions and vouchers.
    void MakeClosing()
    {
        CBokfData& data = GetBokfData();
        // The folder by itself does not make a closing that can be saved: SaveFailuresAreReported
        // sets just the folder and expects the save to fail. The open flag on the next line is
        // needed as well.
        data.SetClosingFolder(folder.Path().c_str());
        data.m_IsOpen = 1;
        data.m_CompanyName = "Åkeri AB";
        data.m_FiscalYearStart = CPDate(2013, 1, 1);
        data.m_FiscalYearEnd = CPDate(2013, 12, 31);
        CKontoHanterare& chart = GetKontoHanterare();
        CKonto* bank = AddAccount(1930, 12500.75, 1930);
        bank->m_Name = "Företagskonto";
        bank->m_FieldCode1 = 7281;
        bank->m_FieldCode2 = 72007210;
        bank->m_Budget = CNum2(-3.5);
        bank->m_BilagaText = "Bil 1";
        bank->m_InStatement = true;
        bank->m_ReadyMark = 2;
        bank->m_BaseAccountCredit = 2330;
        bank->m_FieldCode1Credit = 7381;
        bank->m_FieldCode2Credit = 7382;
        AddAccount(2440, -500.0, 2440)->m_Name = "Leverantörsskulder";
        chart.SetRowText(42, "Specifikation");

        CTrans* trans = AddClosingTrans("A", {{1930, 0.0, 500.0}, {2440, 500.0, 0.0}});
        trans->m_Text = "Betalning";
        trans->m_Comment = "Kommentar";
        trans->m_SavedDate = CPDate(2014, 2, 1);
        // The first row gets the optional fields one after another, while the second row keeps
        // them as a new row has them, so a single save covers both a full and a sparse row.
        CTransRad* row = trans->GetRow(0);
        row->SetResultUnit("10");
        row->SetProject("P1");
        row->SetEmployee("M1");
        row->SetSubAccount("S");
        row->SetObjectList("{1 \"10\"}");
        row->m_RowDate = CPDate(2013, 12, 30);
        row->m_RowText = "Rad";
        row->SetQuantity(CNum6(1.234567));
        row->m_RowSignature = "RS";
        row->SetRowKind(ROWKIND_ADDED);
        // A second series, and the second closing transaction. Tests that add more count from
        // these two, as in 2 + 40 = 42.
        AddClosingTrans("BE", {{1930, 1.0, 0.0}});

        // The single voucher with its single row comes first in the voucher store. Tests that add
        // vouchers after MakeClosing therefore find their own voucher t at index t + 1, and one
        // more in the count than they added.
        CTrans* voucher = GetVoucherStore().AddTransaction(nullptr);
        voucher->m_Series = "V";
        voucher->m_Number.SetValue(57);
        voucher->AddRow()->m_Account.SetValue(1930);
        GetVoucherStore().AddDimension(1, -1, "#DIM 1 \"Resultatenhet\"");
        GetVoucherStore().AddObject(1, "10", "Butik");
    }

    std::string BlkData() const { return folder.File("bin/BlkData.bin"); }

    TempFolder folder;
};

// A section store that keeps one text.
class CTextSection : public CClosingSection
{
public:
    // The hook runs before the text is written, that is, in the middle of the save that called it.
    // The text is put down whatever writeResult says, so a failing section has already left bytes
    // in the file being written when it reports the failure.
    bool WriteSection(CPCacheFile& file) override
    {
        if (onWrite)
            onWrite();
        file.WriteString(text);
        return writeResult;
    }
    // The level is ignored because the text has one layout. A read past the end shows in the
    // stream's state, which becomes the result.
    bool ReadSection(CPCacheFile& file, int) override
    {
        text = file.ReadString();
        return file.IsOk();
    }
    void ResetSection() override { text.Empty(); }

    CString text;
    bool writeResult = true;
    // Left empty when a test needs no hook; WriteSection tests it before the call, since calling
    // an empty std::function throws.
    std::function<void()> onWrite;
};

TEST_F(ClosingFile, SavedClosingOpensWithTheSameChartAndTransactions)
{
    MakeClosing();
    ASSERT_TRUE(SaveClosingFile());
    // Kept for the last check: once the closing has been opened from these bytes, a new save must
    // give them again. That also covers fields the checks in between do not look at.
    std::string first = ReadBytes(BlkData());

    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    CKontoHanterare& chart = GetKontoHanterare();
    ASSERT_EQ(chart.GetAccountCount(), 2);
    CKonto* bank = chart.FindAccount(1930);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->m_Name, "Företagskonto");
    EXPECT_EQ(Text(bank->m_BookBalance), "12500.75");
    EXPECT_EQ(Text(bank->m_Budget), "-3.50");
    // MakeClosing gives no previous-year balance. It must come back as empty, which the amounts
    // keep apart from zero.
    EXPECT_TRUE(bank->m_PrevYearBalance.IsEmpty());
    EXPECT_EQ(bank->m_FieldCode2, 72007210);
    EXPECT_EQ(bank->m_BilagaText, "Bil 1");
    EXPECT_TRUE(bank->m_InStatement);
    EXPECT_EQ(bank->m_ReadyMark, 2);
    EXPECT_EQ(bank->m_FieldCode2Credit, 7382);
    EXPECT_EQ(chart.GetRowText(42), "Specifikation");

    CTransHanterare& store = GetClosingTransStore();
    ASSERT_EQ(store.GetCount(), 2);
    CTrans* trans = store.GetTransaction(0);
    EXPECT_TRUE(trans->m_Stored);
    EXPECT_EQ(FormatTransactionId(*trans), "A1");
    EXPECT_EQ(trans->m_Text, "Betalning");
    EXPECT_EQ(trans->m_SavedDate.FormatDate(2, '-'), "2014-02-01");
    EXPECT_TRUE(trans->m_ExportDate.IsBlank());
    CTransRad* row = trans->GetRow(0);
    EXPECT_EQ(row->GetEmployee(), "M1");
    EXPECT_EQ(row->m_RowText, "Rad");
    EXPECT_EQ(row->m_RowDate.FormatDate(2, '-'), "2013-12-30");
    // Quantities keep six decimals, so 1.234567 survives whole, while the amounts above come back
    // with two, as -3.5 does in "-3.50".
    EXPECT_EQ(Text(row->GetQuantity()), "1.234567");
    EXPECT_EQ(row->GetRowKind(), ROWKIND_ADDED);
    EXPECT_EQ(Text(row->m_Credit), "500.00");
    // The debit was given as 0.0 next to a credit of 500.0, and the row is expected to hold no
    // debit at all rather than 0.00.
    EXPECT_TRUE(row->m_Debit.IsEmpty());
    EXPECT_EQ(GetVoucherStore().GetCount(), 1);
    EXPECT_EQ(GetVoucherStore().GetObjectLines(), "#OBJEKT 1 \"10\" \"Butik\"");
    EXPECT_EQ(GetVoucherStore().GetDimensionCount(), 1);
    EXPECT_EQ(GetBokfData().m_IsOpen, 1);
    // Filling the model during the open must not count as a change made by the user.
    EXPECT_FALSE(GetBokfData().IsModified());

    ASSERT_TRUE(SaveClosingFile());
    EXPECT_EQ(ReadBytes(BlkData()), first);
}

// The open takes every transaction's signature from the file, whoever opens it, and asks for
// the user's signature only when the user adds a transaction afterwards: a big closing's open
// must not ask the settings once a transaction.
TEST_F(ClosingFile, TheOpenTakesTheSignaturesFromTheFileAndAsksTheUserForNone)
{
    host.signature = "ANNA";
    MakeClosing();
    for (int k = 0; k < 40; ++k)
        AddClosingTrans("B", {{1930, 1.0, 0.0}, {2440, 0.0, 1.0}});
    // A signature that is neither ANNA nor BO shows that the voucher's own text came from the file
    // and was not replaced by the signature of either user.
    GetVoucherStore().GetTransaction(0)->m_Signature = "VERA";
    ASSERT_TRUE(SaveClosingFile());

    // Another user opens the file and the counter starts again from zero, so a signature asked for
    // during the open would show twice: as BO on a transaction and as a count above zero.
    host.signature = "BO";
    host.signatureAsks = 0;
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    EXPECT_EQ(host.signatureAsks, 0);
    CTransHanterare& store = GetClosingTransStore();
    // Two closing transactions from MakeClosing and the 40 added above.
    ASSERT_EQ(store.GetCount(), 42);
    for (int i = 0; i < store.GetCount(); ++i)
        EXPECT_EQ(store.GetTransaction(i)->m_Signature, "ANNA") << i;
    EXPECT_EQ(GetVoucherStore().GetTransaction(0)->m_Signature, "VERA");

    // The user's own transaction is signed by the user.
    EXPECT_EQ(AddClosingTrans("C", {{1930, 2.0, 0.0}})->m_Signature, "BO");
    // Exactly one question for the one transaction added, counted from the reset before the open.
    EXPECT_EQ(host.signatureAsks, 1);
}

// A row is put down at once when the write-behind has room for it and value by value across the
// edge of a block; rows of every shape, thousands of them over many blocks, read back the same.
TEST_F(ClosingFile, RowsOfEveryShapeReadBackAcrossTheWriteBlocks)
{
    MakeClosing();
    CTransHanterare& vouchers = GetVoucherStore();
    std::vector<CTransRad> expected;
    // Builds a text of a given length from one repeated letter. The length may be 0, which gives
    // the empty text.
    auto text = [](int length, char fill) { return CString(std::string(static_cast<size_t>(length), fill)); };
    for (int t = 0; t < 3000; ++t) {
        CTrans* voucher = vouchers.AddTransaction(nullptr);
        voucher->m_Series = "V";
        voucher->m_Number.SetValue(1000 + t);
        for (int r = 0; r < 4; ++r) {
            // Numbers the added rows from 0 to 11999. The moduli below differ (23, 7, 71, 3, 19,
            // 11, 13 and others), so the fields change out of step with each other and the rows'
            // sizes vary at the block edges.
            const int k = t * 4 + r;
            CTransRad* row = voucher->AddRow();
            row->m_Account.SetValue(1000 + k % 9000);
            row->m_RowNumber.SetValue(r + 1);
            row->SetResultUnit(text(k % 23, 'r'));
            row->SetProject(text(k % 7 == 0 ? 40 : 0, 'p'));
            row->m_RowText = text(k % 71, 'T');
            row->m_RowSignature = text(k % 3, 's');
            // Amounts of one to thirteen integer digits, both signs, empty and in error.
            int64_t scaled = 1;
            // Appends the digits 0, 1, 2 and so on after the leading 1. With k % 19 = 6 the value
            // becomes 1012345. The longest run, 18 digits, gives 1012345678901234567, which still
            // fits in 64 bits.
            for (int d = 0; d < k % 19; ++d)
                scaled = scaled * 10 + d % 10;
            if (k % 2)
                scaled = -scaled;
            CNum2 debit;
            // The value is scaled by a million, so dividing and multiplying by 10000 drops the
            // last four decimals and leaves the two an amount holds: 1012345 becomes 1010000,
            // which is 1.01. Short values such as 1012 become 0.
            debit.SetScaled(scaled / 10000 * 10000, true, 6);
            // Set after the value, so that an amount in error is stored in a row whose other
            // fields are ordinary.
            if (k % 11 == 0)
                debit.SetError();
            row->m_Debit = debit;
            if (k % 5 == 0)
                row->m_Credit = CNum2(12.5);
            CNum6 quantity;
            // Every thirteenth quantity is zero, but a row whose k is divisible by 4 does not get
            // it and keeps its quantity as new. Zero, given and untouched quantities all have to
            // read back as they were.
            quantity.SetScaled(k % 13 == 0 ? 0 : scaled, true, 6);
            if (k % 4)
                row->SetQuantity(quantity);
            // The day stays between 1 and 28, so it exists in whatever month the row gets. As k is
            // a multiple of 6 here, k % 12 is 0 or 6 and the month is January or July.
            if (k % 6 == 0)
                row->m_RowDate = CPDate(2013, 1 + k % 12, 1 + k % 28);
        }
    }
    // The longest text the layout holds, and a text put down up to a 0 byte it holds.
    CTrans* last = vouchers.GetLastTransaction();
    last->GetRow(0)->m_RowText = text(65535, 'L');
    // The explicit length carries the text past its zero byte, where a plain literal would have
    // ended.
    last->GetRow(1)->SetEmployee(CString("före\0efter", 10));
    for (int t = 0; t < vouchers.GetCount(); ++t)
        for (int r = 0; r < vouchers.GetTransaction(t)->GetRowCount(); ++r)
            expected.push_back(*vouchers.GetTransaction(t)->GetRow(r));
    // The last voucher has four rows, so its row 1 is the third from the end. Its copy was taken
    // with the zero byte inside, and what comes back from the file stops at that byte.
    expected[expected.size() - 3].SetEmployee("före");

    ASSERT_TRUE(SaveClosingFile()) << boxes.LastText().GetString();
    // Guards the test itself: a small file would not cross the edges of the write blocks often
    // enough to prove anything.
    ASSERT_GT(ReadBytes(BlkData()).size(), 1000000u);
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    CTransHanterare& read = GetVoucherStore();
    // Runs on through both loops as one index into the expected rows, which begin with the row of
    // MakeClosing's voucher.
    size_t at = 0;
    for (int t = 0; t < read.GetCount(); ++t)
        for (int r = 0; r < read.GetTransaction(t)->GetRowCount(); ++r, ++at) {
            // Stops the test if the file gives more rows than were written, before the index runs
            // past the vector. Too few rows show in the final comparison after the loops.
            ASSERT_LT(at, expected.size());
            ASSERT_TRUE(*read.GetTransaction(t)->GetRow(r) == expected[at]) << "row " << at;
        }
    EXPECT_EQ(at, expected.size());
}

// The bytes of a closing of many texts (its own per voucher and row, shared ones, of every
// length up to past a word, with letters of cp1252, in every text field) are the fixture's,
// written once by an earlier build of the writer; opened and saved again they stay the same.
// The expected texts of the open are made here, apart from the model.
TEST_F(ClosingFile, AClosingOfManyTextsIsWrittenAsBeforeAndSavedAgainUnchangedAfterItsOpen)
{
    MakeClosing();
    GetBokfData().m_MappingDate = CPDate(2014, 1, 15);
    const char* const shared[] = {"Periodisering", "Hyra", "Moms 25 %", "Bankavgift", "Å", "ÖÄ", "Lön"};
    // The text depends on k alone, so the checks after the open can make it again without asking
    // the model. For k = 5 it is empty, for 6 it is shared[6], "Lön", for 7 it is eight times the
    // letter h, and for 8 it is "Faktura 70008 Åkeri & Söner". Changing a branch changes the bytes
    // compared with the fixture.
    auto rowText = [&shared](int k) -> std::string {
        if (k % 5 == 0)
            return "";
        if (k % 5 == 1)
            return shared[k % 7];
        if (k % 5 == 2)
            return std::string(static_cast<size_t>(1 + k % 19), static_cast<char>('a' + k % 26));
        return "Faktura " + std::to_string(70000 + k) + " Åkeri & Söner";
    };
    CTransHanterare& vouchers = GetVoucherStore();
    for (int t = 0; t < 400; ++t) {
        CTrans* voucher = vouchers.AddTransaction(nullptr);
        voucher->m_Series = t % 2 ? "V" : "K";
        voucher->m_Number.SetValue(t + 1);
        voucher->m_Date = CPDate(2013, 1 + t % 12, 1 + t % 28);
        voucher->m_Signature = t % 3 ? "AB" : "KLM";
        voucher->m_Text = ("Verifikation " + std::to_string(t + 1)).c_str();
        if (t % 4 == 0)
            voucher->m_Comment = ("Kommentar " + std::to_string(t % 8)).c_str();
        for (int r = 0; r < 1 + t % 5; ++r) {
            // A voucher has at most five rows, so t * 5 + r gives each row a number of its own.
            // The reading loop below has to use the same formula.
            const int k = t * 5 + r;
            CTransRad* row = voucher->AddRow();
            row->m_RowNumber.SetValue(r + 1);
            row->m_Account.SetValue(r % 2 ? 2440 : 1930);
            if (r % 2)
                row->m_Credit = CNum2(static_cast<double>(k) * 1.25);
            else
                row->m_Debit = CNum2(static_cast<double>(k) * 1.25);
            row->m_RowText = rowText(k).c_str();
            row->SetResultUnit(std::to_string(k % 12).c_str());
            if (k % 3 == 0)
                row->SetProject(("P" + std::to_string(k % 40)).c_str());
            // The employee takes its text from another k than the row text does, so the two fields
            // of one row mostly differ and a mix-up between them would show.
            if (k % 7 == 0)
                row->SetEmployee(rowText(k + 3).c_str());
            if (k % 11 == 0)
                row->SetSubAccount(rowText(k + 2).c_str());
            row->SetObjectList(("1 \"" + std::to_string(k % 12) + "\"").c_str());
            row->m_RowSignature = k % 2 ? "AB" : "";
            if (k % 4 == 0)
                row->m_RowDate = CPDate(2013, 1 + k % 12, 1 + k % 28);
        }
    }
    ASSERT_TRUE(SaveClosingFile()) << boxes.LastText().GetString();
    const std::string written = ReadBytes(BlkData());
    // With this variable set, the bytes just written are also stored at the path it names, from
    // where they can replace the fixture. The comparison below still runs against the fixture in
    // the source tree.
    if (const char* out = std::getenv("CLOSING_TEXTS_FIXTURE_OUT"))
        WriteBytes(out, written);
    const std::string fixture = ReadBytes(std::string(ARDENO_FIXTURES) + "/data/closing-of-many-texts.bin");
    // An empty fixture stops the test here, so that it is not reported as a change in the writer's
    // bytes.
    ASSERT_FALSE(fixture.empty());
    EXPECT_TRUE(written == fixture) << "the writer's bytes changed";

    // The closing's data is reset first, so that the open does not start from the values the test
    // has just set.
    GetBokfData().Reset();
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    CTransHanterare& read = GetVoucherStore();
    ASSERT_EQ(read.GetCount(), 401);
    for (int t = 0; t < 400; ++t) {
        // Index 0 is the voucher of MakeClosing, hence t + 1.
        const CTrans* voucher = read.GetTransaction(t + 1);
        ASSERT_EQ(voucher->GetRowCount(), 1 + t % 5) << t;
        EXPECT_EQ(voucher->m_Text, ("Verifikation " + std::to_string(t + 1)).c_str()) << t;
        EXPECT_EQ(voucher->m_Signature, t % 3 ? "AB" : "KLM") << t;
        for (int r = 0; r < voucher->GetRowCount(); ++r) {
            const int k = t * 5 + r;
            EXPECT_EQ(voucher->GetRow(r)->m_RowText, rowText(k).c_str()) << t << " " << r;
            EXPECT_EQ(voucher->GetRow(r)->GetEmployee(), k % 7 == 0 ? rowText(k + 3).c_str() : "") << t << " " << r;
        }
    }
    // Equal texts read from the file share their entry.
    EXPECT_TRUE(read.GetTransaction(2)->m_Signature == read.GetTransaction(3)->m_Signature);
    ASSERT_TRUE(SaveClosingFile());
    // The open and the second save together must not change a byte, even where equal texts now
    // share one entry in memory.
    EXPECT_TRUE(ReadBytes(BlkData()) == fixture) << "the bytes changed through the open";
}

// A save writes ~BlkData.tmp first and gives it the real name last. When that last step fails, the
// earlier file has to be whole and the changed name must exist in memory alone.
TEST_F(ClosingFile, FailedRenameLeavesThePreviousClosing)
{
    MakeClosing();
    ASSERT_TRUE(SaveClosingFile());
    GetKontoHanterare().FindAccount(1930)->m_Name = "Ändrat namn";
    // The name taken by something that cannot be replaced: the save says what was not saved and
    // why, once.
    SetClosingRenameForTesting([](const std::string&, const std::string&) {
        // The message takes its reason from errno, so the hook sets it before it reports the
        // failure: EACCES is what becomes "åtkomst till filen nekades" in the text checked below.
        errno = EACCES;
        return false;
    });
    const size_t shown = boxes.Shown().size();
    EXPECT_FALSE(SaveClosingFile());
    ASSERT_EQ(boxes.Shown().size(), shown + 1);
    const std::string text = boxes.LastText().GetString();
    EXPECT_NE(text.find("Bokslutet " + folder.Path()), std::string::npos) << text;
    EXPECT_NE(text.find("filen BlkData.bin kunde inte skrivas eftersom åtkomst till filen nekades"), std::string::npos)
        << text;
    EXPECT_NE(text.find("Inget av det som ändrats"), std::string::npos) << text;
    // The finished file that could not take the name goes: it would only take the disk's room.
    EXPECT_FALSE(std::filesystem::exists(folder.File("bin/~BlkData.tmp")));
    SetClosingRenameForTesting(nullptr);

    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    // The old name comes from the file, which shows that the change made in memory did not reach
    // the disk.
    EXPECT_EQ(GetKontoHanterare().GetAccountName(1930), "Företagskonto");
}

TEST_F(ClosingFile, SaveFailuresAreReported)
{
    // Nothing open: nothing saved.
    GetBokfData().SetClosingFolder(folder.Path().c_str());
    EXPECT_FALSE(SaveClosingFile());

    // A section that fails to write keeps the old file.
    MakeClosing();
    ASSERT_TRUE(SaveClosingFile());
    std::string before = ReadBytes(BlkData());
    CTextSection actions;
    // The section still writes its text and then reports failure, so the save has to be abandoned
    // after part of the new file exists.
    actions.writeResult = false;
    SetClosingSection(SECTION_SCHEDULE_ACTIONS, &actions);
    EXPECT_FALSE(SaveClosingFile());
    EXPECT_NE(boxes.LastText().Find("kunde inte sparas helt: filen BlkData.bin"), -1) << boxes.LastText().GetString();
    // Compared byte for byte with the last good save: the unfinished file must not have taken its
    // place.
    EXPECT_EQ(ReadBytes(BlkData()), before);
    EXPECT_FALSE(std::filesystem::exists(folder.File("bin/~BlkData.tmp")));

    // Templates that cannot be saved fail the save.
    actions.writeResult = true;
    struct FailingTemplates : CTestHost
    {
        bool SaveStatementTemplates(const CString&) override { return false; }
    } templatesHost;
    // The host is swapped for one that differs in this single answer. SetDataHost returns the
    // earlier host, which is put back before the last save; that save succeeds, so the failure
    // came from the templates.
    CDataHost* previous = SetDataHost(&templatesHost);
    EXPECT_FALSE(SaveClosingFile());
    SetDataHost(previous);
    EXPECT_TRUE(SaveClosingFile());
}

TEST_F(ClosingFile, WriteStartedDuringAWriteFails)
{
    MakeClosing();
    CTextSection actions;
    // Both flags start as true, so that a hook that was not called at all would also fail the
    // checks below.
    bool nestedWrite = true;
    bool nestedSave = true;
    // Called from WriteSection while the outer save is under way. The nested write goes to a file
    // of its own, so its refusal comes from the write in progress and not from two writers sharing
    // a file.
    actions.onWrite = [&]() {
        CPWriteFile other;
        other.Open(folder.File("other.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
        nestedWrite = WriteClosingFile(other);
        nestedSave = SaveClosingFile();
    };
    actions.text = "Åtgärder";
    SetClosingSection(SECTION_SCHEDULE_ACTIONS, &actions);
    // The outer save must finish as usual although two others were refused in the middle of it.
    ASSERT_TRUE(SaveClosingFile());
    EXPECT_FALSE(nestedWrite);
    EXPECT_FALSE(nestedSave);

    actions.onWrite = nullptr;
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    EXPECT_EQ(actions.text, "Åtgärder");
}

// A section without a store must survive an open and a save unread. The full file is written with
// three stores, then opened with just the first, and the next save has to rebuild the same bytes
// from one read section and the kept rest.
TEST_F(ClosingFile, SectionsNobodyReadsAreKeptByteForByte)
{
    MakeClosing();
    CTextSection actions;
    // The kept sections hold what their kind holds: action lists.
    CActionListSection standard(57);
    CActionListSection tree(19);
    CActionPostRecord post;
    post.nr = 7;
    post.kontroll = "S";
    standard.posts.push_back(post);
    post.kontroll = "T";
    tree.posts.push_back(post);
    actions.text = "A";
    SetClosingSection(SECTION_SCHEDULE_ACTIONS, &actions);
    SetClosingSection(SECTION_STANDARD_ACTIONS, &standard);
    SetClosingSection(SECTION_STANDARD_ACTIONS2, &tree);
    ASSERT_TRUE(SaveClosingFile());
    std::string full = ReadBytes(BlkData());

    // Without the stores of the second and third section their bytes travel unread.
    SetClosingSection(SECTION_STANDARD_ACTIONS, nullptr);
    SetClosingSection(SECTION_STANDARD_ACTIONS2, nullptr);
    ASSERT_EQ(OpenClosing(folder.Path()), CLOSINGREAD_OK);
    EXPECT_EQ(actions.text, "A");
    // Marks where the kept bytes begin. The first section has a store and was read, so keeping
    // starts at the second and runs on over the third.
    EXPECT_EQ(GetClosingFileState().keptFirstKind, SECTION_STANDARD_ACTIONS);
    ASSERT_TRUE(SaveClosingFile());
    EXPECT_EQ(ReadBytes(BlkData()), full);

}

TEST_F(ClosingFile, OlderFileWithSectionsNobodyReadsFails)
{
    // An empty chart and stores of level 125, then bytes of a section nobody reads: an older
    // layout cannot be carried into the current format as it stands.
    std::string path = folder.File("sections.bin");
    // Both rounds read identical bytes; the level alone decides. The current layout may keep what
    // it cannot read, an older one has to fail.
    for (int v : {125, 133}) {
        GetBokfData().Reset();
        {
            CPWriteFile f;
            ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            // Eight zero counts stand for the empty chart and the empty stores, so that what
            // follows is the first thing without a reader.
            for (int i = 0; i < 8; ++i)
                f.WriteInt(0);
            // Three empty action lists, the schedule tree's mark and what no store reads.
            for (int i = 0; i < 3; ++i)
                f.WriteInt(0);
            f.WriteString("QAT");
            f.WriteString("okänd sektion");
            ASSERT_TRUE(f.Close());
        }
        CPReadFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        f.SetVersion(v);
        EXPECT_EQ(ReadClosingSections(f, v), v == 133) << v;
        // Three counts of four bytes make 12. A text takes two bytes of length, its letters and a
        // closing zero: 3 + 3 = 6 for "QAT" and 13 + 3 = 16 for the last one. The failed read must
        // keep nothing.
        EXPECT_EQ(GetClosingFileState().keptBytes.size(), v == 133 ? 12u + 6u + 16u : 0u);
    }
}

TEST_F(ClosingFile, TruncatedOrExtendedFileFailsTheOpen)
{
    MakeClosing();
    ASSERT_TRUE(SaveClosingFile());
    std::string bytes = ReadBytes(BlkData());
    // One missing byte at the very end is enough. By then the chart and the transactions have been
    // read, so the checks below also show that a refused open does not leave them in the model.
    WriteBytes(BlkData(), bytes.substr(0, bytes.size() - 1));
    EXPECT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_FAILED);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
    EXPECT_EQ(GetClosingTransStore().GetCount(), 0);

    // A current file ends after its last section.
    CTextSection checkList;
    // With a store for every kind, nothing at the end can pass as bytes kept for a section nobody
    // reads, so what is left over has to fail the open.
    for (int k = 0; k < SECTION_COUNT; ++k)
        SetClosingSection(static_cast<ClosingSectionKind>(k), &checkList);
    WriteBytes(BlkData(), bytes + std::string(21, '\0') + "x");
    EXPECT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_FAILED);
}

// ---- records at older format levels -------------------------------------------------------

class RecordLevels : public ClosingFile
{
protected:
    // Writes with write, then reads at the given level with read.
    void RoundTrip(int level, const std::function<void(CPCacheFile&)>& write, const std::function<void(CPCacheFile&)>& read)
    {
        // The record stands alone in the file, without a header, so the level is given to the
        // reader by hand. The write function is not told the level; a caller whose layout depends
        // on it captures the level itself. A failed ASSERT leaves just this helper, and the
        // calling test goes on.
        std::string path = folder.File("record.bin");
        {
            CPWriteFile f;
            ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            write(f);
            ASSERT_TRUE(f.Close());
        }
        CPReadFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        f.SetVersion(level);
        read(f);
        EXPECT_TRUE(f.IsOk()) << "level " << level;
        // Catches a reader that takes too little; one that takes too much shows in the stream's
        // state on the line above.
        EXPECT_EQ(f.GetRemaining(), 0u) << "level " << level;
    }
};

TEST_F(RecordLevels, TransactionRowsByLevel)
{
    // What a row is expected to hold after a read at the level, not what was written. A field the
    // level lacks is expected as a new row has it.
    struct Case
    {
        int level;
        const char* employee;
        const char* rowText;
        int kind;
    };
    // The levels lie on either side of the layout's changes. At 121 and 123 the old text is still
    // in the record but must not become the row text; at 124 the row has a text field of its own,
    // and "ny" comes from there even though the old text is still written.
    const Case cases[] = {
        {114, "", "gammal", 0}, {119, "M", "gammal", 0}, {121, "M", "", 0},
        {123, "M", "", 1},      {124, "M", "ny", 1},     {127, "M", "ny", 1},
    };
    for (const Case& c : cases) {
        int v = c.level;
        CTransRad row;
        RoundTrip(
            v,
            [v](CPCacheFile& f) {
                // The row opens with three integers, the third being the account number that is
                // checked after the read.
                for (uint32_t n : {5u, 2u, 1930u})
                    f.WriteInt(n);
                f.WriteString("RE");
                f.WriteString("PR");
                if (v >= 115)
                    f.WriteString("M");
                f.WriteString("SUB");
                // Debit, credit and balance after, in that order. The empty text in the middle
                // must give an empty credit, not zero.
                for (const char* amount : {"10.00", "", "-3.25"})
                    f.WriteString(amount);
                // Written up to and including 126, whether or not the level uses it. A reader that
                // left it out would take the following fields from the wrong place.
                if (v <= 126)
                    f.WriteString("gammal");
                if (v >= 122)
                    f.WriteInt(1);
                if (v >= 124) {
                    for (const char* s : {"{}", "2013-05-06", "ny", "2.5", "SIG"})
                        f.WriteString(s);
                }
            },
            [&row](CPCacheFile& f) { row.Read(f); });
        EXPECT_EQ(row.m_Account.GetValue(), 1930) << v;
        EXPECT_EQ(row.GetEmployee(), c.employee) << v;
        EXPECT_EQ(row.m_RowText, c.rowText) << v;
        EXPECT_EQ(row.GetRowKind(), c.kind) << v;
        EXPECT_EQ(Text(row.GetBalanceAfter()), "-3.25") << v;
        EXPECT_TRUE(row.m_Credit.IsEmpty()) << v;
    }
}

// A row's stored date reads as the date class reads it, whatever the row held before (a date,
// none, or a rejected text): the writer's own form, the empty text, a date of the writer's form
// that does not exist, another form the date class reads, and texts that are no date.
TEST_F(RecordLevels, RowDatesReadAsTheDateClassReadsThem)
{
    const char* const texts[] = {"2013-05-06", "", "2013-02-30", "20130506", "0099-01-01", "maj"};
    CPDateEx rejected;
    EXPECT_FALSE(rejected.ParseText("31.02.2013x"));
    // Each of the six texts is read over each of these three starting states, 18 round trips in
    // all, since a read that leaves part of the old state behind shows only when there was
    // something to leave.
    const CPDateEx before[] = {CPDateEx(), CPDateEx(CPDate(2012, 6, 15)), rejected};
    for (const char* text : texts)
        for (size_t b = 0; b < std::size(before); ++b) {
            CPDateEx expected = before[b];
            CRowDate row = before[b];
            // The text is written twice, once for each reader. As RoundTrip expects nothing to
            // remain, the two together must take exactly these two texts.
            RoundTrip(
                127, [text](CPCacheFile& f) { f.WriteString(text); f.WriteString(text); },
                [&](CPCacheFile& f) {
                    ReadDateText(f, expected);
                    ReadDateText(f, row);
                });
            const CPDateEx got = row;
            EXPECT_EQ(got.HoldsValue(), expected.HoldsValue()) << text << " " << b;
            EXPECT_EQ(got.IsBlank(), expected.IsBlank()) << text << " " << b;
            // A text that is no date stays with the date class but not with the row (the row
            // keeps none); a date read leaves no entered text behind in either.
            if (expected.GetEnteredText().IsEmpty()) {
                EXPECT_TRUE(got.GetEnteredText().IsEmpty()) << text << " " << b;
            }
            EXPECT_EQ(got.FormatDate(2, '-'), expected.FormatDate(2, '-')) << text << " " << b;
        }
}

// The fields most rows leave as a new row has them (the dimensions, the object list, the balance
// after, the quantity and the kind), each given alone, all of them given from the last to the
// first, and given and set back: the row equals its copies and what reads back, and its record
// is the one put down here field by field.
TEST_F(RecordLevels, RowFieldsMostRowsLeaveAsNewAreCopiedWrittenAndReadOneByOne)
{
    // The defaults are what an untouched row writes, so a case names just the fields it changes.
    struct Record
    {
        const char* resultUnit = "";
        const char* project = "";
        const char* employee = "";
        const char* subAccount = "";
        const char* balanceAfter = "";
        int kind = 0;
        const char* objectList = "";
        const char* quantity = "";
    };
    struct Case
    {
        const char* name;
        std::function<void(CTransRad&)> set;
        Record record;
    };
    // Gives a number, in error if asked. Such a number is written as "#" whatever value it held
    // before.
    auto number = [](double value, bool error = false) {
        CNum6 n(value);
        if (error)
            n.SetError();
        return n;
    };
    // Each case pairs a change to a row with the record it must give. A zero balance is written as
    // "0.00" and an empty one as no text, so the two stay apart. The kinds 300 and -1 check that
    // the kind is kept as a whole integer and not cut to a byte.
    const Case cases[] = {
        {"result unit", [](CTransRad& r) { r.SetResultUnit("10"); }, {.resultUnit = "10"}},
        {"project", [](CTransRad& r) { r.SetProject("P 7"); }, {.project = "P 7"}},
        {"employee", [](CTransRad& r) { r.SetEmployee("Eva"); }, {.employee = "Eva"}},
        {"sub account", [](CTransRad& r) { r.SetSubAccount("S1"); }, {.subAccount = "S1"}},
        {"object list", [](CTransRad& r) { r.SetObjectList("1 \"10\""); }, {.objectList = "1 \"10\""}},
        {"balance after", [](CTransRad& r) { r.SetBalanceAfter(CNum2(-3.25)); }, {.balanceAfter = "-3.25"}},
        {"balance after zero", [](CTransRad& r) { r.SetBalanceAfter(CNum2(0.0)); }, {.balanceAfter = "0.00"}},
        {"balance after in error", [&](CTransRad& r) { r.SetBalanceAfter(number(1, true)); }, {.balanceAfter = "#"}},
        {"quantity", [&](CTransRad& r) { r.SetQuantity(number(2.5)); }, {.quantity = "2.500000"}},
        {"quantity in error", [&](CTransRad& r) { r.SetQuantity(number(0, true)); }, {.quantity = "#"}},
        {"removed", [](CTransRad& r) { r.SetRowKind(ROWKIND_REMOVED); }, {.kind = ROWKIND_REMOVED}},
        {"kind past a byte", [](CTransRad& r) { r.SetRowKind(300); }, {.kind = 300}},
        {"negative kind", [](CTransRad& r) { r.SetRowKind(-1); }, {.kind = -1}},
        {"all, last first",
         [&](CTransRad& r) {
             r.SetQuantity(number(2.5));
             r.SetRowKind(300);
             r.SetObjectList("1 \"10\"");
             r.SetBalanceAfter(CNum2(-3.25));
             r.SetSubAccount("S1");
             r.SetEmployee("Eva");
             r.SetProject("P 7");
             r.SetResultUnit("10");
         },
         {"10", "P 7", "Eva", "S1", "-3.25", 300, "1 \"10\"", "2.500000"}},
        {"set back",
         [&](CTransRad& r) {
             // Fields are given and then put back to their new values. The row must afterwards
             // equal one that was never touched, whatever storage the first calls made it take.
             r.SetProject("P 7");
             r.SetRowKind(300);
             r.SetQuantity(number(2.5));
             r.SetProject("");
             r.SetRowKind(ROWKIND_ORDINARY);
             CNum6 empty;
             empty.SetEmpty();
             r.SetQuantity(empty);
         },
         {}},
    };
    const std::string written = folder.File("row.bin");
    const std::string expectedFile = folder.File("expected.bin");
    auto writeFile = [](const std::string& path, const std::function<void(CPCacheFile&)>& write) {
        CPWriteFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        write(f);
        ASSERT_TRUE(f.Close());
    };
    const CTransRad fresh;
    for (const Case& c : cases) {
        CTransRad row;
        c.set(row);
        // The comparison has to work both ways: this case alone must equal a fresh row, and each
        // of the others must differ from it.
        const bool asNew = std::string(c.name) == "set back";
        EXPECT_EQ(row == fresh, asNew) << c.name;

        const CTransRad copy(row);
        EXPECT_TRUE(copy == row) << c.name;
        CTransRad assigned;
        // The target holds values of its own first, among them an employee and a kind that most
        // cases leave as new. The assignment has to clear those as well, not just copy what the
        // source holds.
        assigned.SetEmployee("annan");
        assigned.SetRowKind(400);
        assigned = copy;
        EXPECT_TRUE(assigned == row) << c.name;
        CTransRad moved(std::move(assigned));
        EXPECT_TRUE(moved == row) << c.name;
        CTrans trans(nullptr, CTrans::ToBeRead{});
        trans.AddRow();
        // Appends copies of the transaction's own rows, so the list being read is the list that
        // grows. One row becomes two here; after rows 0 and 1 are given different contents, the
        // second call makes four, where row 2 copies row 0 and row 3 copies row 1.
        trans.AddRows(trans.m_Rows);
        trans.GetRow(0)->SetProject("annan");
        *trans.GetRow(1) = row;
        trans.AddRows(trans.m_Rows);
        EXPECT_TRUE(*trans.GetRow(3) == row) << c.name;
        EXPECT_EQ(trans.GetRow(2)->GetProject(), "annan") << c.name;

        writeFile(written, [&row](CPCacheFile& f) { row.Write(f); });
        const Record& e = c.record;
        writeFile(expectedFile, [&e](CPCacheFile& f) {
            // The three integers of a new row are zero, as none of the cases sets them.
            for (int i = 0; i < 3; ++i)
                f.WriteInt(0);
            // The two empty texts before the balance are the debit and the credit. No old row text
            // follows, since that field ends with level 126.
            for (const char* text : {e.resultUnit, e.project, e.employee, e.subAccount, "", "", e.balanceAfter})
                f.WriteString(text);
            // A negative kind is put down as its unsigned bit pattern, -1 as 0xFFFFFFFF, and has
            // to come back as -1.
            f.WriteInt(static_cast<uint32_t>(e.kind));
            // Object list, row date, row text, quantity and signature; the empty ones are fields
            // the cases leave alone.
            for (const char* text : {e.objectList, "", "", e.quantity, ""})
                f.WriteString(text);
        });
        EXPECT_EQ(ReadBytes(written), ReadBytes(expectedFile)) << c.name;

        CTransRad back;
        RoundTrip(127, [&row](CPCacheFile& f) { row.Write(f); }, [&back](CPCacheFile& f) { back.Read(f); });
        EXPECT_TRUE(back == row) << c.name;
        EXPECT_EQ(back.GetRowKind(), e.kind) << c.name;
        EXPECT_EQ(back.GetObjectList(), e.objectList) << c.name;
    }
}

// The chart's block starts with the row texts, and the accounts follow from some level above 74.
// The same account is then read at 79 and at 80, on either side of a change in its amounts.
TEST_F(RecordLevels, AccountBlockByLevel)
{
    for (int v : {74, 79, 80}) {
        RoundTrip(
            v,
            [v](CPCacheFile& f) {
                // One row text: its count, then the row's number written as text, then the text
                // itself.
                f.WriteInt(1);
                f.WriteString("7");
                f.WriteString("Rad sju");
                // At this level the block ends after the row texts, and the reader must not look
                // for an account count: RoundTrip would report the read past the end.
                if (v <= 74)
                    return;
                f.WriteInt(1);
                f.WriteInt(1510);
                f.WriteString("Kundfordringar");
                for (uint32_t n : {1510u, 7251u, 0u})
                    f.WriteInt(n);
                f.WriteString("100.00");
                // Below 80 three more amounts lie between the book balance and the rest. They have
                // to be read and dropped; 9.99 in any field checked below would mean that the
                // reader had slipped.
                if (v < 80)
                    for (int k = 0; k < 3; ++k)
                        f.WriteString("9.99");
                f.WriteString("");
                f.WriteString("50.00");
                f.WriteString("");
                for (uint32_t n : {1u, 1u, 0u, 0u, 0u})
                    f.WriteInt(n);
            },
            [](CPCacheFile& f) { EXPECT_TRUE(GetKontoHanterare().ReadFromStream(f)); });
        CKontoHanterare& chart = GetKontoHanterare();
        EXPECT_EQ(chart.GetRowText(7), "Rad sju");
        if (v <= 74) {
            EXPECT_EQ(chart.GetAccountCount(), 0);
            continue;
        }
        CKonto* account = chart.FindAccount(1510);
        ASSERT_NE(account, nullptr) << v;
        EXPECT_EQ(Text(account->m_BookBalance), "100.00");
        EXPECT_TRUE(account->m_Budget.IsEmpty());
        EXPECT_EQ(Text(account->m_PrevYearBalance), "50.00");
        EXPECT_TRUE(account->m_InStatement); // any value but 0 and 1 is damage
        EXPECT_EQ(account->m_ReadyMark, 1);
    }
}

// A count is tested against what the file can hold before it is used. With 2147483647 entries
// announced in a file of 12 bytes, a reader that trusted the count would reserve room or loop for
// records that are not there.
TEST_F(RecordLevels, CountsBeyondTheFileFailAtOnce)
{
    std::string path = folder.File("counts.bin");
    for (int which = 0; which < 3; ++which) {
        {
            CPWriteFile f;
            ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            // 0: the voucher count, 1: the row-text count, 2: the account count.
            f.WriteInt(which != 2 ? 0x7FFFFFFF : 0);
            // The chart reads its row-text count first and its account count second, so the third
            // case needs a zero before the large number to get as far as the accounts.
            f.WriteInt(which == 2 ? 0x7FFFFFFF : 0);
            f.WriteInt(0);
            f.Close();
        }
        CPReadFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        f.SetVersion(133);
        bool ok = which == 0 ? GetVoucherStore().Read(f) : GetKontoHanterare().ReadFromStream(f);
        EXPECT_FALSE(ok) << which;
    }
}

// ---- value helpers ------------------------------------------------------------------------

TEST_F(ClosingFile, ValueHelpersTextAndRawForms)
{
    std::string path = folder.File("values.bin");
    {
        CPWriteFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        // The reads below follow these writes one for one in the same stream, so a value added or
        // moved here needs the same change there.
        WriteBinAmount(f, CNum2(-12.5));
        WriteBinBool(f, true);
        WriteBinValue(f, CPDate(2013, 4, 5));
        WriteBinValue(f, CPDate());
        CLong days;
        days.SetValue(366);
        WriteBinLong(f, days);
        f.WriteString("#");
        // Raw images of level 8: an amount, a date without its set flag, an integer.
        uint8_t amount[30] = {};
        // Scaled by a million, this is 1234.50. It goes in after the first four bytes of the
        // image, which stay zero like those behind it.
        int64_t scaled = 1234500000;
        std::memcpy(amount + 4, &scaled, 8);
        f.Write(amount, sizeof amount);
        uint8_t date[8] = {0xDD, 0x07, 3, 4, 0, 0, 0, 0};
        f.Write(date, sizeof date);
        uint8_t integer[12] = {0, 0, 0, 0, 42, 0, 0, 0, 2, 0, 0, 0};
        f.Write(integer, sizeof integer);
        f.Close();
    }
    CPReadFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeRead));
    // The value helpers take the level from here and not from the stream. Level 9 reads the text
    // forms, and level 8 further down reads the raw images.
    SetCurrentReadLevel(9);
    CNum2 amount;
    ReadBinAmount(f, amount);
    EXPECT_EQ(Text(amount), "-12.50");
    EXPECT_TRUE(ReadBinBool(f));
    CPDate date;
    ReadBinDate(f, date);
    EXPECT_EQ(date.FormatDate(2, '-'), "2013-04-05");
    // The second date was written blank. The variable still holds 2013-04-05 from the read before,
    // so the read has to clear it.
    ReadBinDate(f, date);
    EXPECT_FALSE(date.IsValid());
    CInt number;
    // Written from a CLong and read into a CInt: the two share one text form.
    ReadBinNumber(f, number);
    EXPECT_EQ(number.GetValue(), 366);
    ReadBinNumber(f, number);
    EXPECT_EQ(number.GetState(), INT_STATE_ERROR);

    SetCurrentReadLevel(8);
    ReadBinAmount(f, amount);
    EXPECT_EQ(Text(amount), "1234.50");
    // Given a valid date first, so that the check shows the read removing it and not just leaving
    // an empty variable alone.
    date = CPDate(2000, 1, 1);
    ReadBinDate(f, date);
    EXPECT_FALSE(date.IsValid());
    ReadBinNumber(f, number);
    // The image holds 42 in its value bytes, yet the number has to read as empty: a value being
    // there does not make it a set number.
    EXPECT_TRUE(number.IsEmpty());
    // Put back because the level would otherwise stay set for whatever reads values after this
    // test.
    SetCurrentReadLevel(-1);
    EXPECT_TRUE(f.IsOk());
    EXPECT_EQ(f.GetRemaining(), 0u);
}

} // namespace

namespace {

// Each record carries its length, so a reader can step over contents it does not fully read. Two
// records are written and a third is refused; then the section is read whole, with a length that
// is too large, and without its end.
TEST_F(ClosingFile, ScheduleRecordFraming)
{
    std::string path = folder.File("schedules.bin");
    {
        CPWriteFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
        f.EnableWriteCache();
        ASSERT_TRUE(WriteScheduleRecord(f, 7, [](CPCacheFile& file) {
            file.WriteString("abc");
            return true;
        }));
        ASSERT_TRUE(WriteScheduleRecord(f, 133, [](CPCacheFile& file) {
            file.WriteInt(5);
            file.WriteInt(6);
            return true;
        }));
        // Type 133 above is taken and 134 is not. The refused record must leave nothing behind, as
        // the read below finds exactly two records.
        EXPECT_FALSE(WriteScheduleRecord(f, 134, [](CPCacheFile&) { return true; }));
        WriteScheduleSectionEnd(f);
        ASSERT_TRUE(f.Close());
    }
    std::string bytes = ReadBytes(path);
    // marker, 1, type 7, 1, length 4 + 6, then "abc" as a short text.
    EXPECT_EQ(bytes.substr(0, 20), std::string("\x78\x56\x34\x12\x01\x00\x07\x00\x01\x00\x0A\x00\x00\x00\x03\x00"
                                               "abc\x00",
                                               20));
    // The section ends with the records' own marker and the type 0xFFFF, without a length after
    // it.
    EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\x78\x56\x34\x12\x01\x00\xFF\xFF", 8));

    // Writes the given bytes to the file and reads them as a section, noting the type and length
    // of each record passed to the callback. The caller empties the list between calls.
    auto read = [&](const std::string& data, std::vector<std::pair<int, uint32_t>>& seen) {
        WriteBytes(path, data);
        CPReadFile f;
        EXPECT_TRUE(f.Open(path.c_str(), CFile::modeRead));
        f.EnableReadCache();
        return ReadScheduleSection(f, [&](CPCacheFile& file, int type, uint32_t length) {
            seen.emplace_back(type, length);
            if (type == 133)
                file.ReadInt(); // reads less than the record holds
            return true;
        });
    };
    std::vector<std::pair<int, uint32_t>> seen;
    EXPECT_TRUE(read(bytes, seen));
    // The length handed over is that of the contents alone: the stored 10 less the 4 bytes of the
    // length field gives 6. The second record holds two integers, 8 bytes, of which the callback
    // reads 4; the reader still has to find the section's end after them.
    EXPECT_EQ(seen, (std::vector<std::pair<int, uint32_t>>{{7, 6}, {133, 8}}));

    std::string tooLong = bytes;
    // Byte 10 is the lowest byte of the first record's length, after the marker (4 bytes) and
    // three two-byte values. It changes from 10 to 127, while the whole file is 50 bytes.
    tooLong[10] = '\x7F'; // a length past the end of the file
    seen.clear();
    EXPECT_FALSE(read(tooLong, seen));
    // The length is refused before the callback runs, so no record is handed over with contents
    // that are not there.
    EXPECT_TRUE(seen.empty());
    seen.clear();
    // Without its last two bytes the closing mark has lost its type, and the section must fail
    // although both records before it are whole.
    EXPECT_FALSE(read(bytes.substr(0, bytes.size() - 2), seen)); // no section end
}

} // namespace
