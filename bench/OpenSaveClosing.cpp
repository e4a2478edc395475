// The main frame's open and save of a big client's closing: 2,000 accounts and 50,000 vouchers
// of two rows, opened by DoFileOpen (not interactive, silent) and saved by SaveClosing, against
// copying the same closing folder file by file with std::filesystem in the same run. The
// counter "ratio" is the open and save's time over the copy's.
//
//   bench_OpenSaveClosing --benchmark_counters_tabular=true

#include "mainwindow/MainFrame.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/NewClosing.h"
#include "data/TransHanterare.h"
#include "system/MessageBox.h"

#include <benchmark/benchmark.h>

#include "BenchScratch.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kAccounts = 2000;
constexpr int kVouchers = 50000;

using bench::Clock;
using bench::Scratch;
using bench::Seconds;

// The closing folder, written once through the data model's own writer.
const std::string& ClosingFolder()
{
    static Scratch scratch("opensaveclosing");
    static std::string folder = [] {
        std::string closing = scratch.path + "/2012/";
        fs::create_directories(closing);
        ResetClosingModel();
        CBokfData& data = GetBokfData();
        data.SetClosingFolder(closing.c_str());
        data.m_IsOpen = 1;
        data.m_CompanyName = "Storkunden AB";
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        CKontoHanterare& chart = GetKontoHanterare();
        for (int i = 0; i < kAccounts; ++i)
        {
            CKonto* account = chart.GetOrCreateAccount(1000 + i * 4);
            account->m_Name = "Konto";
            account->m_BaseAccount = 1000 + i * 4;
            account->m_BookBalance = CNum2(1000.0 + i);
            account->m_PrevYearBalance = CNum2(900.0 + i);
        }
        CTransHanterare& vouchers = GetVoucherStore();
        for (int v = 0; v < kVouchers; ++v)
        {
            CTrans* trans = vouchers.AddTransaction(nullptr);
            trans->m_Series = "A";
            trans->m_Number.SetValue(v + 1);
            trans->m_Text = "Försäljning";
            for (int side = 0; side < 2; ++side)
            {
                CTransRad* row = trans->AddRow();
                row->m_Account.SetValue(1000 + ((v + side * 7) % kAccounts) * 4);
                (side == 0 ? row->m_Debit : row->m_Credit) = CNum2(125.50 + v % 100);
            }
        }
        if (!SaveClosingFile())
            std::abort();
        ResetClosingModel();
        return closing;
    }();
    return folder;
}

// A limited company: the open needs to know the company form.
class CCompanyHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return 1; }
};

CScriptedMessageBoxes& Boxes()
{
    static CScriptedMessageBoxes boxes;
    return boxes;
}

void BM_OpenAndSaveAgainstCopy(benchmark::State& state)
{
    Boxes();
    static CCompanyHost host;
    SetDataHost(&host);
    const std::string& folder = ClosingFolder();
    const std::string copyTarget = fs::path(folder).parent_path().parent_path().string() + "/copy";
    CMainFrame frame;
    double openSave = 0, copy = 0;
    for (auto _ : state)
    {
        Clock::time_point start = Clock::now();
        CString message;
        if (frame.DoFileOpen(folder.c_str(), false, false, true, message, false, CString(), CString(), false, 0) != 1)
            state.SkipWithError("the closing did not open");
        GetBokfData().SetModified(true);
        if (frame.SaveClosing() != 1)
            state.SkipWithError("the closing was not saved");
        openSave += Seconds(start);
        ResetClosingModel();

        start = Clock::now();
        std::error_code ec;
        fs::remove_all(copyTarget, ec);
        for (const auto& entry : fs::recursive_directory_iterator(folder))
        {
            const fs::path to = copyTarget / fs::relative(entry.path(), folder);
            if (entry.is_directory())
                fs::create_directories(to);
            else
            {
                fs::create_directories(to.parent_path());
                fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
            }
        }
        copy += Seconds(start);
    }
    state.counters["open_save_ms"] = benchmark::Counter(openSave * 1000 / state.iterations());
    state.counters["copy_ms"] = benchmark::Counter(copy * 1000 / state.iterations());
    state.counters["ratio"] = benchmark::Counter(copy > 0 ? openSave / copy : 0);
    state.counters["file_mb"] =
        benchmark::Counter(static_cast<double>(fs::file_size(folder + "bin/BlkData.bin")) / 1e6);
}
BENCHMARK(BM_OpenAndSaveAgainstCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
