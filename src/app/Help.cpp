/*
 * Turns a help request into an address on the support site or a call on the help engine. Menu
 * commands, F1 and the search box meet in RunHelpRequest, which drops repeats and then chooses by
 * command; context and keyword requests first wait for IsOnlineReachable. The addresses and the
 * memory of the last request live in g_help. Its configured address and version text must be set
 * before the first address is asked for, because the results are then kept until ResetHelpContext.
 */
#include "app/Help.h"

#include "app/AppSettings.h"
#include "app/AppMainFrame.h"
#include "app/CheckConnectionThread.h"
#include "app/HelpEngine.h"
#include "app/StartupRegistry.h"
#include "platform/gui/Frame.h"
#include "platform/gui/Messages.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/Clock.h"
#include "platform/text/CodePage.h"
#include "ui/controls/WebSearchEdit.h"

#include <wx/window.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
CHelpContext g_help;
std::function<void()> g_focusSearch;

// The framework's contents requests that arrive with other data.
constexpr uint32_t kFinderData = 0x30002;
constexpr uint32_t kIndexData = 0x20384;
constexpr uint32_t kOnlineTimeoutMs = 5000;
// The help context of a frame is this base plus its resource id.
constexpr uint32_t kFrameHelpBase = 0x30000;

void MakeAddresses()
{
    if (g_help.addressesMade)
        return;
    g_help.addressesMade = true;
    // With version text "1.2" the query becomes "ref=ARDO&ver=1.2". The parts are encoded one by
    // one, so that "=" and "&" remain separators.
    const CString code = UrlEncode(GetProductCode());
    const CString version = UrlEncode(GetVersionText());
    CString query;
    if (!code.IsEmpty())
        query = "ref=" + code;
    if (!version.IsEmpty())
        query += (query.IsEmpty() ? "ver=" : "&ver=") + version;
    g_help.versionQuery = query;

    CString base = g_help.configuredSupportAddress;
    if (!base.IsEmpty())
    {
        // Every address keeps the scheme it is given; one without a scheme gets "http://".
        if (base.Find(':') < 0)
            base = "http://" + base;
        if (base[base.GetLength() - 1] != '/')
            base += '/';
    }
    g_help.supportBaseUrl = base;
    g_help.supportUrl = base.IsEmpty() ? CString() : base + "tovra-support/" + GetProductWebName() + "/";
}

CString SupportStartPage()
{
    CString url;
    // The encoded query goes in as an argument: as part of the format its percent signs would be
    // read as conversions.
    url.Format("%ssupport?filters=%s&%s", GetSupportBaseUrl().GetString(), GetProductWebName().GetString(),
               GetVersionQuery().GetString());
    return url;
}

CString TrimBlanks(const CString& text)
{
    // Takes away spaces but no tabs; for a text of nothing but spaces the two ends meet and the
    // result is empty.
    int start = 0;
    int end = text.GetLength();
    while (start < end && text[start] == ' ')
        ++start;
    while (end > start && text[end - 1] == ' ')
        --end;
    return text.Mid(start, end - start);
}

// The first request of a repeat within the double-click window is the one shown.
bool IsRepeat(uint32_t data, unsigned command, const CString* keyword)
{
    // The unsigned difference stays right when the tick count wraps. With a double-click time of
    // 500 ms, the same request counts as a repeat for 2 * 500 + 500 = 1500 ms.
    const uint32_t now = GetTickCountMs();
    const CString text = keyword ? *keyword : CString();
    const bool repeat = g_help.lastData >= 0 && g_help.lastCommand >= 0 && g_help.lastTick >= 0 &&
                        g_help.lastData == data && g_help.lastCommand == command && g_help.lastKeyword == text &&
                        now - static_cast<uint32_t>(g_help.lastTick) <= 2 * GetDoubleClickTime() + 500;
    // The tick is left alone on a repeat, so the window runs from the request that was let through
    // and a held key cannot extend it.
    if (repeat)
        return true;
    if (command != kHelpFirstAsked)
    {
        g_help.lastData = data;
        g_help.lastCommand = command;
        g_help.lastTick = now;
        g_help.lastKeyword = text;
    }
    return false;
}

