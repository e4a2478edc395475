/*
 * Fills a dialog's info controls with texts from a sectioned text resource, sizes them to fit and
 * shifts the controls around them. CInfoTextSupport loads the resource, remembers the dialog and
 * hands both to ApplyInfoTexts, which runs ApplyInfoText on the info controls not tagged as
 * hidden. A control whose text is a bracketed key such as "[A]" gets the section under that key;
 * tags at the section's end choose what moves when the control grows. Attach has to come before
 * Reapply and ShowInfo, which reuse its dialog.
 */
#include "ui/dialogs/InfoText.h"

#include "platform/gui/EmbeddedResources.h"
#include "platform/gui/PaintDC.h"
#include "platform/text/CodePage.h"
#include "print/PDrawText.h"
#include "system/AppSupport.h"
#include "ui/dialogs/PArea.h"
#include "ui/dialogs/PDialog2.h"
#include "values/ResourceText.h"

#include <climits>
#include <cstdlib>
#include <string_view>

namespace {

// The application's info controls (at most the first 11 are looked at), ended by -1.
std::vector<int> InfoControlIds()
{
    std::vector<int> ids;
    CAppSupport* app = GetAppSupport();
    const int* list = app ? app->GetMarkerControlIds() : nullptr;
    for (int i = 0; list && list[i] != -1 && i < 11; ++i)
        ids.push_back(list[i]);
    return ids;
}

// Answers in the dialog's client coordinates, the ones MoveWindow takes for a child, so the result
// can be passed straight back to it.
CRect ItemRect(CPDialog2* dialog, CWnd* item)
{
    CRect r;
    item->GetWindowRect(&r);
    dialog->ScreenToClient(&r);
    return r;
}

CString ControlText(CPDialog2* dialog, int id)
{
    if (CPText* t = CPText::FromItem(dialog, id))
        return t->text;
    CString text;
    dialog->GetDlgItemText(id, text);
    return text;
}

// A hidden info control keeps its bare tag as its text, so this test also recognises it on later
// passes.
bool IsHideTag(const CString& text)
{
    return text == "<hide>" || text == "<hide+adjheight>";
}

// Removes a tag that stands on the last line of the body.
bool TakeTrailingTag(CString& body, const char* tag)
{
    CString line = CString("\n") + tag;
    int n = line.GetLength();
    if (body.GetLength() >= n && body.Right(n) == line)
    {
        body = body.Left(body.GetLength() - n);
        // The line break before the tag may be CR LF; its CR has to go as well, or it would stay
        // at the end of the shown text.
        if (!body.IsEmpty() && body[body.GetLength() - 1] == '\r')
            body = body.Left(body.GetLength() - 1);
        return true;
    }
    if (body == tag)
    {
        body.Empty();
        return true;
    }
    return false;
}


} // namespace

bool IsInfoControl(int id)
{
    for (int i : InfoControlIds())
        if (i == id)
            return true;
    return false;
}

// ---- CInfoTextSupport -----------------------------------------------------------------------------

CInfoTextSupport::~CInfoTextSupport() = default;

void CInfoTextSupport::LoadInfoText()
{
    // Emptied first, so that a load that ends early leaves no old text behind. With an empty
    // resource text ApplyInfoText looks nothing up and just fits the controls to the text they
    // have.
    resourceText.Empty();
    CAppSupport* app = GetAppSupport();
    if (!app)
        return;
    int id = -1;
    int type = -1;
    app->GetInfoTextResource(id, type);
    if (id < 0 || type < 0)
        return;
    const char* text = GetResourceText(nullptr, static_cast<unsigned>(id), static_cast<unsigned>(type));
    if ((!text || !*text))
    {
        // The build carries the info texts as a text resource of its own (UTF-8).
        int count = 0;
        const EmbeddedResource* all = GetEmbeddedResources(&count);
        for (int i = 0; i < count; ++i)
            if (std::string_view(all[i].kind) == "text" && all[i].id == id)
            {
                CString ansi = Utf8ToAnsi(std::string_view(reinterpret_cast<const char*>(all[i].data), all[i].size));
                // Registered under the same id and type that were asked for, so the repeated
                // GetResourceText call can find it.
                RegisterCustomResource(static_cast<unsigned>(id), static_cast<unsigned>(type), ansi.view());
                text = GetResourceText(nullptr, static_cast<unsigned>(id), static_cast<unsigned>(type));
                break;
            }
    }
    resourceText = text ? text : "";
}

void CInfoTextSupport::Attach(CPDialog2* dlg, bool adjustFlag)
{
    dialog = dlg;
    adjust = adjustFlag ? 1 : 0;
    LoadInfoText();
    ApplyInfoTexts(adjust != 0, dialog, resourceText);
}

// Controls already filled no longer hold a bracketed key, so for them this normally just measures
// and fits again.
void CInfoTextSupport::Reapply()
{
    LoadInfoText();
    ApplyInfoTexts(adjust != 0, dialog, resourceText);
}

void CInfoTextSupport::ShowInfo(bool show)
{
    ShowInfoControls(dialog, show, relayout != 0);
}

// ---- Applying -------------------------------------------------------------------------------------

