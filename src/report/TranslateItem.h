#pragma once

// Anything whose Swedish and English texts the user can translate one at a time: a text of the
// annual-report editor, a table cell, a line of a statement template. The translation dialog
// reads the two texts through this interface and hands both back when the user saves.

#include "platform/text/String.h"

class CWnd;

enum TranslateTextKind : int {
    TRANSLATE_PLAIN = 1,
    TRANSLATE_MARKUP = 2, // the report's inline formatting codes
};

class CTranslateInterface
{
public:
    virtual ~CTranslateInterface() = default;
    virtual void GetTexts(CString& swedish, CString& english, int& kind) = 0;
    virtual bool SetSwedishText(const char* text) = 0;
    virtual bool SetEnglishText(const char* text) = 0;
    // The texts were saved; the owner given to the dialog is passed on.
    virtual void NotifyOwner(CWnd* owner) = 0;
    virtual bool IsSwedishReadOnly() { return false; }
    // Texts of the annual report ask the report's unlock question before a change, others the
    // closing's.
    virtual bool IsAnnualReportText() = 0;
    virtual bool CanEdit() { return true; }
    virtual bool IsTranslatable() { return true; }
};