void Pause(uint32_t ms)
{
    // An installed sleep function takes the place of real waiting; otherwise 0 ms just gives up
    // the time slice.
    if (ConnectionCheckContext().sleep)
        ConnectionCheckContext().sleep(ms);
    else if (ms == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ContextHelp(uint32_t data, unsigned command)
{
    CHelpEngine& engine = GetHelpEngine();
    CString topic;
    if (data == kVersionNewsContext)
    {
        if (IsOnlineReachable())
            ShowHelpAddress(GetSupportUrl() + "default.htm?" + GetVersionQuery() + "#versionsnyheter.htm");
        else
            engine.ShowTopic(GetHelpFilePath(261) + "::/Versionsnyheter.htm");
        return;
    }
    if (GetSpecialHelpTopic(data, topic))
    {
        if (IsOnlineReachable())
        {
            // "a.chm::/X.htm" gives the fragment "X.htm", the marker being three characters long;
            // a topic without the marker gives an empty one. The temporary from Mid lives until
            // Format has returned.
            const int mark = topic.Find("::/");
            CString url;
            url.Format("default.htm?%s#%s", GetVersionQuery().GetString(),
                       mark >= 0 ? topic.Mid(mark + 3).GetString() : "");
            ShowHelpAddress(GetSupportUrl() + url);
        }
        else
            engine.ShowTopic(topic);
        return;
    }
    if (IsOnlineReachable())
    {
        CString url;
        url.Format("default.htm?%s#cshid=%u", GetVersionQuery().GetString(), static_cast<unsigned>(data));
        ShowHelpAddress(GetSupportUrl() + url);
    }
    else
        engine.ShowContext(GetHelpFilePath(static_cast<int>(command)), data);
}
}  // namespace

CHelpContext& HelpContext() { return g_help; }
void ResetHelpContext() { g_help = CHelpContext(); }

CString GetProductCode() { return "ARDO"; }
CString GetProductWebName() { return "tovra-ardeno"; }
// A text set in g_help overrides the program file's version, but reaches the addresses only if set
// before they are made.
CString GetVersionText() { return g_help.versionText.IsEmpty() ? GetProgramVersion() : g_help.versionText; }

CString GetVersionQuery()
{
    MakeAddresses();
    return g_help.versionQuery;
}

CString GetSupportBaseUrl()
{
    MakeAddresses();
    return g_help.supportBaseUrl;
}

CString GetSupportUrl()
{
    MakeAddresses();
    return g_help.supportUrl;
}

CString UrlEncode(const CString& text)
{
    // Works on UTF-8 bytes, so one cp1252 character may give several escapes: "å" becomes "%C3%A5"
    // and a space "%20".
    const std::string utf8 = AnsiToUtf8(std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
    CString out;
    // The byte must be unsigned: a negative char would be widened to eight hex digits and no
    // longer fit the buffer of "%", two digits and the final null.
    for (unsigned char c : utf8)
    {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (keep)
        {
            out += static_cast<char>(c);
            continue;
        }
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        out += hex;
    }
    return out;
}

// Blocks the caller while a worker tries the support address: a pause of 50 ms, then a wait of up
// to 5000 ms.
bool IsOnlineReachable()
{
    auto* check = new CCheckConnectionThread();
    // The starter keeps its own share of the state: the worker may outlive the wait.
    std::shared_ptr<CConnectionCheckState> state = check->GetState();
    // The address has to be in the shared state before the worker starts.
    state->address = GetSupportBaseUrl();
    // The check object is deleted here only if it did not start; after a start it is ended with
    // Stop and not touched again.
    if (!check->StartCheck())
    {
        delete check;
        return false;
    }
    Pause(50);
    check->Wait(kOnlineTimeoutMs);
    // Taken once, before Stop; an answer that comes later does not change what is returned.
    const bool connected = state->connected;
    check->Stop();
    Pause(0);
    return connected;
}

void RunHelpRequest(uint32_t data, unsigned command, const CString* keyword)
{
    // Compares the command as it was asked, before the two contents numbers below replace it.
    if (IsRepeat(data, command, keyword))
        return;
    // These two numbers mean contents whatever command came with them. Since they are not 0, they
    // lead to the support start page when an address is configured.
    if (data == kFinderData || data == kIndexData)
        command = kHelpContents;
    CHelpEngine& engine = GetHelpEngine();
    switch (command)
    {
    case kHelpContents:
        // Without a support address there is no start page: the local contents stand in.
        if ((data == 0 && !keyword) || GetSupportBaseUrl().IsEmpty())
            engine.ShowContents(GetHelpFilePath(3));
        else
            ShowHelpAddress(SupportStartPage());
        break;
    case kHelpHelpOnHelp:
        if (!IsOnlineReachable())
            engine.ShowTopic(GetHelpFilePath(4));
        break;
    case kHelpContext:
    case kHelpContextPopup: ContextHelp(data, command); break;
    case kHelpKeyword:
    {
        // The trimmed word serves the online search, where "a b " is sent as "a%20b"; the local
        // engine gets the keyword as typed.
        const CString word = keyword ? TrimBlanks(*keyword) : CString();
        if (IsOnlineReachable())
        {
            if (word.IsEmpty())
            {
                ShowHelpAddress(SupportStartPage());
                break;
            }
            CString url;
            url.Format("%ssupport/resultat?qqelm=%s&filters=%s&page=1&tab=siteseeker&%s",
                       GetSupportBaseUrl().GetString(), UrlEncode(word).GetString(),
                       GetProductWebName().GetString(), GetVersionQuery().GetString());
            ShowHelpAddress(url);
        }
        else
            engine.ShowSearch(GetHelpFilePath(261), keyword ? *keyword : CString());
        break;
    }
    // Other commands show nothing. kHelpFirstAsked also ends here, unless its data was one of the
    // two contents numbers.
    default: break;
    }
}

void RunHelpSearch(const CString& keyword) { RunHelpRequest(0, kHelpKeyword, &keyword); }

// The leading "::" picks the free function; without it the member would call itself.
CString CAppMainFrame::GetSupportBaseUrl() { return ::GetSupportBaseUrl(); }

void SetHelpSearchFocuser(std::function<void()> focus) { g_focusSearch = std::move(focus); }

void RegisterHelpCommands()
{
    // Static because the handlers pass its address long after this function has returned. A
    // non-null but empty text sends 57666 to the support start page, while 40780 passes null and
    // gets the local contents.
    static const CString kNoText;
    CStartupRegistry& registry = GetStartupRegistry();
    auto always = [](CCmdUI* ui) { ui->Enable(TRUE); };
    registry.RegisterCommand(40780, [] { RunHelpRequest(0, kHelpContents); }, always);
    registry.RegisterCommand(57666, [] { RunHelpRequest(0, kHelpContents, &kNoText); }, always);
    registry.RegisterCommand(57668, [] { RunHelpRequest(0, kHelpHelpOnHelp, &kNoText); }, always);
    registry.RegisterCommand(40774, [] {
        if (g_focusSearch)
            g_focusSearch();
    }, always);
    // F1: the active page answers WM_COMMANDHELP itself; else the frame's own help context.
    // A dialog of its own offers its keys to the main window's accelerators too: there F1 is
    // the dialog's help, as its Hjälp button gives it, never the help of the page behind it.
    // The window with the keyboard focus and its parents up to the dialog are asked first.
    auto frameHelp = [] {
        auto* frame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
        // The walk is made only when the focus lies outside the main frame, as in a dialog; for a
        // focus inside it the frame is asked directly.
        if (HWND focus = ::GetFocus(); frame && focus && focus != frame->m_hWnd && !frame->IsChild(CWnd::FromHandle(focus)))
            for (HWND h = focus; h && ::IsWindow(h); h = ::GetParent(h))
            {
                if (::SendMessage(h, WM_COMMANDHELP, 0, 0) != 0)
                    return;
                // Tested after the window has been asked, so the top-level dialog itself still
                // gets its turn before the walk ends.
                CWnd* wnd = CWnd::FromHandle(h);
                if (!wnd || !wnd->GetWx() || wnd->GetWx()->IsTopLevel())
                    break;
            }
        if (frame && frame->SendMessage(WM_COMMANDHELP, 0, 0) != 0)
            return;
        // A frame with help id 128 (0x80) asks for context 0x30080; without a frame the bare base
        // 0x30000 is used.
        RunHelpRequest(kFrameHelpBase + (frame ? frame->GetHelpId() : 0), kHelpContext);
    };
    registry.RegisterCommand(57670, frameHelp, always);
    registry.RegisterCommand(57671, frameHelp, always);
    SetHelpSearchHook(&RunHelpSearch);
}
