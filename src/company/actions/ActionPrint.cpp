/*
 * Lays out an action list as a printout and connects it to the two places that start such a print.
 * The print central's service prints the program's own general or annual-report list by reference,
 * while the schedule dialog's printer first copies the posts into a list that the printout owns.
 * The kind selects title, note heading and note text, and the filter selects posts. Print writes
 * the column headings, then the posts that pass, and last the note.
 */
#include "company/actions/ActionPrint.h"

#include "company/actions/AtgardsDlg.h"

#include "app/StartupRegistry.h"
#include "company/actions/ActionLists.h"
#include "company/actions/ActionPagesStrings.h"
#include "data/BokfData.h"
#include "mainwindow/ActionListPrinting.h"
#include "print/PageHeader.h"
#include "print/PrintHandler.h"
#include "values/StrUtil.h"

namespace {

// The pitch-and-family byte of a proportional sans-serif font.
constexpr unsigned char kSwiss = 32;
constexpr const char* kScheduleNoteFace = "Arial";
constexpr int kScheduleNotePoints = 10;

// A blank or invalid date gives an empty text, so the status column then ends with the signature.
CString IsoDate(const CPDate& date)
{
    return date.IsValid() && !date.IsBlank() ? date.FormatDate(2, '-') : CString();
}

class CActionListPrintService : public CActionListPrinting
{
public:
    bool AddActionListPrintout(CPrintHandler& job, int kind, int filter) override
    {
        // Schedule actions are refused here and the job is left untouched, since their printout
        // needs a list of its own made for one schedule.
        if (kind != ACTIONS_GENERAL && kind != ACTIONS_ANNUAL_REPORT)
            return false;
        CStandardAtgardHanterare& list = kind == ACTIONS_GENERAL ? GetGeneralActions() : GetAnnualReportActions();
        auto* printout = new CResAtgardsPrint(filter, list, kind);
        job.AddWithHeader(printout, 0);
        job.AddPrintData(printout, 0);
        return true;
    }
};

} // namespace

CResAtgardsPrint::CResAtgardsPrint(int filter, CStandardAtgardHanterare& list, int kind, const CString& note)
    : m_filter(filter), m_list(&list), m_kind(kind), m_note(note)
{
}

// Members are initialised in the order the class declares them, so m_list takes the pointer before
// the list is moved into m_owned; with m_owned declared first, m_list would become null.
CResAtgardsPrint::CResAtgardsPrint(int filter, std::unique_ptr<CStandardAtgardHanterare> list, int kind,
                                   const CString& note)
    : m_filter(filter), m_list(list.get()), m_owned(std::move(list)), m_kind(kind), m_note(note)
{
}

bool CResAtgardsPrint::BeginPrint(int, CPrintDialog*)
{
    // The list needs no printer layout of its own.
    return true;
}

bool CResAtgardsPrint::Passes(const CAtgardPost& post) const
{
    // Only the value 1 counts as done, and a filter outside the known ones lets every post
    // through.
    const bool done = post.Klar.GetValue() == 1;
    switch (m_filter) {
    case ACTIONPRINT_OPEN: return !done;
    case ACTIONPRINT_DONE: return done;
    default: return true;
    }
}

CString CResAtgardsPrint::Title() const
{
    switch (m_kind) {
    case ACTIONS_GENERAL: return LoadResString(IDS_ACTIONS_GENERAL_TITLE);
    case ACTIONS_ANNUAL_REPORT: return LoadResString(IDS_ACTIONS_ANNUAL_TITLE);
    default: return LoadResString(IDS_ACTIONS_SCHEDULE_TITLE);
    }
}

CString CResAtgardsPrint::NoteHeading() const
{
    switch (m_kind) {
    case ACTIONS_GENERAL: return LoadResString(IDS_ACTIONS_GENERAL_NOTE);
    case ACTIONS_ANNUAL_REPORT: return LoadResString(IDS_ACTIONS_ANNUAL_NOTE);
    default: return LoadResString(IDS_ACTIONS_SCHEDULE_NOTE);
    }
}

// For the two closing lists the note comes from the closing's data, and a note given to the
// constructor is not printed.
CString CResAtgardsPrint::NoteText() const
{
    const CBokfData& data = GetBokfData();
    switch (m_kind) {
    case ACTIONS_GENERAL: return data.m_ClosingNote1;
    case ACTIONS_ANNUAL_REPORT: return data.m_ClosingNote2;
    default: return m_note;
    }
}

void CResAtgardsPrint::SetTableFont(bool bold)
{
    SetFont(GetPrintoutFonts().tableFace, kSwiss, PrintoutFontSize(100), bold);
}

bool CResAtgardsPrint::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, Title(), pageInSection);
    NewLine(100);
    NewLine(100);
    HLine(0, 100);
    NewLine(50);
    return true;
}