bool CollectInfoControls(CPDialog2* dialog, std::vector<int>& ids)
{
    ids.clear();
    if (!dialog)
        return false;
    for (int id : InfoControlIds())
        if (dialog->GetDlgItem(id) && !IsHideTag(ControlText(dialog, id)))
            ids.push_back(id);
    return !ids.empty();
}

void ApplyInfoTexts(bool adjust, CPDialog2* dialog, const CString& resourceText)
{
    std::vector<int> ids;
    if (!dialog || !CollectInfoControls(dialog, ids))
        return;
    std::vector<int> all = InfoControlIds();
    CAppSupport* app = GetAppSupport();
    int areaId = app ? app->GetInfoTextControlId() : -1;
    bool hasArea = areaId != -1 && dialog->GetDlgItem(areaId);
    // The adjust flag can be true just for the first id of the application's list. If that control
    // is missing or hidden, no other one takes over its role. The controls are handled one after
    // another, and ApplyInfoText reads the position anew because an earlier control may have
    // pushed this one down.
    for (int id : ids)
        ApplyInfoText(dialog, id, id == all.front() && (adjust || hasArea), resourceText);
    dialog->UpdateScrollRange();
    dialog->FitToWorkArea();
}

void ApplyInfoText(CPDialog2* dialog, int id, bool adjust, const CString& resourceText)
{
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!item)
        return;
    CString text = ControlText(dialog, id);
    // The prefix is cut off for the key lookup and for measuring, but put back in front of the
    // section text, so the control keeps its marker.
    CString prefix;
    if (text.Left(5) == "#INFO")
        prefix = "#INFO";
    else if (text.Left(7) == "#NCINFO")
        prefix = "#NCINFO";
    CString rest = text.Mid(prefix.GetLength());
    CRect rect = ItemRect(dialog, item);
    int oldHeight = rect.Height();
    bool adjHeight = false, adjInf = false, adjArea = false, noResize = false;
    if (rest.GetLength() >= 2 && rest[0] == '[' && rest[rest.GetLength() - 1] == ']' && !resourceText.IsEmpty())
    {
        // The brackets are part of the search, so "[A]" does not match "[AB]". A section runs from
        // the line after its key to the next '[', so its body cannot contain that character. With
        // "[A]\r\nHello\r\n[B]", the key is at 0, the body starts at 5 and the next section at 12,
        // which leaves "Hello" after trimming.
        int at = resourceText.Find(rest.GetString());
        if (at >= 0)
        {
            int lineEnd = resourceText.Find('\n', at);
            int start = lineEnd < 0 ? resourceText.GetLength() : lineEnd + 1;
            int next = resourceText.Find('[', start);
            CString body = next < 0 ? resourceText.Mid(start) : resourceText.Mid(start, next - start);
            while (!body.IsEmpty() && (body[body.GetLength() - 1] == '\n' || body[body.GetLength() - 1] == '\r'))
                body = body.Left(body.GetLength() - 1);
            body = SubstitutePlaceholders(dialog, body);
            if (IsHideTag(body))
            {
                // The tag is stored without the prefix; CollectInfoControls then leaves this
                // control out, and ShowInfoControls does not list it for showing.
                dialog->SetItemText(id, body);
                dialog->ShowControl(id, false);
                if (adjust || body == "<hide+adjheight>")
                {
                    // Closes the gap by bringing the nearest control below up to the hidden one's
                    // top. For a control from 100 to 140 with the next top at 150, everything
                    // below moves by 100 - 150 = -50. INT_MAX means nothing lies below.
                    int nextTop = NextControlTop(dialog, rect.bottom);
                    if (nextTop != INT_MAX)
                        MoveControlsBelow(dialog, rect.bottom, rect.top - nextTop, false);
                }
                return;
            }
            // Each call looks just at the last line, so the order of the calls fixes the order of
            // combined tags: <adjheight> must come last, before it <adjinf>, then <adjarea>, then
            // <noresize>. A tag out of this order stays in the visible text.
            adjHeight = TakeTrailingTag(body, "<adjheight>");
            adjInf = TakeTrailingTag(body, "<adjinf>");
            adjArea = TakeTrailingTag(body, "<adjarea>");
            noResize = TakeTrailingTag(body, "<noresize>");
            if (noResize)
                adjHeight = adjInf = adjArea = false;
            text = prefix + body;
            dialog->SetItemText(id, text);
        }
    }
    if (noResize)
        return;
    // Fitting: the text measured inside the info box's inset.
    CClientDC dc(dialog);
    CFont* old = nullptr;
    if (CFont* font = item->GetFont())
        old = dc.SelectObject(font);
    CRect measure(0, 0, rect.Width() - 6, rect.Height() - 6);
    CTextActionArray actions;
    CPDrawText engine;
    CString shown = text.Left(5) == "#INFO" ? text.Mid(5) : (text.Left(7) == "#NCINFO" ? text.Mid(7) : text);
    int measured = engine.DrawFormatted(item, &dc, shown, 0, &measure, DT_WORDBREAK | DT_NOCLIP | DT_CALCRECT, &actions);
    if (old)
        dc.SelectObject(old);
    // The room below the text is half a line of the screen's default font as the start-up read
    // it, the same in every dialog whatever its own font.
    int height = measured + SystemFontHeight / 2;
    // The control also shrinks when the text needs less room, but then its neighbours stay where
    // they are. With an old height of 40, a measured 60 and a SystemFontHeight of 16, the new
    // height is 68 and the rest moves by 28.
    item->MoveWindow(rect.left, rect.top, rect.Width(), height);
    int grow = height - oldHeight;
    if (grow <= 0)
        return;
    if (adjArea)
        GrowEnclosingAreas(dialog, grow, rect);
    // The old bottom edge decides what counts as below, so the control itself, already enlarged,
    // is not moved. <adjarea> implies moving everything below, and <adjinf> matters just when none
    // of the other three conditions holds.
    if (adjHeight || adjArea || adjust)
        MoveControlsBelow(dialog, rect.bottom, grow, false);
    else if (adjInf)
        MoveControlsBelow(dialog, rect.bottom, grow, true);
}

