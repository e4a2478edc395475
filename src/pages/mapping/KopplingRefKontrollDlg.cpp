/*
 * Lays out, for the preview, the notes of an XML document that have at least one row with a
 * mapping reference. ShowMappingReferenceCheck makes an object, gives it the text and opens the
 * preview; the print layer reaches the content through PrintPageHeading and Print. Print parses
 * the text anew on each call and walks it as notes and their rows, with the helpers above it
 * skipping non-elements and formatting amounts. Nothing but the text and the row count is kept
 * between calls.
 */
#include "pages/mapping/KopplingRefKontrollDlg.h"

#include "data/BokfData.h"
#include "mapping/ChartXml.h"
#include "print/PageHeader.h"
#include "print/PrintHandler.h"
#include "system/MessageBox.h"
#include "system/XMLReader.h"
#include "system/XmlDom.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <exception>

namespace {

constexpr unsigned IDS_TITLE = 34710;
constexpr unsigned IDS_NOT_OUR_FILE = 34711;
constexpr unsigned IDS_UNIT = 34712;
constexpr unsigned IDS_DESCRIPTION = 34713;
constexpr unsigned IDS_REFERENCE = 34714;
constexpr unsigned IDS_THIS_YEAR = 34715;
constexpr unsigned IDS_PREVIOUS_YEAR = 34716;
constexpr unsigned IDS_OK = 34061;

// Only the text "1" marks a sum or a subtotal row.
bool IsFlagSet(const CPXMLNode& row, const char* name) { return GetXmlAttribute(name, row) == "1"; }

// A whole-number amount with thousands grouping; an empty one prints as nothing, one that does
// not read as "#".
CString AmountText(const CString& text)
{
    CNum0 amount;
    amount.ParseText(text.GetString());
    return amount.FormatText(1);
}

// Text, comments and the like are no notes or rows.
bool IsElement(const CPXMLNode& node)
{
    const CString name = GetXmlNodeName(node);
    // The DOM names such nodes with a leading #, as in #text and #comment, so the first character
    // tells them from elements.
    return !name.IsEmpty() && name[0] != '#';
}

} // namespace

void CKopplingRefKontrollDlg::ShowPreview()
{
    // The preview gets the job; the document stays this object's.
    PrintOrPreview(this, 2, 0, 1, nullptr);
}

bool CKopplingRefKontrollDlg::PrintPageHeading(int /*value*/, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, LoadResString(IDS_TITLE), pageInSection);
    NewLine(100);
    HLine(0, 100);
    return true;
}

int CKopplingRefKontrollDlg::Print(int /*value*/)
{
    // Each layout counts from 0, so RowsRead tells of the last run and not of a sum over several.
    m_RowsRead = 0;
    try {
        CPXMLReader document;
        CreateDomDocument(document);
        document.Load(m_DocumentText, nullptr);
        const CPXMLNode root = document.SelectNodeFrom(CPXMLNode(), "/Export");
        if (!root) {
            PMessageBoxWarning(LoadResString(IDS_NOT_OUR_FILE), LoadResString(IDS_OK), 1, -1);
            return 1;
        }
        // Unlike a missing root, a missing notes element ends the printout without a warning.
        const CPXMLNode notes = document.SelectNodeFrom(root, "ArsRedovisningKopplingsRefNot");
        if (!notes)
            return 1;
        CString unit;
        unit.Format(LoadResString(IDS_UNIT), GetXmlAttribute("Enhet", notes).GetString());
        PrintHeading2(unit, 0);
        for (CPXMLNode note = XmlFirstChild(notes); note; note = XmlNextSibling(note)) {
            if (!IsElement(note))
                continue;
            // The rows are first searched for one non-empty reference, stopping at the first hit;
            // a note without any prints nothing, not even its heading.
            bool referenced = false;
            for (CPXMLNode row = XmlFirstChild(note); row && !referenced; row = XmlNextSibling(row))
                referenced = IsElement(row) && !GetXmlAttribute("KopplingsRef", row).IsEmpty();
            if (!referenced)
                continue;
            KeepLines(5);
            NewLine(100);
            PrintHeading1(GetXmlAttribute("Namn", note), 0);
            SetTextStyle(1);
            PrintTextAt(0, LoadResString(IDS_DESCRIPTION));
            PrintTextAt(50, LoadResString(IDS_REFERENCE));
            PrintRight(85, LoadResString(IDS_THIS_YEAR));
            PrintRight(100, LoadResString(IDS_PREVIOUS_YEAR), 1);
            SetTextStyle(0);
            for (CPXMLNode row = XmlFirstChild(note); row; row = XmlNextSibling(row)) {
                if (!IsElement(row))
                    continue;
                // Every row of a chosen note is printed and counted, also one without a reference:
                // 3 rows with 1 reference add 3.
                ++m_RowsRead;
                const bool sum = IsFlagSet(row, "IsSumma");
                if (sum)
                    SetTextStyle(1);
                if (IsFlagSet(row, "IsDelSumma")) {
                    // The rules above a subtotal end at 85 and 100, the same positions the two
                    // amounts are printed against.
                    HLine(73, 85);
                    HLine(88, 100);
                }
                PrintFittedText(0, 48, GetXmlAttribute("RadNamn", row));
                PrintTextAt(50, GetXmlAttribute("KopplingsRef", row));
                PrintRight(85, AmountText(GetXmlAttribute("Saldo", row)));
                PrintRight(100, AmountText(GetXmlAttribute("SaldoFG", row)), 1);
                if (sum)
                    SetTextStyle(0);
            }
        }
    } catch (const std::exception&) {
        // No parser, or a failing call: the printout ends where it is.
    }
    return 1;
}

void ShowMappingReferenceCheck(const CString& exportText)
{
    // The object can live on the stack because ShowPreview returns only when the preview is
    // closed.
    CKopplingRefKontrollDlg check;
    check.SetDocumentText(exportText);
    check.ShowPreview();
}
