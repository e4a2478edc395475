#pragma once

// Shared set-up of the closing-data tests: a scriptable host and a clean closing per test.

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/ClosingSection.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/TransHanterare.h"
#include "system/MessageBox.h"
#include "system/ReadFile.h"
#include "system/WriteFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <string>
#include <tuple>

#include <map>
#include <utility>
#include <vector>

class CTestHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return writeAccess; }
    bool IsUnattended() const override { return unattended; }
    CString GetUserSignature() const override
    {
        ++signatureAsks;
        return signature;
    }
    int GetCompanyFormCode() const override { return companyForm; }
    void RefreshAllViews() override { ++viewRefreshes; }
    CAccountLinkBlock* FindBlockByNodeId(int type, int id) override
    {
        auto it = blocks.find({type, id});
        return it == blocks.end() ? nullptr : it->second;
    }
    CAccountLinkBlock* FindBlockByPosition(int type, int position) override
    {
        auto it = positions.find({type, position});
        return it == positions.end() ? nullptr : it->second;
    }
    int GetAnalysisWindowAccount() const override { return analysisAccount; }
    void RefreshAnalysisWindow(int account) override { analysisRefreshes.push_back(account); }
    bool IsCompanyEdition() const override { return companyEdition; }
    void SetLegacyCompanyTexts(const CString& name, const CString& orgNo, const CString& text) override
    {
        legacyTexts = name + "|" + orgNo + "|" + text;
    }
    void RecheckReportForAccounts(const std::vector<int>& accounts) override
    {
        rechecked.insert(rechecked.end(), accounts.begin(), accounts.end());
    }

    bool writeAccess = true;
    bool companyEdition = false;
    CString legacyTexts;
    bool unattended = false;
    CString signature = "TST";
    mutable int signatureAsks = 0;
    int companyForm = 1;
    int viewRefreshes = 0;
    int analysisAccount = 0;
    std::vector<int> analysisRefreshes;
    std::vector<int> rechecked;
    std::map<std::pair<int, int>, CAccountLinkBlock*> blocks;
    std::map<std::pair<int, int>, CAccountLinkBlock*> positions;
};

// Registers the host and resets the closing (and with it the chart and both stores) before and
// after each test.
// A base chart of exactly the entries a test puts in.
class CTestMapping : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        auto it = entries.find(number);
        if (it == entries.end())
            return false;
        entry = it->second;
        return true;
    }
    std::map<int, CBaseChartEntry> entries;
};

class DataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previous = SetDataHost(&host);
        GetBokfData().Reset();
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        SetDataHost(m_previous);
    }

    static CKonto* AddAccount(int number, double book = 0.0, int base = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        if (book != 0.0)
            account->m_BookBalance = CNum2(book);
        account->m_BaseAccount = base;
        return account;
    }

    // A closing transaction with one row per (account, debit, credit).
    static CTrans* AddClosingTrans(const char* series, std::vector<std::tuple<int, double, double>> rows)
    {
        return AddTrans(GetClosingTransStore(), series, std::move(rows));
    }

    // A transaction of the store with one row per (account, debit, credit).
    static CTrans* AddTrans(CTransHanterare& store, const char* series, std::vector<std::tuple<int, double, double>> rows)
    {
        CTrans* trans = store.AddTransaction(series);
        for (auto& [account, debit, credit] : rows) {
            CTransRad* row = trans->AddRow();
            row->m_Account.SetValue(account);
            if (debit != 0.0)
                row->m_Debit = CNum2(debit);
            if (credit != 0.0)
                row->m_Credit = CNum2(credit);
        }
        return trans;
    }

    CTestHost host;
    CScriptedMessageBoxes boxes;

private:
    CDataHost* m_previous = nullptr;
};

// The reader's own text of a message about a damaged closing file: what comes before the file,
// the closing and the next step that the open adds.
inline CString ReaderText(const CString& shown)
{
    const int cut = shown.Find("\n\n");
    return cut < 0 ? shown : shown.Left(cut);
}

inline CString Text(const CNum& n)
{
    return n.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE);
}

// A private temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ardeno-data-XXXXXX").string();
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Resets the closing and opens the closing folder's bin/BlkData.bin; the reader's result.
inline int OpenClosing(const std::string& folder, bool silent = false)
{
    GetBokfData().Reset();
    GetBokfData().SetClosingFolder(folder.c_str());
    CPReadFile file;
    std::string path = folder + "/bin/BlkData.bin";
    if (!file.Open(path.c_str(), CFile::typeBinary | CFile::shareDenyWrite | CFile::modeRead))
        return -2;
    ClosingReadParams params;
    params.file = &file;
    params.silent = silent;
    return ReadClosingFile(params);
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The rows of transaction t of the stores the tests of the store's record fill: one to four rows,
// and texts own to a row, shared by many and empty.
namespace store_values {

inline int RowCount(int t)
{
    return 1 + t % 4;
}

inline std::string RowText(int t, int r)
{
    static const char* const shared[] = {"Periodisering", "Hyra lokal", "Ingående moms", "Å"};
    switch ((t + r) % 3) {
    case 0: return "";
    case 1: return shared[(t + r) % 4];
    default: return "Faktura " + std::to_string(50000 + t * 4 + r) + " Åkeri & Söner";
    }
}

inline std::string Unit(int t, int r)
{
    return r % 2 ? "" : std::to_string(1 + (t + r) % 12);
}

} // namespace store_values
