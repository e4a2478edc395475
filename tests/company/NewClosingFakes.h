#pragma once

// The fakes the new-closing command's tests run on: a base chart that knows every account, the
// open-closing host, program settings without a file, and the command's services over a
// temporary data folder (no main window, nothing shown but the pages).

#include "company/NewClosingCommand.h"
#include "data/BokfData.h"
#include "data/MappingStore.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "platform/text/CodePage.h"
#include "system/AppSupport.h"
#include "system/CompanyFile.h"

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace newclosing_fakes {

inline bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

} // namespace newclosing_fakes

// A base chart that knows every account the fixtures use.
class CSmallBaseChart : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        entry = CBaseChartEntry{number, "Baskonto", 0, 0};
        return number >= 1000 && number <= 8999;
    }
    void FindMapping(int number, int& baseAccount, int& code1, int& code2) const override
    {
        baseAccount = number;
        code1 = code2 = 0;
    }
};

class CStoreHost : public COpenClosingHost
{
public:
    void CreateMappingTable() override { GetBokfData().SetMappingTable(std::make_unique<CSmallBaseChart>()); }
    // The company form the launcher would give the opened copy.
    int GetCompanyForm() override { return 1; }
};

// The program's settings without a file: no progress windows, nothing written.
class CQuietApp : public CAppSupport
{
public:
    bool IsAutomationMode() override { return true; }
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
};

class CTestServices : public CNewClosingServices
{
public:
    bool IsStandalone() override { return standalone; }
    CString GetBaseDataFolder() override { return base.c_str(); }
    bool CloseOpenClosing() override
    {
        ResetClosingModel();
        return true;
    }
    void ShowOpenDialog() override { ++openDialogs; }
    // The program's version makes the folder below its own data folder; here it is the test's.
    bool CreateCompanyFolder(const CString& baseFolder, const CString& orgNumber, const CString& name,
                             int companyForm, CString& companyFolder) override
    {
        companyFolder = baseFolder + orgNumber;
        return ::mkdir(companyFolder, 0777) == 0 && WriteBolagBin(companyFolder + "/", name, companyForm);
    }
    bool SaveClosing() override
    {
        ++saves;
        return saveSucceeds;
    }
    void ShowFinishedClosing() override {}
    bool RenameFolder(const CString& from, const CString& to) override { return ::rename(from, to) == 0; }
    CString PrepareMappingFile(const CNewClosingPageValues&) override
    {
        ++mappingPreparations;
        const std::string path = base + "Kopplingstabell.IKT";
        if (newclosing_fakes::Exists(path))
            return CString();
        newclosing_fakes::WriteFile(path, "x");
        return path.c_str();
    }
    void WriteSiePath(const CString& folder) override { siePath = folder; }
    CString GetSieFolder() override { return siePath; }
    bool OpenCopiedClosing(const CString& folder) override
    {
        if (!openCopies)
            return true;
        COpenClosingRequest request;
        request.folder = folder;
        request.interactive = false;
        request.silent = true;
        return OpenClosingFolder(request) == 0;
    }
    CString GetLogoFileName() override { return logoName; }
    // What the finishing asked of the templates and the report document, in order.
    void LoadStatementTemplates() override { events.push_back("mallar"); }
    void DeleteAnnualReport() override { events.push_back("ta bort"); }
    void LoadAnnualReportDocuments() override { events.push_back("ladda"); }
    std::vector<int> RecordStatementLinks() override
    {
        events.push_back("kopplingar");
        return {};
    }
    void ReportChangedStatementLinks(const std::vector<int>&) override { events.push_back("rapport"); }
    void CopyStartClientData() override { events.push_back("klientdata"); }
    void SetClosingOrgNumber(const CString& text) override { closingOrgNumber = text; }
    CString GetStartFiscalPeriod() override { return CString(); }
    CString GetStartFiscalYear() override { return CString(); }
    void SetLastOpenedClosing(const CString& company, const CString& closing) override
    {
        lastOpened = std::string(company) + "/" + std::string(closing);
    }
    // The accounting program writes its two files where the test says.
    bool FetchFromAccountingProgram(const CPDate&, CString& balanceFile, CString& voucherFile) override
    {
        for (const auto& [path, text] : {std::pair{fetchedBalance, fetchedText}, std::pair{fetchedVoucher, fetchedText}})
            if (FILE* f = std::fopen(AnsiToUtf8(CString(path.c_str()).view()).c_str(), "wb")) {
                std::fwrite(text.data(), 1, text.size(), f);
                std::fclose(f);
            }
        balanceFile = fetchedBalance.c_str();
        voucherFile = fetchedVoucher.c_str();
        return true;
    }

    std::string base;
    bool standalone = true;
    int openDialogs = 0;
    int saves = 0;
    bool saveSucceeds = true;
    int mappingPreparations = 0;
    CString siePath = "/tidigare/sie";
    std::string lastOpened;
    bool openCopies = false;
    CString logoName;
    std::vector<std::string> events;
    CString closingOrgNumber = "ej satt";
    std::string fetchedBalance, fetchedVoucher, fetchedText;  // program text (cp1252) paths
};

