// The shared texts of rows and transactions: each distinct text is kept once while a handle is
// on it, reads back exactly as given, and goes when its last handle goes, on whatever thread.

#include "data/RowText.h"
#include "data/Trans.h"
#include "data/TransHanterare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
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

// A big client's texts: more distinct texts than the table first has room for, dropped in a
// shuffled order while others are taken up again. Every handle keeps its text, equal texts share
// one entry, and the entries and their bytes follow a plain count of the distinct texts alive.
TEST(RowText, ManyDistinctTextsTakenAndDroppedInAnyOrderKeepTheTableExact)
{
    const size_t entriesBefore = CRowText::GetEntryCount();
    const size_t bytesBefore = CRowText::GetTableBytes();
    std::mt19937 random(104);
    auto textOf = [](int i) {
        // Texts of one length apart from their digits, and some far longer, so that many share
        // their first bytes.
        std::string text = "Faktura " + std::to_string(100000 + i);
        if (i % 7 == 0)
            text += " Åkeri & Söner, leverans enligt avtal " + std::to_string(i);
        return text;
    };
    constexpr int kTexts = 30000;
    std::vector<std::pair<int, CRowText>> handles;
    for (int round = 0; round < 3; ++round) {
        // Room asked ahead, as a reader does, for several times the table's size at once while
        // it holds the first round's texts; the second round's texts taken in as a reader's, in
        // batches, into handles made first.
        if (round == 1) {
            CRowText::ReserveTexts(8 * kTexts);
            const size_t first = handles.size();
            handles.resize(first + kTexts);
            CRowText::CBatch batch;
            for (int i = 0; i < kTexts; ++i) {
                handles[first + static_cast<size_t>(i)].first = i;
                handles[first + static_cast<size_t>(i)].second = CString(textOf(i).c_str());
            }
            batch.Finish();
            continue;
        }
        for (int i = 0; i < kTexts; ++i) {
            CRowText handle;
            handle = CString(textOf(i).c_str());
            handles.emplace_back(i, std::move(handle));
        }
    }
    std::shuffle(handles.begin(), handles.end(), random);
    auto expectTableFollows = [&](const char* when) {
        std::map<int, int> alive;
        size_t bytes = 0;
        for (const auto& [i, handle] : handles)
            if (alive[i]++ == 0)
                bytes += textOf(i).size();
        EXPECT_EQ(CRowText::GetEntryCount(), entriesBefore + alive.size()) << when;
        EXPECT_EQ(CRowText::GetTableBytes(), bytesBefore + bytes) << when;
        int wrong = 0;
        std::map<int, const CRowText*> first;
        for (const auto& [i, handle] : handles) {
            if (handle.view() != textOf(i))
                ++wrong;
            const CRowText*& seen = first[i];
            if (seen && !(*seen == handle))
                ++wrong;
            seen = &handle;
        }
        EXPECT_EQ(wrong, 0) << when;
    };
    expectTableFollows("after taking");
    // Two thirds dropped (in batches, as a closing's rows are let go), then half of the dropped
    // texts taken up again.
    {
        CRowText::CBatch batch;
        handles.resize(kTexts);
        batch.Finish();
    }
    expectTableFollows("after dropping");
    for (int i = 0; i < kTexts; i += 2) {
        CRowText handle;
        handle = CString(textOf(i).c_str());
        handles.emplace_back(i, std::move(handle));
    }
    expectTableFollows("after taking up again");
    handles.clear();
    EXPECT_EQ(CRowText::GetEntryCount(), entriesBefore);
    EXPECT_EQ(CRowText::GetTableBytes(), bytesBefore);
}

