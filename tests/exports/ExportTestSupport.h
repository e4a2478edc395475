#pragma once

// A closing in memory for the export tests: a base data folder "Kund1" in a private temporary
// folder, the closing in "Kund1/2013" with its bin folder, the program started stand-alone and
// silent unless a test says otherwise, a fixed clock, a company of the form the test sets, and
// small schedules whose SRU fields and own amounts the test fills.

#include "../schedules/framework/main/MainScheduleTestSupport.h"
#include "program/ArdenoApp.h"
#include "platform/gui/FileChooser.h"
#include "platform/os/Clock.h"
#include "platform/os/FileSystem.h"
#include "system/Path.h"
#include "schedules/framework/BlockRegistry.h"
#include "schedules/framework/FieldMap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ftw.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

class CExportTestDataHost : public CCollectionDataHost
{
public:
    CString GetOrgNumberText() const override { return "556677 8899"; }
    CString GetCustomerNumber() const override { return "K1"; }
    CString GetUserSignature() const override { return "AB"; }
    int GetCompanyFormCode() const override { return form; }
    int form = 1;
};

// A schedule whose fields of the SRU tables hold what the test typed, and whose own list of
// SRU pairs is the test's.
class CSruTestSchedule : public CBlkData2
{
public:
    static constexpr int kFieldIds[] = {1350, 1460, 1010, 1020, 1280, 10148, 10150, 10160, 803, 1550, 1120};
    void AttachToClosing(CBlkCollection* collection, int instance) override
    {
        CBlkData2::AttachToClosing(collection, instance);
        for (size_t i = 0; i < std::size(kFieldIds); ++i)
            fields[i].Init(this, kFieldIds[i], 0, 0, 999999999);
    }
    void Set(int id, double value)
    {
        for (size_t i = 0; i < std::size(kFieldIds); ++i)
            if (kFieldIds[i] == id)
                fields[i] = CNum2(value);
    }
    void GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts) override
    {
        codes.clear();
        count = static_cast<int>(ownPairs.size());
        for (size_t i = 0; i < ownPairs.size(); ++i) {
            codes.emplace_back(ownPairs[i].first.c_str());
            amounts[i] += CNum6(ownPairs[i].second);
        }
    }
    CBlkNum2E fields[std::size(kFieldIds)];
    std::vector<std::pair<std::string, double>> ownPairs;
};

// Paths in the tests are in the program's code page, as the program's own.
inline std::string ReadWholeFile(const std::string& path)
{
    std::string bytes;
    FILE* in = OpenFileStream(path.c_str(), "rb");
    if (!in)
        return bytes;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0)
        bytes.append(buffer, n);
    fclose(in);
    return bytes;
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    FILE* out = OpenFileStream(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    fwrite(bytes.data(), 1, bytes.size(), out);
    fclose(out);
}

inline bool MakeFolder(const std::string& path)
{
    return CreateFolder(CString(path.c_str()));
}

// The lines of a CR LF text; a last line without its CR LF is marked.
inline std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

class ExportTest : public MainScheduleTest
{
protected:
    void SetUp() override
    {
        MainScheduleTest::SetUp();
        char pattern[] = "/tmp/ardeno-export-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_root = pattern;
        m_closing = m_root + "/Kund1/2013/";
        for (const std::string& folder : {m_root + "/Kund1", m_root + "/Kund1/2013", m_root + "/Kund1/2013/bin"})
            mkdir(folder.c_str(), 0755);
        m_app.m_automation = true;
        m_app.m_standalone = true;
        m_app.dataFolder = (m_root + "/Kund1/").c_str();
        m_work = m_root + "/Kund1/SIE-Lager/";
        SetDataHost(&m_host);
        CBokfData& data = GetBokfData();
        data.m_CompanyName = "Exempel AB";
        data.m_StatusStamps = {};
        data.SetClosingFolder(m_closing.c_str());
        data.SetReportForm(REPORTFORM_ARL);
        // A Save dialog takes the proposed name in the test's folder unless a test scripts it
        // otherwise.
        SetFileChooser([this](CFileChooserRequest& request) {
            request.path = (m_root + "/").c_str() + request.fileName;
            return true;
        });
        SetClockForTesting([] {
            LocalTime now;
            now.year = 2014, now.month = 2, now.day = 15;
            now.hour = 9;
            return now;
        });
    }
    void TearDown() override
    {
        SetFileChooser(nullptr);
        SetClockForTesting(nullptr);
        nftw(m_root.c_str(), [](const char* p, const struct stat*, int, struct FTW*) { return ::remove(p); }, 16,
             FTW_DEPTH | FTW_PHYS);
        MainScheduleTest::TearDown();
    }

    // A test schedule of the type in the closing's collection and tree.
    CSruTestSchedule* SruSchedule(int type, const char* number, const char* title)
    {
        RegisterBlockFactory(type, [] { return std::unique_ptr<CBlkData>(std::make_unique<CSruTestSchedule>()); });
        auto* schedule = CreateInTree<CSruTestSchedule>(type, title);
        EXPECT_NE(schedule, nullptr);
        if (schedule) {
            schedule->m_title = title;
            schedule->SetScheduleNumber(number);
        }
        return schedule;
    }

    static void SetFieldCode(int account, int code, double balance, int base = 1510)
    {
        CKonto* konto = GetKontoHanterare().GetOrCreateAccount(account);
        if (konto->m_BaseAccount == 0)
            konto->m_BaseAccount = base;
        konto->m_FieldCode2 = code;
        konto->m_BookBalance = CNum2(balance);
    }

    CExportTestDataHost m_host;
    CArdenoApp m_app;
    std::string m_root;
    std::string m_closing;
    std::string m_work;
};