void ShowInfoControls(CPDialog2* dialog, bool show, bool relayout)
{
    if (!dialog)
        return;
    CAppSupport* app = GetAppSupport();
    int areaId = app ? app->GetInfoTextControlId() : -1;
    if (areaId != -1)
        if (CWnd* area = dialog->GetDlgItem(areaId))
            CPArea::SetExpanded(area, show ? 1 : 0);
    std::vector<int> ids;
    CollectInfoControls(dialog, ids);
    // ShowAreaControls gets a bare pointer without a count, so the list needs its -1 end mark,
    // even when no info control was found.
    ids.push_back(-1);
    dialog->ShowAreaControls(ids.data(), show);
    if (relayout)
        for (int i = 0; i < 2; ++i)
        {
            dialog->UpdateScrollRange();
            dialog->FitToWorkArea();
        }
}

// Looks at direct children, hidden ones included, and answers INT_MAX when none starts at or below
// y.
int NextControlTop(CPDialog2* dialog, int y)
{
    int best = INT_MAX;
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        CRect r = ItemRect(dialog, c);
        if (r.top >= y && r.top < best)
            best = r.top;
    }
    return best;
}

void MoveControlsBelow(CPDialog2* dialog, int y, int dy, bool infoOnly)
{
    if (!dialog || dy == 0)
        return;
    // The previous state is put back afterwards, so a call made during a running area layout does
    // not end that state too early.
    bool wasBusy = IsAreaLayoutInProgress();
    SetAreaLayoutInProgress(true);
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        CRect r = ItemRect(dialog, c);
        if (r.top >= y && (!infoOnly || IsInfoControl(c->GetDlgCtrlID())))
            c->MoveWindow(r.left, r.top + dy, r.Width(), r.Height());
    }
    SetAreaLayoutInProgress(wasBusy);
    CRect w;
    dialog->GetWindowRect(&w);
    // The dialog's height changes by dy even if no control was moved, and a negative dy shrinks
    // it. With bit 2 of placement set, the top left corner stays in place.
    if (dialog->placement & 2)
        dialog->MoveWindow(w.left, w.top, w.Width(), w.Height() + dy);
    else
        dialog->ResizeAndCenter(-1, w.Height() + dy);
}

void GrowEnclosingAreas(CPDialog2* dialog, int dy, const RECT& rect)
{
    for (CWnd* c = dialog->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT))
    {
        auto* area = dynamic_cast<CPArea*>(c);
        if (!area || IsInfoControl(c->GetDlgCtrlID()))
            continue;
        CRect r = ItemRect(dialog, c);
        // Horizontally just the left edge of rect has to lie within the area, while vertically the
        // area must cover rect completely. Nested areas that both pass the test grow by the same
        // amount.
        if (r.left <= rect.left && r.right >= rect.left && r.top <= rect.top && r.bottom >= rect.bottom)
            c->MoveWindow(r.left, r.top, r.Width(), r.Height() + dy);
    }
}

CString SubstitutePlaceholders(CPDialog2* dialog, const CString& text)
{
    CString out = text;
    int pos = 0;
    while (dialog)
    {
        int first = out.Find('#', pos);
        if (first < 0)
            break;
        // Starting two characters on makes a name at least one character long.
        int second = out.Find('#', first + 2);
        if (second < 0)
            break;
        CString name = out.Mid(first + 1, second - first - 1);
        if (name.Find(' ') >= 0)
        {
            // A name has no spaces, so this '#' is plain text, but the second one may still open a
            // placeholder. In "Item # 5 #NAME# x" the pair at 5 and 9 is rejected, and the search
            // from 6 then finds NAME between 9 and 14.
            pos = first + 1;
            continue;
        }
        CString value = dialog->SubstituteName(name);
        // An unchanged name counts as unknown, and the text keeps it together with both '#' signs.
        if (value == name)
        {
            pos = second + 1;
            continue;
        }
        out = out.Left(first) + value + out.Mid(second + 1);
        // Continues behind the inserted value, so a '#' inside a value is not expanded again and
        // the loop cannot run forever.
        pos = first + value.GetLength();
    }
    return out;
}
