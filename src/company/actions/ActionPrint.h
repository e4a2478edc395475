#pragma once

// The printout of an action list: the closing's page header with the list's title, a table of
// the actions (the check, its status, the comment and the reference) and the list's note. The
// print central prints the general list (kind 0) and the annual report's (kind 1); a main
// schedule's action dialog prints its actions (kind 2) from a list of copies made for the print.

#include "company/actions/AtgardHanterare.h"
#include "print/PrintData.h"

#include <memory>

enum : int {
    ACTIONPRINT_ALL = 0,
    ACTIONPRINT_OPEN = 1,
    ACTIONPRINT_DONE = 2,
};

class CResAtgardsPrint : public CPrintData
{
public:
    // A list that outlives the print.
    CResAtgardsPrint(int filter, CStandardAtgardHanterare& list, int kind, const CString& note = CString());
    // A list made for the print, which owns it.
    CResAtgardsPrint(int filter, std::unique_ptr<CStandardAtgardHanterare> list, int kind,
                     const CString& note = CString());

    bool BeginPrint(int value, CPrintDialog* dialog) override;
    bool EndPrint() override { return true; }
    int Print(int value) override;
    bool PrintPageHeading(int value, int pageInSection) override;

    // Whether the filter lets the post through.
    bool Passes(const CAtgardPost& post) const;
    // The list's title and the heading of its note.
    CString Title() const;
    CString NoteHeading() const;
    // The note printed after the list: the closing's note of the kind, or the print's own.
    CString NoteText() const;

private:
    void SetTableFont(bool bold = false);
    void PrintPost(const CAtgardPost& post);

    int m_filter;
    CStandardAtgardHanterare* m_list;
    std::unique_ptr<CStandardAtgardHanterare> m_owned;
    int m_kind;
    CString m_note;
};

// A schedule's actions for the print of kind 2: copies of its posts in list order.
std::unique_ptr<CStandardAtgardHanterare> MakeSchedulePrintList(const CBilageAtgardHanterare& list, int kod);

// The print central's action parts.
void RegisterActionListPrinting();
