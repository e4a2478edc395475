#pragma once

// The conversions of a data document saved by an older program version, run once on opening
// (year placeholders to year keys, the year keys of standard tables, document ids from the
// conversion table, own ids for notes, numeric column widths), and the roll of a report to
// the next fiscal year when a new closing is made from the previous one.

#include "data/KontoBuf.h"
#include "data/SaldoFromRadID.h"
#include "report/RepVisitor.h"

#include <map>
#include <string>
#include <vector>

class CRepTabell;

class CRepVisitorUpdateVersionAktAR2AR : public CRepVisitorAllData
{
public:
    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;

    int m_currentColumn = -1;
    int m_previousColumn = -1;
    int m_columnCount = -1;
};

class CRepVisitorUpdateVersionAktAR2ARSPECIAL : public CRepVisitorAllData
{
public:
    CRepVisitorUpdateVersionAktAR2ARSPECIAL();
    void VisitAlt(CReportAlt* alternative) override;
    void VisitTable(CRepTabell* table) override;

    // Alternative name to the year key of each column.
    std::map<CString, std::vector<CString>> m_yearKeyTable;
    const std::vector<CString>* m_activeList = nullptr;
};

// Document ids of standard documents by heading name, from "ARKONVID.MAL".
class CRepVisitorConvertDocId : public CRepVisitorAllData
{
public:
    CRepVisitorConvertDocId() = default;
    explicit CRepVisitorConvertDocId(const char* path);
    // Reads the table; a file that cannot be read is said once. True with at least one entry.
    bool LoadTable(const char* path);
    // The table from the bytes of such a file (code page 437).
    void ReadTable(const std::string& bytes);
    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitRub(CReportRub* heading) override;

    std::map<CString, CString> m_table;
    CString m_fileName;
    CReportCtrl* m_ctrl = nullptr;
};

// Own document ids for notes that have none.
class CRepVisitorConvertDocId2 : public CRepVisitorAllData
{
public:
    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitRub(CReportRub* heading) override;

    CReportCtrl* m_ctrl = nullptr;
};

class CRepVisitorUpdateVersion2NewKolBredd : public CRepVisitorAllData
{
public:
    void VisitTable(CRepTabell* table) override;
};

// The year roll: values meant for next year replace this year's, year columns move one year
// back, single-period figures are cleared and every heading's status is reset.
class CRepVisitorConvertYear2 : public CRepVisitorAllData
{
public:
    CRepVisitorConvertYear2();
    void VisitRub(CReportRub* heading) override;
    void VisitTable(CRepTabell* table) override;

    void TakeNextYearValues(CRepTabell& table);
    void ShiftYearColumns(CRepTabell& table);
    // The index-th column (0 first) whose year text has the offset (0 current year, -1 the
    // previous one ...); -1 when there is none.
    static int FindYearColumn(const CRepTabell& table, int offset, int index);
    void MoveYearColumn(CRepTabell& table, int source, int target);
    static void ClearCurrentYearValues(CRepTabell& table);

    CKontoBuf m_accounts;
    CSaldoFromRadID m_rows;
};

// The open closing's report: the conversion the open asks for by its step.
void RunReportConversion(CReportCtrl& ctrl, int step);
