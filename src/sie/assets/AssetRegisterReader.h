#pragma once

// The fixed-asset register's export document ("Tovra Dorrin"), read from an exported ".ALE" file
// or from the text the register hands over directly, and copied into the import records of the
// receiving schedules.
//
// The document is outside input. It is parsed by the program's XML reader (no DTD loading, no
// external entity, nothing from the network, size bounded); element names are compared without
// regard to case in Swedish order, attribute names exactly, and every value reaches the program
// in cp1252 (a character without a cp1252 form becomes '?').

#include "platform/text/String.h"
#include "schedules/framework/AssetImport.h"
#include "system/XMLReader.h"

class CPDate;

// The longest argument text a message shows: a direct import names the received document, which
// can run to megabytes.
constexpr int kRegisterMessageTextMax = 200;
// The text as a message names it: a path whole, a document cut to its first 200 characters
// followed by " ...".
CString RegisterMessageText(const CString& text, bool fromText);

class CXMLReader
{
public:
    CXMLReader() = default;
    CXMLReader(const CXMLReader&) = delete;
    CXMLReader& operator=(const CXMLReader&) = delete;
    virtual ~CXMLReader() = default;

    // Loads the document: the text itself with the load-from-text flag, else the file it names.
    // On failure shows "Vid läsing av %s. Felkod %d" (-4: the document does not parse).
    bool Init(const CString& text);

    // The document's first node (an XML declaration counts as one, as does a comment).
    CPXMLNode FirstNode();
    // True when the document begins with an XML declaration: it is a node before ROOT.
    bool StartsWithDeclaration() const { return m_declarationFirst; }
    CPXMLNode FirstChild(const CPXMLNode& node);
    // The node itself when its name matches, else the first following sibling that does.
    CPXMLNode FindSibling(const CPXMLNode& node, const char* name);
    // The attribute's value in cp1252; empty for no node or no such attribute (names exact).
    CString GetAttribute(const CPXMLNode& node, const char* name);
    // From the node along its siblings: the first RÄKENSKAPSÅR of the closing's fiscal year.
    CPXMLNode FindFiscalYear(const CPXMLNode& node);

    CPXMLNode FirstAsset();
    CPXMLNode NextAsset(const CPXMLNode& node);
    CPXMLNode FirstTaxReport();
    CPXMLNode NextTaxReport(const CPXMLNode& node);

    // True (the import stops) when the company carries a VARNINGBOKSLUTSBILAGA; its text shown.
    bool ShowAssetWarning();
    // The first fiscal year and the closing date of the file against the closing's.
    bool CheckFiscalYear();

    // The company element (ROOT's child FÖRETAG); empty when the document has another shape.
    CPXMLNode FindCompany();

    bool m_fromText = false;

private:
    CPXMLNode Start();
    CPXMLNode FirstOf(const char* name, bool warn);
    void ShowWarningOf(const CPXMLNode& warning);

    CPXMLReader m_document;
    bool m_loaded = false;
    bool m_declarationFirst = false;
};

// Swedish case-insensitive comparison of an element's name.
bool IsElementNamed(const CPXMLNode& node, const char* name);

// One asset record from a TILLGÅNG element: the twenty texts (AVSKRIVNINGSTYP2006 for an empty
// AVSKRIVNINGSTYP), the ten accounts from the KONTO children; the creator left empty.
void ReadImportValues(CXMLReader& reader, const CPXMLNode& asset, CImportValues& record);
// One KONTO child: its number (leading digits) into the slot its TYP names; a negative number and
// an unknown TYP are ignored, a later KONTO of a type replaces the earlier.
void ReadAccount(CXMLReader& reader, const CPXMLNode& account, CImportValues& record);

// A SKATTEMÄSSIGAAVSKRIVNINGAR element into its report; sets the present and create flags.
void ReadTaxReport(CXMLReader& reader, const CPXMLNode& element, CImportTaxReport& report);
// Row `index` (0 to 4) from the first child named `name` of the KOMPLETTERINGSREGEL element.
void ReadTaxYear(CXMLReader& reader, CImportTaxReport& report, int index, const char* name,
                 const CPXMLNode& supplementary);
// The report's title in single quotes: its name, or "Skattemässiga avskrivningar" with the kind.
CString GetTaxReportTitle(const CImportTaxReport& report);

// The closing's period test of the import: a valid date not before the fiscal-year start and,
// when the closing date is set, not after it.
bool IsInClosingPeriod(const CPDate& date);
