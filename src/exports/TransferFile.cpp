/*
 * Writes the record lines the transfer files are made of, the header they share and the index
 * lines of recorded pages. Every record goes through WriteIndentedRecord, which keeps one record
 * on one line. The page functions write to two places at once: the pages go into a container and
 * their positions into the transfer file, so both must belong to the same export.
 */
#include "exports/TransferFile.h"

#include "data/BokfData.h"
#include "data/DataHost.h"
#include "print/MetaHandleStorage.h"
#include "system/CompanyFile.h"
#include "system/SieFile.h"
#include "system/Version.h"
#include "values/Date.h"
#include "values/StrUtil.h"

#include <utility>

namespace {

enum : unsigned {
    IDS_PROGRAM_NAME = 28001,
    IDS_RULE_KIND_ARL = 34163,
};

// The version up to its first blank, so "1.2 beta" gives "1.2"; without a blank it is used whole.
CString VersionWord()
{
    const CString version = GetOwnVersionString("FileVersion");
    const int blank = version.Find(' ');
    return blank < 0 ? version : version.Left(blank);
}

CString NumberText(long long value)
{
    CString text;
    text.Format("%lld", value);
    return text;
}

} // namespace

bool WriteIndentedRecord(CSieFile& file, int indent, const char* keyword, std::initializer_list<CString> values)
{
    std::string line(static_cast<size_t>(indent > 0 ? indent : 0), ' ');
    line += '#';
    line += keyword;
    // Taken as a copy because the list's own elements are const. The pair "\r\n" is replaced
    // first, so that it leaves one blank and not two.
    for (CString value : values) {
        // A line break inside a value (a company name of two lines) would end the record there.
        value.Replace("\r\n", " ");
        value.Replace('\r', ' ');
        value.Replace('\n', ' ');
        line += ' ';
        // An empty value still takes its place as "", otherwise the values after it would move one
        // field to the left for a reader.
        line += value.IsEmpty() ? CString("\"\"").GetString() : QuoteSieValue(value).GetString();
    }
    return file.WriteLine(line);
}

bool WriteTransferHeader(CSieFile& file, const char* typeKeyword, const CString& description)
{
    const CBokfData& data = GetBokfData();
    // The write stands to the left of "&& ok" in the lines below, so each record is attempted even
    // after an earlier one failed, and a single failure still makes the result false.
    bool ok = WriteIndentedRecord(file, 0, "PROGRAM", {LoadResString(IDS_PROGRAM_NAME), VersionWord()});
    ok = WriteIndentedRecord(file, 0, "FORMAT", {"ANSI", "1"}) && ok;
    ok = WriteIndentedRecord(file, 0, "GEN", {SieDateText(CPDate::CPDateToday()), GetDataHost().GetUserSignature()}) && ok;
    ok = WriteIndentedRecord(file, 0, "TYP", {typeKeyword, description}) && ok;
    ok = WriteIndentedRecord(file, 0, "FNR", {data.GetCustomerNumber()}) && ok;
    ok = WriteIndentedRecord(file, 0, "ORGNR", {data.GetOrgNumberText()}) && ok;
    ok = WriteIndentedRecord(file, 0, "FNAMN", {data.m_CompanyName}) && ok;
    ok = WriteIndentedRecord(file, 0, "RAR", {"0", SieDateText(data.m_FiscalYearStart), SieDateText(data.m_FiscalYearEnd)}) && ok;
    ok = WriteIndentedRecord(file, 0, "RAR", {"-1", SieDateText(data.m_PrevYearStart), SieDateText(data.m_PrevYearEnd)}) && ok;
    const int form = data.GetReportForm();
    if (form == REPORTFORM_BFL || form == REPORTFORM_ARL) {
        const CString kind = form == REPORTFORM_BFL ? CString("BFL") : LoadResString(IDS_RULE_KIND_ARL);
        // The tax year is the one after the year the fiscal year ends in: an end in 2023 gives
        // 2024.
        ok = WriteIndentedRecord(file, 0, "TAXAR", {NumberText(data.m_FiscalYearEnd.GetYear() + 1), kind}) && ok;
    }
    return file.WriteLine("") && ok;
}

int WriteEmfPages(std::vector<uint8_t>& container, CSieFile& transfer, const std::vector<CPrintData*>& items,
                  CDC* reference)
{
    CPageContainer pages(container);
    return WriteEmfPages(pages, transfer, items, reference);
}

int WriteEmfPages(CPageContainer& container, CSieFile& transfer, const std::vector<CPrintData*>& items,
                  CDC* reference)
{
    std::vector<std::pair<CPrintData*, int>> documents;
    documents.reserve(items.size());
    for (CPrintData* item : items)
        documents.emplace_back(item, 0);
    std::vector<size_t> offsets;
    // The container may already hold earlier blocks, so it is the growth from here, not the size
    // itself, that tells whether anything was written.
    const size_t start = container.Size();
    const int pages = CMetaFileCreater::WritePages(container, documents, &offsets, reference);
    if (container.Size() == start) {
        // No context to lay out in: the block still stands, empty, so that the blocks after it
        // keep their places.
        container.Put32(0u);
        container.Put32(0xFFFFFFFFu);
        return 0;
    }
    // There is one offset more than there are pages, the last marking the end: 8, 108 and 250 give
    // two lines, 8 with 100 and 108 with 142. Adding to i instead of subtracting from the size
    // keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < offsets.size(); ++i)
        WriteIndentedRecord(transfer, 2, "EMFSIDA",
                            {NumberText(static_cast<long long>(offsets[i])),
                             NumberText(static_cast<long long>(offsets[i + 1] - offsets[i]))});
    return pages;
}
