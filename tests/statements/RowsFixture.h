/*
 * Resets the bookkeeping data, the account chart and the statement context before and after each
 * test, since these are reached through global functions and would otherwise carry state from one
 * test into the next. A test builds a list with AddRow and closes it with AddEnd, or writes text
 * made by Lines into the private folder with WriteBytes and compares what ReadBytes gives back.
 */
#pragma once

// A clean closing and empty statement templates for the tests of the template rows and the
// template text format, with scripted message boxes, a private folder and small builders.

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "system/MessageBox.h"
#include "system/SieFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include <stdlib.h>

namespace rows_test {

// A private temporary folder, removed with everything in it.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "ardeno-rows-XXXXXX").string();
        // mkdtemp writes the chosen letters over the six X in place, so it needs the string's own
        // writable buffer.
        m_path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder()
    {
        // The overloads with an error code do not throw, as a destructor must not. Owner rights
        // come back first, since entries cannot be removed from a folder that a test left
        // read-only.
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the folder while the original still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::string& Path() const { return m_path; }
    std::string File(const char* name) const { return m_path + "/" + name; }
    // The names in the folder.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::string m_path;
};

inline std::string ReadBytes(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Lines joined with CR LF, each ended by it: the text of a template file.
inline std::string Lines(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines)
        text += std::string(line) + "\r\n";
    return text;
}

class RowsTest : public ::testing::Test
{
protected:
    void SetUp() override { Clean(); }
    void TearDown() override
    {
        // TearDown runs after a failed ASSERT too, so a write seam set by a test ends here.
        SetSieWriteSeamForTesting(nullptr);
        Clean();
    }
    static void Clean()
    {
        GetBokfData().Reset();
        GetKontoHanterare().Clear();
        ResetStatementContext();
    }
    static void MakeK2AnnualClosing()
    {
        GetBokfData().SetPeriodType(PERIODTYPE_ANNUAL);
        GetBokfData().m_Framework = FRAMEWORK_K2;
    }
    static CBrRrMallNodeInfo* AddRow(CBrRrTreeNodePtrList& list, int kind, int level, const char* name,
                                     uint32_t id, const char* intervals = "")
    {
        auto row = std::make_unique<CBrRrMallNodeInfo>(level, CString(name), kind, id);
        row->m_Intervals = intervals;
        // Taken before the move, after which the list owns the row; valid only as long as the list
        // keeps it.
        CBrRrMallNodeInfo* raw = row.get();
        list.Append(std::move(row));
        return raw;
    }
    static void AddEnd(CBrRrTreeNodePtrList& list) { AddRow(list, BRRR_END, -1, "", 0); }
    static CKonto* AddAccount(int number, const char* name, double balance = 0.0, int base = 0)
    {
        CKonto* account = GetKontoHanterare().GetOrCreateAccount(number);
        account->m_Name = name;
        // A zero balance is not written, so an account that already had the number keeps its old
        // balance.
        if (balance != 0.0)
            account->m_BookBalance = CNum2(balance);
        account->m_BaseAccount = base;
        return account;
    }

    CScriptedMessageBoxes boxes;
    TempFolder folder;
};

} // namespace rows_test
