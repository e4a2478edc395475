#pragma once

// The file set of the audit export, laid out in the export work folder with one name suffix:
// the transfer file indexing everything ("Ard2Srn<suffix>.xse"), the container of recorded
// pages ("Ard2Srn<suffix>.bin"), byte copies of the attachments and of the two statement
// templates, and the income statement by function.
//
// The container is a run of blocks, one per printed document in the order of the transfer
// file's lines, and a final -1 (all integers 32-bit little-endian): a block is the page count,
// each page's length and its metafile bytes, and -1.

#include "report/RepVisitor.h"

#include "platform/text/String.h"

#include <cstdint>
#include <vector>

class CBlkData;
class CDC;
class CPageContainer;
class CSieFile;

// The names of the set's files for a suffix, without a folder.
struct CAuditFileNames
{
    explicit CAuditFileNames(const CString& suffix);
    CString transfer;       // Ard2Srn + suffix + .xse
    CString container;      // Ard2Srn + suffix + .bin
    CString attachments;    // Ard2SrnOLE + suffix + .bin
    CString balanceSheet;   // Ard2SrnBr + suffix + .bin
    CString income;         // Ard2SrnRr + suffix + .bin
    CString incomeByFunction; // Ard2SrnRrFunk + suffix + .bin
    // All six, the transfer file first.
    std::vector<CString> All() const;
};

// The annual report's documents into the set: each top-level heading gives a " #RUB1" line with
// its key and name and its printed pages (with the page header) as one block. Sub-headings are
// printed with their document, never visited on their own.
class CRepVisitorEMF2File : public CRepVisitorAllData
{
public:
    CRepVisitorEMF2File(CSieFile& transfer, CPageContainer& container, CDC* reference)
        : m_transfer(transfer), m_container(container), m_reference(reference)
    {
    }
    void VisitRub(CReportRub* heading) override;

private:
    CSieFile& m_transfer;
    CPageContainer& m_container;
    CDC* m_reference;
};

// The numbers in the first field of the main schedule's rows on every page but the last, in page
// and row order, zeros and empty fields left out, joined by ",". Empty for a schedule of one page.
CString MainScheduleRowNumbers(CBlkData* schedule);

// Writes the whole set into folder (with a trailing separator) against the reference context,
// showing its steps in the current wait dialog. A side file that cannot be copied or written is
// marked 0 in the transfer file with a warning (none in silent mode), and the set goes on. When
// the transfer file or the container cannot be made, the files written are deleted again and
// false comes back: an incomplete set is never left behind.
bool WriteAuditFileSetTo(const CString& folder, CDC* reference);
