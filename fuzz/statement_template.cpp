// Fuzz entry point: a statement template file (the records "RUBRIK", "SUMMA", "LINJE" ... in
// the SIE record syntax, ANSI), read as a single template and as a section of a combined file,
// for the balance sheet and for the income statement, in a closing of each kind that writes
// its XBRL records or not.
//
// Whatever the bytes: the template ends in exactly one end marker; what was read is written,
// and the written bytes read back to the same rows and write the same bytes again; the keyword
// probe of an import file answers without harm.

#include "data/BokfData.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "statements/StatementLoad.h"
#include "system/SieFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void RequireOneEndMarkerLast(const CBrRrTreeNodePtrList& list)
{
    int markers = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        markers += list.GetAt(i)->m_kind == BRRR_END ? 1 : 0;
    FUZZ_REQUIRE(markers == 1, "end markers: " + std::to_string(markers));
    FUZZ_REQUIRE(list.GetLastNode()->m_kind == BRRR_END, "the end marker is not last");
}

void RequireSameRows(const CBrRrTreeNodePtrList& a, const CBrRrTreeNodePtrList& b)
{
    FUZZ_REQUIRE(a.GetCount() == b.GetCount(),
                 "rows " + std::to_string(a.GetCount()) + " and " + std::to_string(b.GetCount()));
    for (int i = 0; i < a.GetCount(); ++i)
    {
        const CBrRrMallNodeInfo* x = a.RowAt(i);
        const CBrRrMallNodeInfo* y = b.RowAt(i);
        const std::string where = "row " + std::to_string(i);
        FUZZ_REQUIRE(x->m_kind == y->m_kind && x->m_level == y->m_level && x->RowId() == y->RowId(), where);
        FUZZ_REQUIRE(x->m_text == y->m_text && x->m_EnglishName == y->m_EnglishName, where + " names");
        if (x->m_kind == BRRR_LINE || x->m_kind == BRRR_EMPTY || x->m_kind == BRRR_PAGEBREAK || x->m_kind == BRRR_END)
            continue;
        FUZZ_REQUIRE(x->m_Intervals == y->m_Intervals && x->m_NoteRef == y->m_NoteRef, where + " texts");
        FUZZ_REQUIRE(x->m_AssetSide == y->m_AssetSide && x->m_BoldSum == y->m_BoldSum &&
                         x->m_HideZeroBalance == y->m_HideZeroBalance && x->m_HeadingRow == y->m_HeadingRow &&
                         x->m_SubHeading == y->m_SubHeading,
                     where + " flags");
    }
}

void RoundTrip(const std::string& input, bool balanceSheet, bool sections)
{
    ResetStatementContext();
    CBrRrTreeNodePtrList& first = GetStatementTemplate(balanceSheet ? STATEMENT_BALANCE_SHEET : STATEMENT_INCOME_STATEMENT);
    FUZZ_REQUIRE(first.ReadTemplateBytes(input, balanceSheet, sections), "bytes always read");
    RequireOneEndMarkerLast(first);
    const std::string written = first.TemplateBytes();

    CBrRrTreeNodePtrList second;
    second.ReadTemplateBytes(written, balanceSheet, false);
    RequireOneEndMarkerLast(second);
    RequireSameRows(first, second);
    FUZZ_REQUIRE(second.TemplateBytes() == written, "written twice alike");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    CBokfData& closing = GetBokfData();
    for (const int framework : {FRAMEWORK_K3, FRAMEWORK_K2})
    {
        closing.Reset();
        closing.SetPeriodType(PERIODTYPE_ANNUAL);
        closing.m_Framework = framework;
        for (const bool balanceSheet : {true, false})
            for (const bool sections : {false, true})
                RoundTrip(input, balanceSheet, sections);
    }
    ResetStatementContext();
    closing.Reset();

    fuzz::CSandbox box;
    const std::string path = box.Work("import.mal");
    fuzz::WriteFile(path, input);
    (void)CSieFile::FileHasKeyword("BR", path.c_str());
    (void)CSieFile::FileHasKeyword("RR\tBR", path.c_str());
    // The whole-file check of a closing's template answers for any bytes, and a file the writer
    // wrote is always whole.
    bool missing = true;
    (void)IsWholeTemplateFile(path.c_str(), missing);
    FUZZ_REQUIRE(!missing, "a file that is there is missing");
    closing.Reset();
    CBrRrTreeNodePtrList list;
    list.ReadTemplateBytes(input, true, false);
    if (list.HasRows())
    {
        fuzz::WriteFile(path, list.TemplateBytes());
        FUZZ_REQUIRE(IsWholeTemplateFile(path.c_str(), missing), "a written template is not whole");
    }
    ResetStatementContext();
    box.RequireNothingOutside();
    return 0;
}
