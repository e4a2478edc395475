#pragma once

// Handing an e-mail to the user's mail program. The desktop has no mail interface of its own to
// call, so the message goes to xdg-email, which opens the mail program's compose window with
// recipients, subject, text and attachments filled in; the user sends it from there. The
// result codes are the ones the callers test: 0 handed over, 1 cancelled by the user (never
// known here), 2 no mail program could be started, 8 an earlier hand-over still runs.
//
// The mail request of SendMapiMail is one string of six fields separated by the byte 0x01 (To,
// Cc, Bcc recipients separated by ','; subject; text; attachment paths separated by 0x02).
// Missing trailing fields count as empty.

#include "platform/text/String.h"

#include <vector>

enum : int
{
    MAPI_RESULT_SUCCESS = 0,
    MAPI_RESULT_CANCELLED = 1,
    MAPI_RESULT_FAILURE = 2,
    MAPI_RESULT_BUSY = 8
};

// The recipient classes of a message.
enum : int
{
    MAPI_TO = 1,
    MAPI_CC = 2,
    MAPI_BCC = 3
};

struct CMapiRecipient
{
    int recipientClass = MAPI_TO;
    CString name;    // what the user typed
    CString address; // "SMTP:" and the address, or empty when the name is the address
};

struct CMapiMessage
{
    CString subject;
    CString text;
    std::vector<CMapiRecipient> recipients; // in the order To, Cc, Bcc
    std::vector<CString> files;             // full paths of existing files
};

int SendMapiMail(const CString& request);
// One To recipient and a message text, no subject and no attachments.
int SendMapiMailTo(const CString& address, const CString& text);
// Whether xdg-email is installed (an executable of that name on PATH).
bool IsMapiAvailable();
// The guarded hand-over: 8 while an earlier one of this process runs, 2 without xdg-email or
// when it cannot be started, else 0.
int CallMapiSendMail(const CMapiMessage& message);

// Makes the hand-over above the mail sender of the backup engine.
void RegisterBackupMailSender();

// Forgets a hand-over still counted as running (tests).
void ResetMailContext();
