#include "print/PrintHandler.h"

#include "platform/gdi/EmfPlayer.h"
#include "print/MetaHandleStorage.h"
#include "print/PrintContext.h"
#include "print/PrinterSystem.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace
{

// A new file made from the pattern (its name written back into it), open for writing; null
// when none could be made.
FILE* NewTemporaryFile(char* pattern)
{
    const int fd = mkstemp(pattern);
    if (fd < 0)
        return nullptr;
    FILE* out = fdopen(fd, "wb");
    if (!out)
        close(fd);
    return out;
}

// A document of a given number of pages, one text per page; counts its calls.
class PagesDocument : public CPrintData
{
public:
    explicit PagesDocument(const char* name, int pages, int* deleted = nullptr)
        : m_name(name), m_pages(pages), m_deleted(deleted)
    {
    }
    ~PagesDocument() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    int Print(int) override { return Draw(); }
    int PrintWithSettings(CPrintInfoStruct*) override { return Draw(); }
    bool EndPrint() override
    {
        ++m_endPrints;
        return true;
    }
    int Draw()
    {
        SetTextStyle(0);
        for (int i = 0; i < m_pages; ++i)
        {
            if (i > 0)
                PageBreak();
            CString t;
            t.Format("%s %d", m_name.GetString(), i + 1);
            PrintTextAt(0, t, 1);
            if (m_abort)
                AbortPrint();
        }
        return 1;
    }
    CString m_name;
    int m_pages;
    int* m_deleted;
    int m_endPrints = 0;
    bool m_abort = false;
};

// A long printout of pages that only draw on their context: texts in a few fonts, rules and
// line breaks, every page different.
class LedgerDocument : public CPrintData
{
public:
    explicit LedgerDocument(int pages) : m_pages(pages) {}
    int Print(int) override { return Draw(); }
    int PrintWithSettings(CPrintInfoStruct*) override { return Draw(); }
    int Draw()
    {
        for (int page = 0; page < m_pages; ++page)
        {
            if (page > 0)
                PageBreak();
            for (int line = 0; line <= page % 5; ++line)
            {
                SetFont("Arial", FF_SWISS, 9 + line, line % 2 == 1, line % 3 == 2);
                HLine(0, 100);
                NewLine(100);
                CString text;
                text.Format("Rad %d.%d åäö", page + 1, line + 1);
                PrintTextAt(0, text);
                CString amount;
                amount.Format("%d,%02d", page * 137 + line, line * 7);
                PrintRight(100, amount);
                NewLine(100);
            }
        }
        return 1;
    }
    int m_pages;
};

class PrintJobTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetPrintContext(); }
    void TearDown() override { ResetPrintContext(); }

    std::vector<CString> Log(const char* prefixFilter = nullptr) const
    {
        std::vector<CString> out;
        for (const CString& line : m_spooler.m_log)
            if (!prefixFilter || line.Find(prefixFilter) == 0)
                out.push_back(line);
        return out;
    }

    CFakeSpooler m_spooler;
};

TEST_F(PrintJobTest, TwoDocumentsWithTheirOwnSettingsPrintInOrder)
{
    PagesDocument first("Balans", 2);
    PagesDocument second("Resultat", 1);
    CPrintHandler job;
    job.AddPrintDataRef(&first, 0);
    auto* landscape = new CPrintInfoStruct;
    landscape->m_orientation = 2;
    job.AddPrintDataInfo(new PagesDocument("Noter", 1), landscape);
    ASSERT_TRUE(job.PrintWithDialog());
    EXPECT_EQ(job.GetItemCount(), 0);  // items are released after the layout
    (void)second;

    auto& pages = job.Storage().m_pages;
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].m_orientation, 1);
    EXPECT_EQ(pages[1].m_orientation, 1);
    EXPECT_EQ(pages[2].m_orientation, 2);
    for (const CMetaPage& page : pages)
    {
        uint32_t records = 0;
        EXPECT_TRUE(CEmfPlayer::Check(page.m_hMeta->bits.data(), page.m_hMeta->bits.size(), &records));
        EXPECT_GT(records, 2u);
    }
    RECT frame;
    ASSERT_TRUE(GetEnhMetaFileFrame(pages[2].m_hMeta, &frame));
    EXPECT_GT(frame.right, frame.bottom);  // the landscape page's frame is wide

    m_spooler.m_log.clear();
    EXPECT_EQ(job.Storage().PrintPages(false), 3);
    const std::vector<CString> expected = {
        "CreateDC Testskrivare", "StartDoc Tovra Ardeno", "StartPage", "EndPage", "StartPage", "EndPage", "EndDoc",
        "ResetDC orientation=2 duplex=1", "StartDoc Tovra Ardeno", "StartPage", "EndPage", "EndDoc",
    };
    EXPECT_EQ(m_spooler.m_log, expected);
    ASSERT_EQ(m_spooler.m_pages.size(), 3u);
    EXPECT_EQ(m_spooler.m_pages[0].texts, (std::vector<CString>{"Balans 1"}));
    EXPECT_EQ(m_spooler.m_pages[2].texts, (std::vector<CString>{"Noter 1"}));
    EXPECT_EQ(m_spooler.m_pages[2].orientation, 2);
    // The printer's own settings are as they were.
    EXPECT_EQ(LockDevMode(m_spooler.DefaultMode())->dmOrientation, 1);
}

