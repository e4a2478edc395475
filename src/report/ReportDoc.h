#pragma once

// The tree of an annual report: a document holds headings; a heading holds sub-headings, the
// template's wording alternatives, the alternative chosen for this company, a kept earlier
// alternative and its note definition; an alternative holds texts and tables.

#include "report/RepTabell.h"
#include "report/ReportElement.h"

#include <map>
#include <memory>
#include <vector>

class CRepVisitorBase;
class CReportRub;

// A heading's done-mark: none, done by the user, or changed since it was marked done.
enum : int {
    REPSTATUS_NONE = 0,
    REPSTATUS_DONE = 1,
    REPSTATUS_CHANGED = 2,
};

class CReportAlt : public CReportItem
{
public:
    explicit CReportAlt(const char* name = "");
    explicit CReportAlt(unsigned nameId);
    // The item part, K level, flags and version; every item copied with this data flag.
    CReportAlt(const CReportAlt& other);

    void Accept(CRepVisitorBase& visitor);
    void Attach(CReportFileFlags* flags);
    int IsModified() override;
    void SetCondition(const char* text);
    bool IsEqual(const CReportAlt& other) const;

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    CRepAltItem* GetItem(int i) const;
    int AddItem(std::unique_ptr<CRepAltItem> item);
    int InsertItem(int position, std::unique_ptr<CRepAltItem> item);
    void InsertNewText(int position);
    void InsertNewTable(int position);
    int RemoveItemAt(int position);
    std::unique_ptr<CRepAltItem> TakeFirstText();
    std::unique_ptr<CRepAltItem> TakeFirstTable();
    bool IsTextAt(int position) const;
    bool IsTableAt(int position) const;
    int GetKLevel() const { return m_kLevel; }
    void SetKLevel(int level) { m_kLevel = level; }
    // The data flag on the alternative and its items.
    void SetDataFlag(int data);

    int m_inactiveMark = 0;
    int m_kLevel = -1;
    unsigned char m_k2NoDefault = 0;
    unsigned char m_k2Only = 0;
    unsigned char m_xbrlAlternative = 0;
    unsigned char m_noXbrlExport = 0;
    int m_version = 0;
    std::vector<std::unique_ptr<CRepAltItem>> m_items;

private:
    void InsertNew(int position, std::unique_ptr<CRepAltItem> item);
};

// One statement row that a note belongs to.
class CRepNotReference
{
public:
    void SetByName(const char* text);
    void SetByIdText(const char* text);
    void SetById(int id);

    CString m_rowName;
    CString m_rowIdText;
    int m_rowId = -1;
};

// A row id as the files keep it: unsigned 32 bits.
CString FormatRowId(int id);
bool IsKnownRowKey(const char* text);
bool IsValidRowIdText(const char* text);

class CRepNotDef
{
public:
    CRepNotDef() = default;
    CRepNotDef(const CRepNotDef&) = delete;
    CRepNotDef& operator=(const CRepNotDef&) = delete;

    int SetRowNames(const char* text);
    int SetRowIds(const char* text);
    int AddRowId(int id);
    int RemoveRowId(int id);
    bool HasRowId(int id) const;
    int GetRowId(int index) const;
    CString GetRowIdText(int index) const;
    bool HasSameRowNames(const CRepNotDef& other) const { return m_rowNamesText == other.m_rowNamesText; }
    void Clear();
    const CString& GetRowNamesText() const { return m_rowNamesText; }
    const CString& GetRowIdsText() const { return m_rowIdsText; }
    void CopyRowNamesFrom(const CRepNotDef& other) { SetRowNames(other.m_rowNamesText); }
    // One of the entries names the row key (without regard to case).
    bool HasRowKey(const char* key) const;
    int GetCount() const { return static_cast<int>(m_references.size()); }

    std::vector<std::unique_ptr<CRepNotReference>> m_references;
    CString m_rowNamesText;
    CString m_rowIdsText;
    CReportRub* m_owner = nullptr;

private:
    void ReferencesFromNames();
    void ReferencesFromIds();
    void NamesFromReferences();
    void IdsFromReferences();
    void NotifyOwner();
};

class CReportRub : public CReportItem
{
public:
    explicit CReportRub(const char* name = "");
    CReportRub(const CReportRub& source, bool withSubHeadings, const CReportRub* onlySubHeading);

    void Accept(CRepVisitorBase& visitor);
    void Attach(CReportFileFlags* flags);
    void MarkAsData();

    const CString& GetSwedishText() const { return m_swedishText; }
    const CString& GetEnglishText() const { return m_englishText; }
    void SetSwedishText(const char* text);
    void SetEnglishText(const char* text);
    void SetBilingualText(const char* text);
    CString GetBilingualText() const { return JoinBilingualText(m_swedishText, m_englishText); }
    const CString& GetHeadingText(int mode);
    int SetTextStyle(const char* fontName, int fontSize, int bold, int italic, int underline, const char* placement);