// Texts that come and go round after round while others stay, as closings opened and closed
// one after another leave the table: the texts that stay are found again by their bytes through
// every round, and the table counts exactly the texts alive.
TEST(RowText, TextsTakenAndDroppedRoundAfterRoundLeaveTheTextsThatStayFound)
{
    const size_t entriesBefore = CRowText::GetEntryCount();
    const size_t bytesBefore = CRowText::GetTableBytes();
    constexpr int kStaying = 5000;
    constexpr int kComing = 7000;
    constexpr int kRounds = 30;
    auto staying = [](int i) { return "Kvar " + std::to_string(i); };
    auto coming = [](int round, int i) { return "Runda " + std::to_string(round) + " text " + std::to_string(i); };
    std::vector<CRowText> kept(kStaying);
    size_t keptBytes = 0;
    for (int i = 0; i < kStaying; ++i) {
        kept[static_cast<size_t>(i)] = CString(staying(i).c_str());
        keptBytes += staying(i).size();
    }
    int lost = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<CRowText> texts(kComing);
        size_t bytes = 0;
        // Every other round in a batch, as a reader gives them, and let go in one.
        {
            std::unique_ptr<CRowText::CBatch> batch;
            if (round % 2)
                batch = std::make_unique<CRowText::CBatch>();
            for (int i = 0; i < kComing; ++i) {
                texts[static_cast<size_t>(i)] = CString(coming(round, i).c_str());
                bytes += coming(round, i).size();
            }
        }
        EXPECT_EQ(CRowText::GetEntryCount(), entriesBefore + kStaying + kComing) << round;
        EXPECT_EQ(CRowText::GetTableBytes(), bytesBefore + keptBytes + bytes) << round;
        for (int i = round % 7; i < kStaying; i += 7)
            if (!(CRowText(CString(staying(i).c_str())) == kept[static_cast<size_t>(i)]))
                ++lost;
        {
            std::unique_ptr<CRowText::CBatch> batch;
            if (round % 3 == 0)
                batch = std::make_unique<CRowText::CBatch>();
            // Every other text first, then the rest: the table loses texts here and there.
            for (size_t i = 0; i < texts.size(); i += 2)
                texts[i].Empty();
            texts.clear();
        }
        EXPECT_EQ(CRowText::GetEntryCount(), entriesBefore + kStaying) << round;
    }
    EXPECT_EQ(lost, 0);
    for (int i = 0; i < kStaying; ++i)
        if (kept[static_cast<size_t>(i)].view() != staying(i) ||
            !(CRowText(CString(staying(i).c_str())) == kept[static_cast<size_t>(i)]))
            ++lost;
    EXPECT_EQ(lost, 0);
    kept.clear();
    EXPECT_EQ(CRowText::GetEntryCount(), entriesBefore);
    EXPECT_EQ(CRowText::GetTableBytes(), bytesBefore);
}

