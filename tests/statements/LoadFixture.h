#pragma once

// Shared set-up of the loading, conversion and save tests: a temporary home with a template
// folder ("mall") and a closing folder with its bin folder, an application whose settings a test
// sets, a data host whose write access a test turns off, a chart in memory and a statement host
// that counts the relinks. Templates are written by the tests as text with LF line ends; the
// files get CR LF, as the build converts the shipped ones.

#include "../platform/os/TempHome.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "data/DataHost.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "platform/os/FileSystem.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class CLoadTestApp : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return base; }
    int GetProfileInt(const char* section, const char* key, int defaultValue) override
    {
        auto it = ints.find(std::string(section ? section : "") + "/" + key);
        return it == ints.end() ? defaultValue : it->second;
    }
    CString base;
    std::map<std::string, int> ints;
};

class CLoadTestHost : public CDataHost
{
public:
    bool HasWriteAccess() const override { return writeAccess; }
    int GetCompanyFormCode() const override { return companyForm; }
    bool writeAccess = true;
    int companyForm = 0;
};

class CCountingStatementHost : public CStatementHost
{
public:
    void OnTemplateRelinked(int which) override { relinked.push_back(which); }
    std::vector<int> relinked;
};

// A mapping table of the entries a test puts in: number -> (base account, credit base account)
// and base-chart field codes.
class CLoadTestMapping : public CMappingStore
{
public:
    bool FindBaseAccount(int number, CBaseChartEntry& entry) const override
    {
        auto it = chart.find(number);
        if (it == chart.end())
            return false;
        entry = it->second;
        return true;
    }
    bool GetMappedBaseAccounts(int number, int& debitBase, int& creditBase) const override
    {
        auto it = mapped.find(number);
        if (it == mapped.end())
            return false;
        debitBase = it->second.first;
        creditBase = it->second.second;
        return debitBase != -1 && creditBase != -1;
    }
    std::map<int, CBaseChartEntry> chart;
    std::map<int, std::pair<int, int>> mapped;
};

class LoadTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("mall");
        MakeDir("closing");
        MakeDir("closing/bin");
        app.base = Path("").c_str();
        app.profileSection = "Ardeno";
        m_previousHost = SetDataHost(&host);
        m_previousStatementHost = SetStatementHost(&statementHost);
        GetBokfData().Reset();
        GetKontoHanterare().Clear();
        ResetStatementContext();
        GetBokfData().SetClosingFolder(Path("closing").c_str());
        SetCurrentReadLevel(-1);
    }
    void TearDown() override
    {
        SetCurrentReadLevel(-1);
        SetAtomicWriteFailureForTesting(nullptr);
        ResetStatementContext();
        GetKontoHanterare().Clear();
        GetBokfData().Reset();
        SetStatementHost(m_previousStatementHost);
        SetDataHost(m_previousHost);
        TempHomeTest::TearDown();
    }

    // The text with CR LF line ends (the literals are in the program's code page already).
    static std::string FileBytes(const std::string& text)
    {
        std::string out;
        for (char c : text) {
            if (c == '\n')
                out += '\r';
            out += c;
        }
        return out;
    }
    void WriteTemplate(const std::string& rel, const std::string& text) const { WriteFile(rel, FileBytes(text)); }

public:
    // One row block of a template file.
    static std::string Block(const char* keyword, const char* name, int id, int level, const char* intervals = "",
                             const char* extra = "")
    {
        std::string block = std::string("#") + keyword;
        if (name && *name)
            block += std::string(" \"") + name + "\"";
        block += "\n";
        if (id)
            block += "#ID " + std::to_string(id) + "\n";
        block += "#NIVÅ " + std::to_string(level) + "\n";
        if (intervals && *intervals)
            block += std::string("#INTERVALL ") + intervals + "\n";
        block += extra;
        block += "#DELRUBRIK 0\n#SLUT\n\n";
        return block;
    }
    static std::string File(const std::string& blocks) { return "#VERSION 1\n" + blocks + "#FILSLUT\n"; }

protected:

    static CKonto* AddAccount(int number, const char* name, int base, int creditBase = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        account->m_BaseAccount = base;
        account->m_BaseAccountCredit = creditBase;
        return account;
    }

    // "kind level name" of every row, the account rows with their condition: "2 3 1930 Bank /1".
    static std::vector<std::string> Rows(const CBrRrTreeNodePtrList& list)
    {
        std::vector<std::string> rows;
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            std::string line = std::to_string(row->m_kind) + " " + std::to_string(row->m_level) + " " +
                               row->m_text.str();
            if (row->IsAccountRow())
                line += " /" + std::to_string(row->m_BalanceCondition);
            rows.push_back(line);
        }
        return rows;
    }
    // The account rows only: "name /condition under heading".
    static std::vector<std::string> Placements(const CBrRrTreeNodePtrList& list)
    {
        std::vector<std::string> placed;
        for (int i = 0; i < list.GetCount(); ++i) {
            const CBrRrMallNodeInfo* row = list.RowAt(i);
            if (!row->IsAccountRow())
                continue;
            const CBrRrMallNodeInfo* parent = list.ParentRow(row);
            placed.push_back(row->m_text.str() + " /" + std::to_string(row->m_BalanceCondition) +
                             " under " + (parent ? parent->m_text.str() : std::string("-")));
        }
        return placed;
    }

    CLoadTestApp app;
    CLoadTestHost host;
    CCountingStatementHost statementHost;
    CScriptedMessageBoxes boxes;

private:
    CDataHost* m_previousHost = nullptr;
    CStatementHost* m_previousStatementHost = nullptr;
};