    // The heading's name; the heading counts as changed.
    void SetName(const char* name);
    // Own documents carry ids "E" and a number; every other id is one of the template's.
    bool IsOwnDocumentId() const { return !m_documentId.IsEmpty() && m_documentId[0] == 'E'; }

    int GetLevel() const { return m_level; }
    void SetLevel(int level);
    const CString& GetDocumentId() const { return m_documentId; }
    int SetDocumentId(const char* id);
    int GetLinkAlternativeIndex() const { return m_linkAlternativeIndex; }
    int SetLinkAlternativeIndex(int n);
    int GetLinkRowLevel() const { return m_linkRowLevel; }
    int SetLinkRowLevel(int n);
    void SetNumberedNote(int v) { m_numberedNote = v; }
    bool IsDone() const { return m_status == REPSTATUS_DONE; }
    // What it shows changed after it was marked done: the user has to look at it again.
    void SetChanged()
    {
        m_status = REPSTATUS_CHANGED;
        SetModified();
    }
    // Stores the note number; the heading counts as changed.
    void SetNoteNumber(unsigned number)
    {
        m_noteNumber = number;
        SetModified();
    }
    // Called on a template heading: the data heading gets every alternative it lacks; a chosen
    // alternative whose template wording changed drops its cached template copy and is marked.
    void MergeAlternativesInto(CReportRub& dataHeading) const;
    void SetPageBreak(int v) { m_pageBreak = v; }
    void SetShowPageHeader(int v) { m_showPageHeader = v; }
    void SetShowPageNumber(int v) { m_showPageNumber = v; }
    void SetRestartPageNumbers(int v) { m_restartPageNumbers = v; }
    int GetPageBreak() const { return m_pageBreak; }
    bool ShowsPageHeader() const { return m_showPageHeader == 1; }
    bool ShowsPageNumber() const { return m_showPageNumber == 1; }
    bool RestartsPageNumbers() const { return m_restartPageNumbers == 1; }

    bool IsK2DocumentS4308() const { return IsK2Document("S4308"); }
    bool IsK2DocumentS4307() const { return IsK2Document("S4307"); }
    bool IsK2DocumentS6022() const { return IsK2Document("S6022"); }
    bool IsK2DocumentS4014() const { return IsK2Document("S4014"); }
    bool IsK2DocumentS4114() const { return IsK2Document("S4114"); }
    bool IsK2DocumentS6022OrS4114() const { return IsK2Document("S6022") || IsK2Document("S4114"); }

    int GetSubHeadingCount() const { return static_cast<int>(m_subHeadings.size()); }
    CReportRub* GetSubHeading(int index) const;
    int IndexOfSubHeading(const CReportRub* heading) const;
    int IndexOfSubHeadingByName(const char* name) const;
    CReportRub* FindSubHeadingByName(const char* name) const;
    int AddSubHeading(std::unique_ptr<CReportRub> heading);
    int InsertSubHeading(int index, std::unique_ptr<CReportRub> heading);
    int DeleteSubHeading(const CReportRub* heading);
    int DeleteSubHeadingAt(int index);
    std::unique_ptr<CReportRub> DetachSubHeadingAt(int index);
    int MoveSubHeadingDown(const char* name);
    int MoveSubHeadingUp(const char* name);
    // The sub-heading at the index one place down (step 1) or up (-1); it stays at either end,
    // the heading is marked modified all the same. 0 for an index out of range.
    int MoveSubHeadingAt(int index, int step);
    int IndexOfFirstSubHeadingInMap(const std::map<CString, CString>& map) const;

    int GetAlternativeCount() const { return static_cast<int>(m_alternatives.size()); }
    CReportAlt* GetAlternative(int index) const;
    bool IsValidAlternativeIndex(int index) const { return index >= 0 && index < GetAlternativeCount(); }
    CString GetAlternativeName(int index) const;
    CString GetAlternativeCondition(int index) const;
    int AddAlternative(std::unique_ptr<CReportAlt> alternative);
    int InsertAlternative(int index, std::unique_ptr<CReportAlt> alternative);
    int DeleteAlternativeAt(int index);
    int DeleteAlternativeByName(const char* name);
    CReportAlt* FindAlternativeByName(const char* name) const;
    int FindDefaultAlternative() const;
    int SelectAlternative(int index);
    int SelectAlternativeByName(const char* name);
    void SetChosenAlternative(std::unique_ptr<CReportAlt> alternative);
    CReportAlt* GetChosenAlternative();
    bool HasChosenAlternative() const { return m_chosenAlternative != nullptr; }
    CReportAlt* GetChosenAlternativeIfAny() const { return m_chosenAlternative.get(); }
    bool HasPreviousAlternative() const { return m_previousAlternative != nullptr; }
    CReportAlt* GetPreviousAlternative() const { return m_previousAlternative.get(); }
    void RestorePreviousAlternative();
    void DiscardPreviousAlternative() { m_previousAlternative.reset(); }
    CReportAlt* KeepAsPreviousAlternative(const CReportAlt& alternative);
    // The builder's previous alternative, taken as it is.
    void SetPreviousAlternative(std::unique_ptr<CReportAlt> alternative) { m_previousAlternative = std::move(alternative); }

