// Damage slid across whole closing files: 4 KB of zeros, the file cut, one byte taken out, at
// every offset of the closing data's own part and at a coarser step over the rest. Read by the
// closing data alone (the stores above it not there), each damaged file is either refused with
// the damaged-file message or read with everything of the untouched sections as it was: never
// a closing that quietly holds fewer accounts, rows or texts.

#include "DataTestSupport.h"

#include "data/ActionListSection.h"
#include "system/WriteFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const std::string kSimulationClosing = std::string(ARDENO_FIXTURES) + "/data/simulation/BlkData.bin";

class SlidingDamage : public DataTest
{
protected:
    void TearDown() override
    {
        for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2})
            SetClosingSection(kind, nullptr);
        DataTest::TearDown();
    }

    // The undamaged file: it opens, and saved again gives its own bytes. Remembers where the
    // part the closing data reads itself ends (the rest is kept as bytes).
    void Learn(const std::string& bytes)
    {
        m_good = bytes;
        WriteBytes(folder.File("bin/BlkData.bin"), bytes);
        ASSERT_EQ(OpenClosing(folder.Path(), true), CLOSINGREAD_OK);
        m_accounts = GetKontoHanterare().GetAccountCount();
        ASSERT_TRUE(SaveClosingFile());
        ASSERT_EQ(ReadBytes(folder.File("bin/BlkData.bin")), bytes);
        m_ownEnd = bytes.size() - GetClosingFileState().keptBytes.size();
    }

    // Where each section the closing data reads itself starts, and the account count: the
    // sections written again one by one from what the undamaged file held, the header before
    // them, the account count before the first account's number and name.
    std::vector<size_t> SectionStarts()
    {
        const std::string path = folder.File("sections.bin");
        std::vector<uint64_t> sizes;
        {
            CPWriteFile file;
            EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            GetKontoHanterare().WriteToStream(file);
            sizes.push_back(file.GetPosition());
            GetClosingTransStore().Write(file);
            sizes.push_back(file.GetPosition());
            GetVoucherStore().Write(file);
            sizes.push_back(file.GetPosition());
            file.Close();
        }
        const size_t header = m_ownEnd - sizes.back();
        std::vector<size_t> starts = {header, header + sizes[0], header + sizes[1], m_ownEnd};
        if (GetKontoHanterare().GetAccountCount() > 0) {
            const CKonto& first = *GetKontoHanterare().GetAccountAt(0);
            std::string record(6, '\0');
            const uint32_t number = static_cast<uint32_t>(first.m_Number);
            std::memcpy(record.data(), &number, 4);
            record[4] = static_cast<char>(first.m_Name.GetLength());
            record += first.m_Name.GetString();
            const size_t found = m_good.find(record, header);
            EXPECT_NE(found, std::string::npos);
            if (found != std::string::npos)
                starts.push_back(found - 4);
        }
        return starts;
    }

    // The offsets to damage: every byte of the header's start and every fifth of the rest of
    // it, every byte of the first bytes of each section and around the account count, of the
    // first bytes kept after the closing data's own part and around the first and last schedule
    // record and the tree's mark found there, and some 500 steps over the whole file.
    std::vector<size_t> Offsets()
    {
        std::vector<size_t> at;
        auto fine = [&](size_t from, size_t to) {
            for (size_t i = from; i < std::min(to, m_good.size()); ++i)
                at.push_back(i);
        };
        const std::vector<size_t> starts = SectionStarts();
        // The header: its magic, version and first texts byte by byte, the rest at every fifth.
        fine(0, 128);
        for (size_t i = 128; i < starts[0]; i += 5)
            at.push_back(i);
        for (size_t start : starts)
            fine(start > 32 ? start - 32 : 0, start + 96);
        fine(m_ownEnd, m_ownEnd + 256);
        const std::string tree("\x03\x00QAT\x00", 6);
        const std::string record("\x78\x56\x34\x12\x01\x00", 6);
        for (size_t found : {m_good.find(tree, m_ownEnd), m_good.find(record, m_ownEnd), m_good.rfind(record)})
            if (found != std::string::npos && found >= m_ownEnd)
                fine(found > 16 ? found - 16 : 0, found + 32);
        // Odd, so that the step meets every alignment of the four-byte values.
        const size_t step = std::max<size_t>(61, m_good.size() / 500) | 1;
        for (size_t i = 0; i < m_good.size(); i += step)
            at.push_back(i);
        std::sort(at.begin(), at.end());
        at.erase(std::unique(at.begin(), at.end()), at.end());
        return at;
    }

    // Opens the damaged bytes; the damage touched the file from offset `from` on. A refusal must
    // be the damaged-file message and leave nothing open. An open must hold the same accounts
    // and, when the closing data's own part was not touched, save to that part unchanged.
    void Check(const std::string& damaged, size_t from, const std::string& what)
    {
        SCOPED_TRACE(what);
        WriteBytes(folder.File("bin/BlkData.bin"), damaged);
        const size_t shown = boxes.Shown().size();
        const int result = OpenClosing(folder.Path());
        if (result != CLOSINGREAD_OK) {
            ++m_refused;
            ASSERT_EQ(result, CLOSINGREAD_FAILED);
            ASSERT_EQ(GetBokfData().m_IsOpen, 0);
            ASSERT_EQ(boxes.Shown().size(), shown + 1);
            const CString text = boxes.Shown().back().text;
            const CString reader = ReaderText(text);
            ASSERT_TRUE(reader == "Kan inte läsa datafilen." || reader == "Felaktig datafil.") << text.GetString();
            ASSERT_NE(std::string(text.GetString()).find("BlkData.bin"), std::string::npos) << text.GetString();
            return;
        }
        ASSERT_EQ(boxes.Shown().size(), shown);
        ASSERT_EQ(GetKontoHanterare().GetAccountCount(), m_accounts);
        ASSERT_GE(from, m_ownEnd) << "the closing data's own part was damaged and read as if whole";
        const std::string again = folder.File("again.bin");
        {
            CPWriteFile file;
            ASSERT_TRUE(file.Open(again.c_str(), CFile::modeCreate | CFile::modeReadWrite));
            ASSERT_TRUE(WriteClosingFile(file));
            file.Close();
        }
        ASSERT_EQ(ReadBytes(again).substr(0, m_ownEnd), m_good.substr(0, m_ownEnd));
    }

    void SlideEverything()
    {
        const std::vector<size_t> offsets = Offsets();
        for (size_t at : offsets) {
            std::string zeroed = m_good;
            std::fill_n(zeroed.begin() + static_cast<long>(at), std::min<size_t>(4096, zeroed.size() - at), '\0');
            if (zeroed != m_good)
                Check(zeroed, at, "4 KB of zeros at " + std::to_string(at));
            if (HasFatalFailure())
                return;
            Check(m_good.substr(0, at), at, "cut at " + std::to_string(at));
            if (HasFatalFailure())
                return;
            std::string shorter = m_good;
            shorter.erase(at, 1);
            Check(shorter, at, "byte " + std::to_string(at) + " taken out");
            if (HasFatalFailure())
                return;
        }
        EXPECT_GT(m_refused, 0);
        std::printf("%zu offsets, %d damaged files refused\n", offsets.size(), m_refused);
    }

    TempFolder folder;
    std::string m_good;
    size_t m_ownEnd = 0;
    int m_accounts = 0;
    int m_refused = 0;
};