// Texts given while a batch stands, as a closing's reader gives them: past several batches'
// worth, to handles holding a text already, the empty text among them; once taken in each handle
// holds its last text and the table counts exactly the texts alive. A batch left by an
// exception drops what it kept together with the handles that went.
TEST(RowText, TextsGivenInBatchesAreTakenInWholeAndABatchLeftByAnExceptionDropsThem)
{
    const size_t before = CRowText::GetEntryCount();
    std::vector<CRowText> handles(300);
    handles[0] = "Gammal text";
    handles[1] = "Periodisering";
    {
        CRowText::CBatch batch;
        for (size_t i = 0; i < handles.size(); ++i)
            handles[i] = CString(i % 3 == 0 ? ("Egen " + std::to_string(i)).c_str() : i % 3 == 1 ? "Periodisering" : "");
        batch.Finish();
    }
    int wrong = 0;
    for (size_t i = 0; i < handles.size(); ++i)
        if (handles[i].view() != (i % 3 == 0 ? "Egen " + std::to_string(i) : i % 3 == 1 ? "Periodisering" : ""))
            ++wrong;
    EXPECT_EQ(wrong, 0);
    // 100 texts of their own and the shared one; "Gammal text" went.
    EXPECT_EQ(CRowText::GetEntryCount(), before + 101);
    EXPECT_TRUE(handles[1] == handles[4]);

    try {
        CRowText::CBatch batch;
        std::vector<CRowText> dropped(10);
        for (size_t i = 0; i < dropped.size(); ++i)
            dropped[i] = CString(("Bortfallen " + std::to_string(i)).c_str());
        throw std::runtime_error("the read stopped");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(CRowText::GetEntryCount(), before + 101);
    handles.clear();
    EXPECT_EQ(CRowText::GetEntryCount(), before);
}

// A batch that takes its texts in apart, as a closing's store is read: transactions of three
// texts each, held by the store's list as they are read, past several hand-overs; after Finish
// every handle holds its text, shared texts share their entry, and the table counts exactly the
// texts alive. Gone without Finish, it takes in what it kept into the entries of equal texts;
// left by an exception, what was handed over is taken in and what was not is dropped, and the
// table still ends as it began.
TEST(RowText, TextsTakenInApartReachTheirHandlesAndABatchLeftByAnExceptionKeepsTheTableExact)
{
    const size_t before = CRowText::GetEntryCount();
    struct Transaction
    {
        CRowText own, shared, empty;
    };
    auto ownText = [](size_t i) { return "Verifikation " + std::to_string(i); };
    auto sharedText = [](size_t i) { return "P" + std::to_string(i % 40); };
    constexpr size_t kTransactions = 5000;
    std::vector<std::unique_ptr<Transaction>> store;
    {
        CRowText::CBatch batch(CRowText::CBatch::TakeInOn::Apart);
        for (size_t i = 0; i < kTransactions; ++i) {
            auto trans = std::make_unique<Transaction>();
            trans->own = CString(ownText(i).c_str());
            trans->shared = CString(sharedText(i).c_str());
            trans->empty = "";
            store.push_back(std::move(trans));
            batch.Settled();
        }
        batch.Finish();
    }
    int wrong = 0;
    for (size_t i = 0; i < store.size(); ++i)
        if (store[i]->own.view() != ownText(i) || store[i]->shared.view() != sharedText(i) ||
            !store[i]->empty.IsEmpty() || !(store[i]->shared == store[i % 40]->shared))
            ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CRowText::GetEntryCount(), before + kTransactions + 40);

    // A batch that goes without Finish takes in what it kept, into the entries of equal texts.
    {
        CRowText::CBatch batch(CRowText::CBatch::TakeInOn::Apart);
        for (size_t i = 0; i < 100; ++i) {
            auto trans = std::make_unique<Transaction>();
            trans->shared = CString(sharedText(i).c_str());
            store.push_back(std::move(trans));
            batch.Settled();
        }
    }
    wrong = 0;
    for (size_t i = kTransactions; i < store.size(); ++i)
        if (!(store[i]->shared == store[i % 40]->shared))
            ++wrong;
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CRowText::GetEntryCount(), before + kTransactions + 40);
    store.resize(kTransactions);

    try {
        CRowText::CBatch batch(CRowText::CBatch::TakeInOn::Apart);
        std::vector<std::unique_ptr<Transaction>> unsettled;
        for (size_t i = 0; i < kTransactions; ++i) {
            auto trans = std::make_unique<Transaction>();
            trans->own = CString(("Bortfallen " + std::to_string(i)).c_str());
            trans->shared = CString(sharedText(i).c_str());
            // The first half settled in the store, the rest in a list that goes with the throw.
            if (i < kTransactions / 2) {
                store.push_back(std::move(trans));
                batch.Settled();
            } else {
                unsettled.push_back(std::move(trans));
            }
        }
        throw std::runtime_error("the read stopped");
    } catch (const std::runtime_error&) {
    }
    // Each settled transaction holds its own text or none (not handed over before the throw).
    wrong = 0;
    size_t own = kTransactions + 40;
    for (size_t i = kTransactions; i < store.size(); ++i) {
        const std::string expected = "Bortfallen " + std::to_string(i - kTransactions);
        if (!store[i]->own.IsEmpty())
            own += store[i]->own.view() == expected ? 1 : 0;
        if (!store[i]->own.IsEmpty() && store[i]->own.view() != expected)
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CRowText::GetEntryCount(), before + own);
    store.clear();
    EXPECT_EQ(CRowText::GetEntryCount(), before);
}