    bool HasXbrlAlternative() const;
    bool AllAlternativesXbrlExportable() const;
    bool HasK2Alternative() const;
    bool AllAlternativesK2Only() const;

    CRepNotDef& GetNoteDefinition();
    void SetNoteRowNames(const char* text);
    void SetNoteRowIds(const char* text);

    std::vector<std::unique_ptr<CReportRub>> m_subHeadings;
    std::vector<std::unique_ptr<CReportAlt>> m_alternatives;
    std::unique_ptr<CReportAlt> m_chosenAlternative;
    std::unique_ptr<CReportAlt> m_previousAlternative;
    CString m_swedishText;
    CString m_englishText;
    int m_level = 0;
    int m_numberedNote = 0;
    int m_status = 0;
    unsigned m_noteNumber = 0;
    CRepNotDef m_noteDefinition;
    int m_pageBreak = 0;
    CString m_fontName;
    int m_fontSize = -1;
    int m_bold = -1;
    int m_italic = -1;
    int m_underline = -1;
    CString m_textPlacement;
    int m_showPageHeader = -1;
    int m_showPageNumber = -1;
    int m_restartPageNumbers = -1;
    CString m_documentId;
    int m_linkAlternativeIndex = -1;
    int m_linkRowLevel = 1;
    unsigned char m_k2Default = 0;
    unsigned char m_k2Obligatory = 0;
    unsigned char m_k2Locked = 0;
    CString m_k2HeadingName;
    CString m_k2HeadingText;
    int m_emptyTable = 1;
    // The line of the file the heading was read from (not written).
    int m_lineNumber = 0;
    CString m_headingLabel;

private:
    bool IsK2Document(const char* id) const;
    // True when some alternative passes; when every one does (and there is one).
    bool AnyAlternative(bool (*test)(const CReportAlt&)) const;
    bool EveryAlternative(bool (*test)(const CReportAlt&)) const;
    bool IsSelectable(const CReportAlt& alternative) const;
    void MoveSubHeading(const char* name, int step);
};

class CReportDoc : public CReportItem
{
public:
    explicit CReportDoc(const char* name = "");
    // The document's texts and field table; no headings.
    CReportDoc(const CReportDoc& other);

    void Accept(CRepVisitorBase& visitor);
    // Attached with the given file flags (the controller's), everything below it too.
    void Attach(CReportFileFlags* flags);
    void MarkAsData();
    void SetCoverPage(const char* left, const char* right);
    void SetPageFooter(const char* text);
    void SetPageHeader(const char* text);
    const CString& GetFormatVersion() const { return m_formatVersion; }
    const CString& GetPageFooter() const { return m_pageFooter; }
    const CString& GetPageHeader() const { return m_pageHeader; }
    CString GetCustomerNumber() const { return m_data ? m_customerNumber : CString(); }
    CString GetClosingName() const { return m_data ? m_closingName : CString(); }

    int GetHeadingCount() const { return static_cast<int>(m_headings.size()); }
    CReportRub* GetHeading(int i) const;
    int IndexOfHeading(const CReportRub* heading) const;
    int IndexOfName(const char* name) const;
    CReportRub* FindByName(const char* name) const;
    void AppendHeading(std::unique_ptr<CReportRub> heading);
    int InsertHeading(int position, std::unique_ptr<CReportRub> heading);
    int RemoveHeading(const CReportRub* heading);
    int RemoveHeadingAt(int position);
    std::unique_ptr<CReportRub> DetachHeadingAt(int position);
    int MoveHeadingDown(const char* name, const char* nextName);
    int MoveHeadingUp(const char* name, const char* previousName);
    // The same by position; pivot -1 for a one-place move.
    int MoveHeadingDownAt(int position, int pivot);
    int MoveHeadingUpAt(int position, int pivot);
    void CollectLaterDocIds(const char* documentId, bool withinNotes, std::map<CString, CString>& map) const;
    int FindFirstInMap(const std::map<CString, CString>& map) const;

    CString m_formatVersion;
    CString m_customerNumber;
    CString m_closingName;
    std::vector<std::unique_ptr<CReportRub>> m_headings;
    CRepFieldTab m_fieldTab;
    CString m_pageFooter;
    CString m_pageHeader;
    CString m_contentsLeft;
    CString m_contentsRight;
};