TEST_F(SlidingDamage, TheSimulationCompanysClosing)
{
    // Saved by the program of the company edition.
    host.companyEdition = true;
    ASSERT_NO_FATAL_FAILURE(Learn(ReadBytes(kSimulationClosing)));
    // The fixture's own figures: its chart and that the schedules follow as kept bytes.
    ASSERT_EQ(m_accounts, 34);
    ASSERT_EQ(GetClosingFileState().keptFirstKind, SECTION_SCHEDULE_ACTIONS);
    SlideEverything();
}

TEST_F(SlidingDamage, AClosingOfManyAccounts)
{
    CBokfData& data = GetBokfData();
    data.SetClosingFolder(folder.Path().c_str());
    data.m_IsOpen = 1;
    data.m_CompanyName = "Många Konton AB";
    for (int i = 0; i < 400; ++i) {
        CKonto* account = AddAccount(1000 + 11 * i, 10.0 * i - 3000.0, 1000 + 10 * (i % 800));
        account->m_Name.Format("Konto %d", 1000 + 11 * i);
        if (i % 7 == 0)
            account->m_BilagaText.Format("Bilaga %d", i);
    }
    for (int row = 1; row <= 40; ++row)
        GetKontoHanterare().SetRowText(row * 3, "Specifikation");
    for (int t = 0; t < 30; ++t)
        AddClosingTrans("B", {{1000 + 11 * t, 100.0 + t, 0.0}, {1000 + 11 * (t + 1), 0.0, 100.0 + t}})->m_Text = "Omföring";
    for (int v = 0; v < 20; ++v) {
        CTrans* voucher = AddTrans(GetVoucherStore(), "V", {{1930, 50.0, 0.0}, {2440, 0.0, 50.0}});
        voucher->m_Number.SetValue(v + 1);
    }
    GetVoucherStore().AddObject(1, "10", "Butik");
    // The action lists are the closing data's own layout: written here, then read back as kept
    // bytes (nobody registered for them).
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2}) {
        CActionListSection& list = GetActionListSection(kind);
        list.posts.clear();
        for (int p = 0; p < 12; ++p) {
            CActionPostRecord post;
            post.nr = static_cast<uint32_t>(p + 1);
            post.sortOrder = static_cast<uint32_t>(100 * (p + 1));
            post.kontroll = "Stäm av kontot";
            post.kommentar = "Klart";
            list.posts.push_back(post);
        }
        SetClosingSection(kind, &list);
    }
    ASSERT_TRUE(SaveClosingFile());
    for (ClosingSectionKind kind : {SECTION_SCHEDULE_ACTIONS, SECTION_STANDARD_ACTIONS, SECTION_STANDARD_ACTIONS2}) {
        GetActionListSection(kind).posts.clear();
        SetClosingSection(kind, nullptr);
    }
    const std::string bytes = ReadBytes(folder.File("bin/BlkData.bin"));
    ASSERT_NO_FATAL_FAILURE(Learn(bytes));
    ASSERT_EQ(m_accounts, 400);
    SlideEverything();
}

} // namespace