// A reader's kept set, handed to a batch made Apart, with texts met again many times and given
// to handles that held texts before: every handle reads its new text, and each entry is counted
// for exactly its handles, so that dropping them all leaves the table as it began.
TEST(RowText, TextsKeptOnAReaderThreadAreCountedForEachOfTheirHandles)
{
    const size_t before = CRowText::GetEntryCount();
    auto textOf = [](size_t i) { return i % 3 == 0 ? std::string("Kvar") : "T" + std::to_string(i % 7); };
    constexpr size_t kRows = 3000;
    std::vector<CRowText> rows(kRows);
    // One handle given the text it holds already, one whose text has no other handle.
    rows[0] = "Kvar";
    rows[1] = "Ersatt";
    CRowText outside("Kvar");
    {
        CRowText::CBatch apart(CRowText::CBatch::TakeInOn::Apart);
        // Many small sets, so that the queue is full at times and the handing thread takes sets
        // in itself.
        for (size_t first = 0; first < kRows; first += 100) {
            CRowText::CBatch::CKept kept;
            std::thread([&] {
                CRowText::CBatch later(CRowText::CBatch::TakeInOn::Later);
                for (size_t i = first; i < first + 100; ++i)
                    rows[i] = CString(textOf(i).c_str());
                kept = later.TakeKept();
            }).join();
            apart.HandOver(std::move(kept), nullptr);
        }
        apart.Finish();
    }
    std::set<std::string> distinct;
    int wrong = 0;
    for (size_t i = 0; i < kRows; ++i) {
        distinct.insert(textOf(i));
        if (rows[i].view() != textOf(i))
            ++wrong;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(CRowText::GetEntryCount(), before + distinct.size());
    rows.clear();
    EXPECT_EQ(outside.view(), "Kvar");
    EXPECT_EQ(CRowText::GetEntryCount(), before + 1);
    outside.Empty();
    EXPECT_EQ(CRowText::GetEntryCount(), before);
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
            // Half the threads take their texts in as a reader does, in batches.
            std::optional<CRowText::CBatch> batch;
            if (t % 2)
                batch.emplace();
            for (int i = 0; i < kRows; ++i) {
                auto row = std::make_unique<CTransRad>();
                row->m_RowText = "Periodisering";
                row->SetProject(CString(("P" + std::to_string(i % 50)).c_str()));
                row->m_RowSignature = CString(("S" + std::to_string(t) + "-" + std::to_string(i)).c_str());
                made[static_cast<size_t>(t)].push_back(std::move(row));
            }
            if (batch)
                batch->Finish();
        });
    for (std::thread& thread : threads)
        thread.join();
    threads.clear();
    // Each thread drops the rows another thread made, after checking and copying them.
    std::vector<int> wrong(kThreads, 0);
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t, &made, &wrong] {
            // Half the threads let the texts go in batches.
            std::optional<CRowText::CBatch> batch;
            if (t % 2 == 0)
                batch.emplace();
            const int owner = (t + 1) % kThreads;
            auto& rows = made[static_cast<size_t>(owner)];
            for (int i = 0; i < kRows; ++i) {
                const CTransRad copy = *rows[static_cast<size_t>(i)];
                const std::string signature = "S" + std::to_string(owner) + "-" + std::to_string(i);
                if (copy.m_RowSignature.view() != signature || copy.m_RowText.view() != "Periodisering" ||
                    copy.GetProject().view() != "P" + std::to_string(i % 50))
                    ++wrong[static_cast<size_t>(t)];
                rows[static_cast<size_t>(i)].reset();
            }
            if (batch)
                batch->Finish();
        });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(wrong[static_cast<size_t>(t)], 0);
    EXPECT_EQ(CRowText::GetEntryCount(), before);
}

} // namespace