void CResAtgardsPrint::PrintPost(const CAtgardPost& post)
{
    int x = 0, y = 0, page = 0;
    GetPosition(&x, &y, &page);
    int lowY = y, lowPage = page;
    // Each column starts on the post's first line; the next post starts below the tallest.
    const CPrintoutFonts& fonts = GetPrintoutFonts();
    const int points = PrintoutFontSize(100);
    // Through the markup layout: long texts wrap and run on to the next page, and the reference's
    // closing "@n" is a layout code, not text.
    auto column = [&](const CString& text, int x1, int x2) {
        // Goes back to the post's first line, page included, because the column before may have
        // run on to a later page.
        MoveTo(x, y, page);
        MultiLineText(text, fonts.tableFace, points, x1, x2);
        int bx = 0, by = 0, bp = 0;
        GetPosition(&bx, &by, &bp);
        // The page is compared before the height: if the check ends on page 2 at 50 and the
        // comment on page 1 at 980, the next post starts on page 2 at 50.
        if (bp > lowPage || (bp == lowPage && by > lowY)) {
            lowY = by;
            lowPage = bp;
        }
    };
    column(post.Kontroll, 0, 39);
    if (post.Klar.GetValue() == 1)
        column(LoadResString(IDS_ACTIONS_PRINT_DONE) + CString(post.Signatur) + " " + IsoDate(post.Datum), 40, 59);
    if (!CString(post.Kommentar).IsEmpty())
        column(post.Kommentar, 60, 79);
    if (!CString(post.Hanvisning).IsEmpty())
        column(CString(post.Hanvisning) + "@n", 80, 100);
    MoveTo(0, lowY, lowPage);
    NewLine(50);
    HLine(0, 100);
}

int CResAtgardsPrint::Print(int)
{
    SetTableFont(true);
    // The starts 0, 40, 60 and 80 are those of the columns in PrintPost; change them together or
    // the headings no longer stand over their texts.
    PrintTextAt(0, LoadResString(IDS_ACTIONS_PRINT_CHECKS));
    PrintTextAt(40, LoadResString(IDS_ACTIONS_PRINT_STATUS));
    PrintTextAt(60, LoadResString(IDS_ACTIONS_PRINT_COMMENT));
    PrintTextAt(80, LoadResString(IDS_ACTIONS_PRINT_REFERENCE));
    NewLine(100);
    HLine(0, 100);
    SetTableFont();
    // The null test covers the owning constructor, which can be given an empty pointer.
    for (int i = 0; m_list && i < m_list->GetCount(); ++i)
        if (const CAtgardPost* post = m_list->GetPost(i); post && Passes(*post))
            PrintPost(*post);

    const CString note = NoteText();
    if (!note.IsEmpty()) {
        NewLine(100);
        SetTableFont(true);
        PrintTextAt(0, NoteHeading(), 1);
        SetTableFont();
        // A schedule's note keeps a fixed face and size, whereas the other notes follow the
        // printout's table font; the heading uses the table font in both cases.
        if (m_kind == ACTIONS_PRINT)
            MultiLineText(note, kScheduleNoteFace, kScheduleNotePoints, 0, 100);
        else
            MultiLineText(note, GetPrintoutFonts().tableFace, PrintoutFontSize(100), 0, 100);
    }
    PageBreak();
    return 1;
}

std::unique_ptr<CStandardAtgardHanterare> MakeSchedulePrintList(const CBilageAtgardHanterare& list, int kod)
{
    auto copy = std::make_unique<CStandardAtgardHanterare>(ACTIONS_PRINT);
    // The index runs over the schedule's own posts, so the copies keep their order; changes to a
    // copy do not reach the list.
    for (int i = 0; i < list.CountPostsOfSchedule(kod); ++i)
        if (const CAtgardPost* post = list.FindPostOfSchedule(kod, i)) {
            auto item = std::make_unique<CAtgardPost>();
            item->CopyFrom(*post);
            copy->AddPost(std::move(item));
        }
    return copy;
}

void RegisterActionListPrinting()
{
    static CActionListPrintService service;
    GetStartupRegistry().ReplaceService<CActionListPrinting>(&service);
    // "Skriv ut ..." of a main schedule's action dialog: its actions (kind 2) in the modal
    // preview, from copies the printout owns.
    SetScheduleActionsPrinter([](CWnd*, CStandardAtgardHanterare& list, const CString& note) {
        CPrintOutputs* outputs = GetPrintOutputs();
        if (!outputs)
            return;
        auto copy = std::make_unique<CStandardAtgardHanterare>(ACTIONS_PRINT);
        for (int i = 0; i < list.GetCount(); ++i)
            if (const CAtgardPost* post = list.GetPost(i)) {
                auto item = std::make_unique<CAtgardPost>();
                item->CopyFrom(*post);
                copy->AddPost(std::move(item));
            }
        auto job = std::make_unique<CPrintDocument>(2, 0);
        job->m_bModalPreview = 1;
        auto* printout = new CResAtgardsPrint(ACTIONPRINT_ALL, std::move(copy), ACTIONS_PRINT, note);
        job->AddWithHeader(printout, 0);
        job->AddPrintData(printout, 0);
        // On a positive answer release() gives up this function's ownership and hands the job to
        // the preview; otherwise the unique_ptr destroys the job on return.
        if (job->PrintWithDialog(1, 10000))
            outputs->ShowModalPreview(job.release());
    });
}
