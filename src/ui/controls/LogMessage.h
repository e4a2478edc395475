#pragma once

// CLogMessage: the messages a long operation collects instead of showing one box per problem.
// Messages are joined by a separator, at most a limit of them is kept (the rest stands as
// "..." and is still counted), and the whole text is framed by a heading and a footer. The
// text can be saved to a file, or read from one, split at a marker into heading and messages.

#include "platform/text/String.h"
#include "print/PrintData.h"

class CLogMessage : public CPrintData
{
public:
    CLogMessage() = default;
    ~CLogMessage() override = default;

    // Always 1.
    int AddMessage(const CString& text);
    // stripCodes: "@x" is removed, "@@" becomes "@", a final "@" stays.
    CString GetText(bool stripCodes) const;
    // Writes GetText (stripCodes) as cp1252 bytes, creating a missing folder. The file is
    // replaced through a temporary file beside it, so a failed save leaves the old file as it
    // was. False when the folder cannot be made or the file cannot be written.
    bool SaveToFile(const CString& fileName, bool stripCodes) const;
    // Reads the file (at most 16 MiB, the rest is not read): with a marker, the text before its
    // first occurrence followed by "\r\n" becomes the heading and the text after it the
    // messages; without one the whole text becomes the messages. A file that cannot be opened
    // leaves "Det gick inte att öppna filen '...'" as the only message and answers false.
    bool LoadFile(const CString& fileName, const CString& marker);
    // Shows GetText (false) in the text dialog 903, modally, with the application's title as
    // caption and the log's title as print title. Always 1.
    int ShowDialog();
    // The same in another text dialog template, printed with the print setting, with the help
    // id (0: the template's own); the dialog's result.
    int ShowDialogWithTemplate(UINT templateId, int printSetting, const char* okText = nullptr, int helpId = 0);
    // Reads the file as LoadFile does and shows the log: in the text dialog 903 when no
    // template is given (-1 or 0), else in that template. The dialog's result.
    int ShowFile(const CString& fileName, const CString& marker, int templateId = -1, int printSetting = 0);
    int ShowFileSimple(const CString& fileName, const CString& marker) { return ShowFile(fileName, marker, 0, 0); }
    // Shows GetText (false) in a warning box with "OK", "Skriv ut ..." when the log has a title
    // of its own, and "Avbryt" when cancel is offered; printing shows the box again. 1 for the
    // first button, else 2.
    int ShowMessageBox(bool offerCancel);
    // Prints the text as one block in Arial 11 pt over the whole width.
    int Print(int value) override;

    CString title = "#";
    CString heading;
    CString separator = "\r\n";
    CString messages;
    CString footer;
    int count = 0;
    int limit = -1;
    bool noSeparatorBeforeNext = false;
};

// The largest file LoadFile reads.
inline constexpr uint64_t kLogFileReadLimit = 16u * 1024u * 1024u;