TEST_F(PrintJobTest, SelectionCopiesAndOneDocumentPerPage)
{
    PagesDocument doc("Sida", 5);
    CPrintHandler job;
    job.AddPrintDataRef(&doc, 0);
    ASSERT_TRUE(job.PrintWithDialog());
    ASSERT_EQ(job.Storage().m_pages.size(), 5u);

    PageSelection odd;
    odd.first = 2;
    odd.last = 4;
    odd.even = 0;
    EXPECT_EQ(job.Storage().PrintPages(false, &odd), 2);
    ASSERT_EQ(m_spooler.m_pages.size(), 2u);
    EXPECT_EQ(m_spooler.m_pages[0].texts[0], "Sida 3");
    EXPECT_EQ(m_spooler.m_pages[1].texts[0], "Sida 5");

    m_spooler.m_log.clear();
    PageSelection copies;
    copies.copies = 3;
    EXPECT_EQ(job.Storage().PrintPages(false, &copies), 15);
    EXPECT_EQ(Log("StartDoc").size(), 3u);

    m_spooler.m_log.clear();
    GetPrintContext().onePagePerDocument = 1;
    EXPECT_EQ(job.Storage().PrintPages(false), 5);
    EXPECT_EQ(Log("StartDoc").size(), 5u);
    EXPECT_EQ(Log("EndDoc").size(), 5u);
}

TEST_F(PrintJobTest, DialogCancelAndPrintingFailures)
{
    PagesDocument doc("Sida", 1);
    CPrintHandler job;
    job.AddPrintDataRef(&doc, 0);
    ASSERT_TRUE(job.PrintWithDialog());

    m_spooler.m_dialogAnswer = false;
    EXPECT_EQ(job.Storage().PrintPages(true), 0);
    EXPECT_EQ(m_spooler.m_dialogCount, 1);
    EXPECT_FALSE(job.Storage().m_bPrintFailed);

    // A spooler that refuses the document is a failure that is shown, never a success.
    CScriptedMessageBoxes boxes;
    m_spooler.m_dialogAnswer = true;
    m_spooler.m_failStartDoc = true;
    EXPECT_EQ(job.Storage().PrintPages(false), 0);
    EXPECT_TRUE(job.Storage().m_bPrintFailed);
    EXPECT_EQ(boxes.LastText(), "Utskriften avbröts pga fel i skrivardrivrutinen");
}

