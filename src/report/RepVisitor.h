#pragma once

// The walk over the annual-report tree, and the small visitors that read it: the highest own
// document number, the note number of a document, the table of contents and the marks that
// tell the preview where the printing of a heading begins.
//
// The default walk chooses a heading's default alternative when it has none, so running any
// visitor over a data document can change it.

#include "platform/text/String.h"
#include "print/PlaceHolderPrintCommand.h"

#include <vector>

class CReportCtrl;
class CReportDoc;
class CReportRub;
class CReportAlt;
class CRepTabell;
class CRepText;
class CMetaHandleStorage;

class CRepVisitorBase
{
public:
    virtual ~CRepVisitorBase() = default;
    virtual void VisitCtrl(CReportCtrl* /*ctrl*/) {}
    virtual void VisitDoc(CReportDoc* /*doc*/) {}
    virtual void VisitRub(CReportRub* /*heading*/) {}
    virtual void VisitAlt(CReportAlt* /*alternative*/) {}
    virtual void VisitTable(CRepTabell* /*table*/) {}
    virtual void VisitText(CRepText* /*text*/) {}
};

class CRepVisitorAllData : public CRepVisitorBase
{
public:
    void VisitCtrl(CReportCtrl* ctrl) override;
    void VisitDoc(CReportDoc* doc) override;
    void VisitRub(CReportRub* heading) override;
    void VisitAlt(CReportAlt* alternative) override;
};

class CRepVisitorGetMaxID : public CRepVisitorAllData
{
public:
    void VisitRub(CReportRub* heading) override;
    int m_highest = 0;
};

class CRepVisitorGetNotSiffra : public CRepVisitorAllData
{
public:
    explicit CRepVisitorGetNotSiffra(const char* documentId) : m_wantedDocumentId(documentId) {}
    void VisitRub(CReportRub* heading) override;
    CString m_result;
    CString m_wantedDocumentId;
};

// The level-1 documents of the table of contents with their page texts.
class CRepTableOfContents
{
public:
    CRepTableOfContents() = default;
    CRepTableOfContents(const CRepTableOfContents& other) = default;
    CRepTableOfContents& operator=(const CRepTableOfContents& other) = default;

    static bool ListsInTableOfContents(const CReportRub& heading);
    void AddEntry(CReportRub* heading);
    bool SetPageRange(CReportRub* heading, int first, int last);
    int GetCount() const { return static_cast<int>(m_headings.size()); }
    CReportRub* GetHeading(int i) const { return m_headings[static_cast<size_t>(i)]; }
    const CString& GetPageText(int i) const { return m_pageTexts[static_cast<size_t>(i)]; }

private:
    std::vector<CReportRub*> m_headings;
    std::vector<CString> m_pageTexts;
};

class CRepVisitorCollectTableOfContents : public CRepVisitorAllData
{
public:
    explicit CRepVisitorCollectTableOfContents(CRepTableOfContents& list) : m_list(list) {}
    void VisitRub(CReportRub* heading) override;

private:
    CRepTableOfContents& m_list;
};

// Runs the collector over the data document of the open closing's controller.
void CollectReportTableOfContents(CRepTableOfContents& list);

// Where the printing of a heading begins on a page.
class CRepPrintPlaceHolderPrintCommand : public CPlaceHolderPrintCommand
{
public:
    explicit CRepPrintPlaceHolderPrintCommand(CReportRub* heading) : m_heading(heading) { m_y = -1; }
    void Draw(CDC*, int) override {}
    CReportRub* m_heading;
};

struct CRepPlaceHolderPageEntry
{
    int page = 0;
    int position = 0; // screen units
    CString text;
    CReportRub* heading = nullptr;
};

// A position in twentieths of a point to screen units of the given resolution, to the nearest.
int TwipsToScreen(int twips, int resolution);
// The placeholders of the first pageCount recorded pages, in page and recording order.
void CollectPlaceholders(CMetaHandleStorage& pageStorage, int pageCount, std::vector<CRepPlaceHolderPageEntry>& entries);

// Gives a heading without a document id the next own-document id "E<n>".
void AssignOwnDocumentId(CReportCtrl* ctrl, CReportRub* heading);
