#pragma once

// The constants table: the yearly rates and amounts that the schedules compute with, keyed by
// a constant id (0..54, the named-constant table's numbers) and a year, read from the text
// file "procent.mal". A rate is held as a fraction (25 % is 0.25), a base amount in kronor.
//
// The program keeps one table in the schedule framework's context (GetConstantTable); it is
// read on first use, and read again on every query while it stays empty. The percent-table
// dialog keeps a private one.

#include "platform/text/String.h"

#include <vector>

struct ConstantEntry
{
    int id = 0;
    int year = 0;
    double value = 0.0;
};

// A value line of a year after the version year, as the file read held it; such lines are
// not loaded, but a table written back keeps them for the program year they are meant for.
struct LaterYearLine
{
    int id = 0;
    CString line;
};

class CConstantHandler
{
public:
    CConstantHandler() = default;
    virtual ~CConstantHandler() = default;

    // The value of the first entry of the id and the year in file order; 0.0 when none.
    // Loads the table first when it holds no entries.
    double GetConstant(int id, int year);
    // The smallest and largest year of all entries, 0 when there is none; both load the
    // table first when it holds no entries.
    int GetMinYear();
    int GetMaxYear();
    // The text of the TEXT line at the position; "" outside the list.
    CString GetText(int index) const;
    // Reads "procent.mal" from the rate folder (flag set) or the open closing's bin folder.
    void LoadConstants();
    // Reads the table from the file at the path; an unreadable file leaves it empty.
    void LoadConstantsFrom(const CString& path);
    void Clear();

    // The keyword of an id, "" outside 0..54; the id of a keyword (Swedish comparison without
    // regard to case), -1 when none.
    static CString GetConstantKeyword(int id);
    static int FindConstantId(const char* keyword);

    const std::vector<ConstantEntry>& GetEntries() const { return m_entries; }
    const std::vector<LaterYearLine>& GetLaterYearLines() const { return m_laterYears; }
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }

    // Which copy of "procent.mal" is read: the rate folder's (true) or the closing's.
    bool m_rateFolder = true;
    // The version text whose first four characters give the newest year loaded; empty means
    // the program's own "FileVersion". Tests set their own.
    CString m_versionText;

private:
    void EnsureLoaded();
    int YearBound(bool largest);

    std::vector<ConstantEntry> m_entries;
    std::vector<CString> m_texts;
    std::vector<LaterYearLine> m_laterYears;
};

// The path LoadConstants reads; "" when there is none (no closing open with the flag cleared).
CString BuildConstantsFilePath(bool rateFolder);

// The program-wide table of the schedule framework's context.
CConstantHandler& GetConstantTable();

// Lets the closing data read its percentages from the program-wide table.
void InstallConstantRateSource();