TEST_F(PrintJobTest, EverySpoolerFailureIsShownAndNoPageCountsAfterIt)
{
    struct Case
    {
        const char* name;
        bool CFakeSpooler::*failure;
        int sent;  // pages counted before the failure stopped the printout
    } cases[] = {
        {"a page that cannot be started", &CFakeSpooler::m_failStartPage, 0},
        {"a page that cannot be ended", &CFakeSpooler::m_failEndPage, 0},
        // The spooler takes the whole document only at its end: the pages drawn are lost.
        {"a document that cannot be ended", &CFakeSpooler::m_failEndDoc, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_spooler.m_failStartPage = m_spooler.m_failEndPage = m_spooler.m_failEndDoc = false;
        PagesDocument doc("Sida", 2);
        CPrintHandler job;
        job.AddPrintDataRef(&doc, 0);
        ASSERT_TRUE(job.PrintWithDialog());
        CScriptedMessageBoxes boxes;
        m_spooler.*c.failure = true;
        EXPECT_EQ(job.Storage().PrintPages(false), c.sent);
        EXPECT_TRUE(job.Storage().m_bPrintFailed);
        EXPECT_EQ(boxes.LastText(), "Utskriften avbröts pga fel i skrivardrivrutinen");
    }
}

TEST_F(PrintJobTest, FrontSidePageGetsABlankPageBeforeItInDuplex)
{
    CFakeSpooler duplex(true, 600, 600, DMDUP_VERTICAL);
    class FrontSide : public CPrintData
    {
    public:
        int Print(int) override
        {
            SetTextStyle(0);
            PrintTextAt(0, "ett", 1);
            ConditionalPageBreak();
            PrintTextAt(0, "två", 1);
            return 1;
        }
    } doc;
    CPrintHandler job;
    job.AddPrintDataRef(&doc, 0);
    ASSERT_TRUE(job.PrintWithDialog());
    ASSERT_EQ(job.Storage().m_pages.size(), 2u);
    EXPECT_EQ(job.Storage().m_pages[1].m_bFrontSide, 1);
    EXPECT_EQ(job.Storage().PrintPages(false), 3);
    ASSERT_EQ(duplex.m_pages.size(), 3u);
    EXPECT_TRUE(duplex.m_pages[1].texts.empty());
    EXPECT_EQ(duplex.m_pages[2].texts[0], "två");
}

TEST_F(PrintJobTest, RangeAbortAndMissingPrinter)
{
    PagesDocument doc("Sida", 5);
    {
        CPrintHandler job;
        job.AddPrintDataRef(&doc, 0);
        EXPECT_EQ(job.AddPrintData(nullptr, 0), -1);
        EXPECT_EQ(job.GetItemCount(), 1);
        ASSERT_TRUE(job.PrintWithDialog(2, 3));
        EXPECT_EQ(job.Storage().m_pages.size(), 2u);
        job.AddPrintDataRef(&doc, 0);
        job.Storage().DeletePages();
        EXPECT_TRUE(job.PrintWithDialog(7, 3));  // an invalid range keeps the previous one
        EXPECT_EQ(job.Storage().m_pages.size(), 2u);
    }
    {
        PagesDocument aborting("Sida", 3);
        aborting.m_abort = true;
        CPrintHandler job;
        job.AddPrintDataRef(&aborting, 0);
        EXPECT_FALSE(job.PrintWithDialog());
        EXPECT_TRUE(job.Storage().m_pages.empty());
    }
    CFakeSpooler none(false);
    CScriptedMessageBoxes boxes;
    CPrintHandler job;
    job.AddPrintDataRef(&doc, 0);
    EXPECT_FALSE(job.PrintWithDialog());
    EXPECT_EQ(boxes.LastText(), "Hittar ej uppgifter om aktuell skrivare.");
}

TEST_F(PrintJobTest, OwnedItemsAreDeletedOnceAndReferencesNever)
{
    int deleted = 0;
    PagesDocument kept("Kvar", 1, &deleted);
    auto* owned = new PagesDocument("Ägd", 1, &deleted);
    {
        CPrintHandler job;
        job.AddPrintDataRef(&kept, 0);
        job.AddPrintData(owned, 0);
    }
    EXPECT_EQ(deleted, 1);  // only the owned one, with EndPrint once before
    EXPECT_EQ(kept.GetLinePrint(), nullptr);

    // A job kept by the preview for attachments keeps its items after the layout.
    deleted = 0;
    auto* second = new PagesDocument("Ägd", 1, &deleted);
    {
        CPrintDocument job(2, 0);
        job.m_bAttachments = true;
        job.AddPrintData(second, 0);
        ASSERT_TRUE(job.PrintWithDialog());
        EXPECT_EQ(job.GetItemCount(), 1);
        EXPECT_EQ(second->m_endPrints, 1);
    }
    EXPECT_EQ(deleted, 1);
}

TEST_F(PrintJobTest, OutputsThatAskOrWritePdfNeverGoStraightToThePrinter)
{
    PagesDocument doc("Sida", 1);
    for (int kind : {0, 3, 4})
    {
        m_spooler.m_log.clear();
        EXPECT_FALSE(PrintOrPreview(&doc, kind, 0, 1, nullptr)) << kind;
        EXPECT_TRUE(Log("StartDoc").empty()) << kind;
    }
    EXPECT_TRUE(PrintOrPreview(&doc, 1, 0, 1, nullptr));
    EXPECT_EQ(Log("StartDoc").size(), 1u);
}

TEST_F(PrintJobTest, EmfPageStreamFraming)
{
    PagesDocument doc("Sida", 2);
    std::vector<uint8_t> file = {0xAA, 0xBB};  // the stream is appended to what the file holds
    std::vector<size_t> offsets;
    ASSERT_EQ(CMetaFileCreater::WritePages(file, {{&doc, 0}}, &offsets), 2);
    auto u32 = [&](size_t at) {
        return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
               uint32_t(file[at + 3]) << 24;
    };
    const size_t base = 2;
    EXPECT_EQ(u32(base), 2u);
    uint32_t l1 = u32(base + 4);
    uint32_t l2 = u32(base + 8 + l1);
    ASSERT_EQ(offsets.size(), 3u);
    EXPECT_EQ(offsets[0], base + 8);
    EXPECT_EQ(offsets[1], base + 8 + l1 + 4);
    EXPECT_EQ(offsets[2], base + 8 + l1 + 4 + l2);
    EXPECT_EQ(u32(offsets[2]), 0xFFFFFFFFu);
    EXPECT_EQ(file.size(), base + 4 + (4 + l1) + (4 + l2) + 4);
    CEmfHeaderInfo header;
    EXPECT_TRUE(ReadEmfHeader(file.data() + offsets[1], l2, header));
    EXPECT_EQ(doc.m_endPrints, 1);
}

// Pages handed to a file as they come are the bytes a container kept in memory gets, at the
// same positions, also where a page falls across the point at which the held bytes go out and
// where held bytes go out again while those before are still being written; a file that takes
// no bytes makes the container's last write fail.
TEST_F(PrintJobTest, EmfPagesStreamedToAFileAreTheBytesKeptInMemory)
{
    // Each round: just short of the amount after which held bytes go to the file, a byte of its
    // own, then three pages.
    auto rounds = [](CPageContainer& container, std::vector<size_t>& offsets) {
        for (uint8_t round = 0; round < 3; ++round) {
            const std::vector<uint8_t> filler((size_t{4} << 20) - 10, static_cast<uint8_t>(0x5A + round));
            container.Append(filler.data(), filler.size());
            PagesDocument doc("Sida", 3);
            std::vector<size_t> pages;
            if (CMetaFileCreater::WritePages(container, {{&doc, 0}}, &pages) != 3)
                return false;
            offsets.insert(offsets.end(), pages.begin(), pages.end());
        }
        return true;
    };
    std::vector<uint8_t> memory;
    std::vector<size_t> memoryOffsets;
    {
        CPageContainer inMemory(memory);
        ASSERT_TRUE(rounds(inMemory, memoryOffsets));
        EXPECT_TRUE(inMemory.Flush());
    }
    ASSERT_GT(memory.size(), size_t{12} << 20);

    char path[] = "/tmp/ardeno-pages-XXXXXX";
    FILE* out = NewTemporaryFile(path);
    ASSERT_NE(out, nullptr);
    std::vector<size_t> fileOffsets;
    {
        CPageContainer toFile(out);
        ASSERT_TRUE(rounds(toFile, fileOffsets));
        EXPECT_EQ(toFile.Size(), memory.size());
        EXPECT_TRUE(toFile.Flush());
    }
    fclose(out);
    std::vector<uint8_t> written(memory.size() + 1);
    FILE* in = fopen(path, "rb");
    ASSERT_NE(in, nullptr);
    written.resize(fread(written.data(), 1, written.size(), in));
    fclose(in);
    EXPECT_EQ(fileOffsets, memoryOffsets);
    EXPECT_EQ(written.size(), memory.size());
    EXPECT_TRUE(written == memory);

    // A stream open for reading takes no bytes.
    FILE* readOnly = fopen(path, "rb");
    ASSERT_NE(readOnly, nullptr);
    {
        CPageContainer refused(readOnly);
        refused.Put32(7);
        EXPECT_FALSE(refused.Flush());
        refused.Put32(8);
        EXPECT_FALSE(refused.Flush());
    }
    fclose(readOnly);
    unlink(path);
}

// A long printout is recorded on several threads: the bytes and the page positions are those
// of its pages recorded one after the other, in memory as in a file, for page counts that fill
// the threads' runs of pages and that leave a short run at the end, and after bytes held before.
TEST_F(PrintJobTest, APrintoutRecordedOnSeveralThreadsIsTheBytesOfItsPagesOneAfterTheOther)
{
    struct Written
    {
        std::vector<uint8_t> bytes;
        std::vector<size_t> offsets;
    };
    const unsigned threadsBefore = CMetaFileCreater::SetPlayThreads(0);
    // Recorded for the screen and, measured with fixed metrics, for the test printer.
    HGLOBAL mode = nullptr, names = nullptr;
    ASSERT_TRUE(m_spooler.GetDefaultPrinter(&mode, &names));
    const std::unique_ptr<CDC> printer = m_spooler.CreatePrinterDC(mode, names);
    ASSERT_NE(printer, nullptr);
    CDC* reference = nullptr;
    // Bytes held before the printout: a few, or just short of the amount after which held
    // bytes go to the file.
    std::vector<uint8_t> before;
    auto inMemory = [&reference, &before](int pages, unsigned threads) {
        CMetaFileCreater::SetPlayThreads(threads);
        LedgerDocument doc(pages);
        Written w;
        w.bytes = before;
        EXPECT_EQ(CMetaFileCreater::WritePages(w.bytes, {{&doc, 0}}, &w.offsets, reference), pages);
        return w;
    };
    auto toFile = [&reference, &before](int pages, unsigned threads) {
        CMetaFileCreater::SetPlayThreads(threads);
        Written w;
        char path[] = "/tmp/ardeno-threaded-XXXXXX";
        FILE* out = NewTemporaryFile(path);
        EXPECT_NE(out, nullptr);
        if (!out)
            return w;
        {
            CPageContainer container(out);
            container.Append(before.data(), before.size());
            LedgerDocument doc(pages);
            EXPECT_EQ(CMetaFileCreater::WritePages(container, {{&doc, 0}}, &w.offsets, reference), pages);
            // What follows the printout goes after its pages.
            container.Put32(0x44556677u);
            EXPECT_TRUE(container.Flush());
        }
        fclose(out);
        FILE* in = fopen(path, "rb");
        EXPECT_NE(in, nullptr);
        if (in)
        {
            uint8_t chunk[65536];
            for (size_t n; (n = fread(chunk, 1, sizeof chunk, in)) > 0;)
                w.bytes.insert(w.bytes.end(), chunk, chunk + n);
            fclose(in);
        }
        unlink(path);
        return w;
    };
    const std::vector<uint8_t> few = {0x11, 0x22, 0x33};
    const std::vector<uint8_t> nearlyAWrite((size_t{4} << 20) - 10, 0x5A);
    for (CDC* device : {static_cast<CDC*>(nullptr), printer.get()})
        for (int pages : {40, 45, 9})
        {
            reference = device;
            before = pages == 45 ? nearlyAWrite : few;
            const char* to = device ? "printer" : "screen";
            const Written serial = inMemory(pages, 0);
            ASSERT_EQ(serial.offsets.size(), static_cast<size_t>(pages) + 1) << pages << " " << to;
            for (unsigned threads : {1u, 3u})
            {
                const Written memory = inMemory(pages, threads);
                EXPECT_TRUE(memory.bytes == serial.bytes) << pages << " pages, " << threads << " threads, " << to;
                EXPECT_EQ(memory.offsets, serial.offsets) << pages << " pages, " << threads << " threads, " << to;
                const Written file = toFile(pages, threads);
                std::vector<uint8_t> expected = serial.bytes;
                for (uint8_t b : {0x77, 0x66, 0x55, 0x44})
                    expected.push_back(b);
                EXPECT_TRUE(file.bytes == expected) << pages << " pages, " << threads << " threads, " << to;
                EXPECT_EQ(file.offsets, serial.offsets) << pages << " pages, " << threads << " threads, " << to;
            }
        }
    reference = nullptr;
    before = few;
    // Every page is a whole metafile of its own.
    const Written serial = inMemory(40, 0);
    for (size_t page = 0; page + 1 < serial.offsets.size(); ++page)
    {
        CEmfHeaderInfo header;
        const size_t at = serial.offsets[page];
        const size_t length = serial.offsets[page + 1] - at - 4;
        EXPECT_TRUE(ReadEmfHeader(serial.bytes.data() + at, length, header)) << page;
    }
    CMetaFileCreater::SetPlayThreads(threadsBefore);
}

TEST_F(PrintJobTest, OrientationLockFollowsTheSettingAndTheResolution)
{
    CFakeSpooler uneven(true, 600, 1200);
    auto layout = [&](int setting) {
        GetPrintContext().noOrientChange = setting;
        PagesDocument doc("Sida", 1);
        CPrintDocument job(1, 0);
        auto* settings = new CPrintInfoStruct;
        settings->m_orientation = 2;
        job.AddPrintDataRefInfo(&doc, settings);
        EXPECT_TRUE(job.PrintWithDialog());
        RECT frame{};
        GetEnhMetaFileFrame(job.Storage().m_pages.at(0).m_hMeta, &frame);
        return frame.right > frame.bottom;
    };
    EXPECT_TRUE(layout(2));   // turned although the resolutions differ
    EXPECT_FALSE(layout(0));  // locked because they differ
}

}  // namespace
