// The shared texts of rows and transactions: each distinct text is kept once while a handle is
// on it, reads back exactly as given, and goes when its last handle goes, on whatever thread.

#include "data/RowText.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(RowText, TextsReadBackAsGivenAndEqualTextsShareOneEntry)
{
    const size_t before = CRowText::GetEntryCount();
    struct Case { CString text; } cases[] = {
        {CString("Periodisering")},
        {CString("Å")},
        {CString("a\0b", 3)}, // a 0 byte inside is kept, as CString keeps it
        {CString("Försäljning av varor och tjänster inom Sverige, 25 procent moms")},
    };
    std::vector<CRowText> handles;
    for (const Case& c : cases) {
        CRowText first;
        first = c.text;
        CRowText second;
        second.AssignBytes(c.text.GetString(), c.text.GetLength());
        EXPECT_EQ(first.Get().view(), c.text.view());
        EXPECT_EQ(second.GetLength(), c.text.GetLength());
        EXPECT_TRUE(first == second);
        handles.push_back(first);
        handles.push_back(second);
    }
    EXPECT_EQ(CRowText::GetEntryCount(), before + std::size(cases));
    CRowText other;
    other = "periodisering"; // letter case makes another text
    EXPECT_FALSE(other == handles[0]);
    EXPECT_TRUE(other == "periodisering");
    other.Empty();
    handles.clear();
    EXPECT_EQ(CRowText::GetEntryCount(), before) << "the last handle takes its entry along";
}

TEST(RowText, TheEmptyTextCostsNoEntryAndCopiesAndMovesKeepTheText)
{
    const size_t before = CRowText::GetEntryCount();
    CRowText empty;
    empty = "";
    EXPECT_TRUE(empty.IsEmpty());
    empty = CString();
    const char* none = nullptr;
    empty = none;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetString(), std::string());
    EXPECT_EQ(CRowText::GetEntryCount(), before);

    CRowText a;
    a = "Kundfordringar";
    CRowText copy(a);
    CRowText moved(std::move(a));
    EXPECT_EQ(std::string(copy.GetString()), "Kundfordringar");
    EXPECT_EQ(std::string(moved.GetString()), "Kundfordringar");
    copy = copy; // to itself
    EXPECT_EQ(std::string(copy.GetString()), "Kundfordringar");
    moved = "Bank";
    EXPECT_EQ(std::string(copy.GetString()), "Kundfordringar") << "a change leaves the other handles' text";
    EXPECT_EQ(CRowText::GetEntryCount(), before + 2);
}

// Rows made on several threads with texts of their own and shared ones, copied and dropped on
// others: every text reads back, and the table ends as it began.
TEST(RowText, HandlesMadeAndDroppedOnManyThreadsKeepTheirTexts)
{
    const size_t before = CRowText::GetEntryCount();
    constexpr int kThreads = 4;
    constexpr int kRows = 2000;
    std::vector<std::vector<std::unique_ptr<CTransRad>>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &made] {
            for (int i = 0; i < kRows; ++i) {
                auto row = std::make_unique<CTransRad>();
                row->m_RowText = "Periodisering";
                row->m_Project = CString(("P" + std::to_string(i % 50)).c_str());
                row->m_RowSignature = CString(("S" + std::to_string(t) + "-" + std::to_string(i)).c_str());
                made[static_cast<size_t>(t)].push_back(std::move(row));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    // Each thread drops the rows another thread made, after checking and copying them.
    std::vector<int> wrong(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &made, &wrong] {
            const int owner = (t + 1) % kThreads;
            auto& rows = made[static_cast<size_t>(owner)];
            for (int i = 0; i < kRows; ++i) {
                const CTransRad copy = *rows[static_cast<size_t>(i)];
                const std::string signature = "S" + std::to_string(owner) + "-" + std::to_string(i);
                if (copy.m_RowSignature.view() != signature || copy.m_RowText.view() != "Periodisering" ||
                    copy.m_Project.view() != "P" + std::to_string(i % 50))
                    ++wrong[static_cast<size_t>(t)];
                rows[static_cast<size_t>(i)].reset();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[static_cast<size_t>(t)], 0);
    EXPECT_EQ(CRowText::GetEntryCount(), before);
}

} // namespace
