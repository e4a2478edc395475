#pragma once

// The server's state and its windows. Every window of the server is the host's: the message
// boxes, the file and folder choosers, the mail hand-over and the progress window go to the
// IVykExchangeUi that the caller's site answers. An object without a site answers every
// question with its Escape answer and writes its messages to the trace log, so it never
// replaces or receives anything unasked.

#include "exchangeserver/VykExchangeContract.h"
#include "platform/text/String.h"

// The library's state, in one place with a reset.
struct CExchangeServerContext
{
    CString appName;        // the header text: caption of every box and progress window
    bool appNameSet = false; // false: the string table's title
    IVykExchangeUi* ui = nullptr; // the interface of the method running (not owned)
};
CExchangeServerContext& GetExchangeContext();
void ResetExchangeContext();

// The application name: the last SetHeaderText, else the title of the string table.
CString GetExchangeAppName();
void SetExchangeAppName(const CString& name);

// Makes the interface the one the server's windows use while the scope lives.
class CExchangeUiScope
{
public:
    explicit CExchangeUiScope(IVykExchangeUi* ui);
    ~CExchangeUiScope();
    CExchangeUiScope(const CExchangeUiScope&) = delete;
    CExchangeUiScope& operator=(const CExchangeUiScope&) = delete;

private:
    IVykExchangeUi* m_previous;
};

// Registers the server's message-box display, file and folder choosers, backup path dialog and
// mail sender, each forwarding to the interface in use.
void InstallExchangeSeams();

// The progress window of a run: the host's, through the interface in use.
class CExchangeProgress
{
public:
    CExchangeProgress() = default;
    ~CExchangeProgress() { End(); }
    CExchangeProgress(const CExchangeProgress&) = delete;
    CExchangeProgress& operator=(const CExchangeProgress&) = delete;

    // cancelQuestion null: Cancel is hidden.
    void Begin(const char* cancelQuestion);
    void SetText(const CString& text);
    // False once Cancel was confirmed.
    bool Pump();
    void End();
    bool IsShown() const { return m_shown; }

private:
    bool m_shown = false;
};
