/*
 * Collects messages under a heading, up to a limit, and brings them out as text, file, message
 * box, dialog or printout. GetText puts heading, messages and footer together for all of these.
 * LoadFile goes the other way: it fills heading and messages from a file, which ShowFile then
 * shows in the same dialog.
 */
#include "ui/controls/LogMessage.h"

#include "platform/os/FileSystem.h"
#include "print/PrintHandler.h"
#include "system/MessageBox.h"
#include "system/AppSupport.h"
#include "system/Path.h"
#include "ui/controls/MLTextDlg.h"
#include "values/StrUtil.h"

#include <cstdio>
#include <string>

namespace
{
constexpr const char* kLineBreak = "\r\n";
constexpr unsigned kNothingRegisteredId = 813;
constexpr unsigned kCannotOpenFileId = 847;
constexpr unsigned kOkId = 810;
constexpr unsigned kCancelButtonId = 811;
constexpr unsigned kPrintButtonId = 812;
constexpr int kOutputPrinter = 1;
constexpr unsigned kAppTitleId = 0xE000;
}  // namespace

int CLogMessage::AddMessage(const CString& text)
{
    // The count goes on past the limit, so the "..." is added once, at the first message too many.
    // With limit 2 and separator ", ", adding a, b, c and d gives "a, b, ..."; -1 means no limit.
    const int oldCount = count;
    ++count;
    const bool lineSeparated = separator == kLineBreak;
    if (limit == -1 || count <= limit)
    {
        // A line break ends every message, while any other separator stands between two; GetText
        // therefore adds the closing break only in the second case.
        if (lineSeparated)
            messages += text + kLineBreak;
        else
        {
            if (oldCount > 0 && !noSeparatorBeforeNext)
                messages += separator;
            messages += text;
        }
    }
    else if (oldCount == limit)
    {
        if (!lineSeparated && !noSeparatorBeforeNext)
            messages += separator;
        messages += "...";
        if (lineSeparated)
            messages += kLineBreak;
    }
    // The flag holds back one separator only; a message dropped past the limit uses it up too.
    noSeparatorBeforeNext = false;
    return 1;
}

CString CLogMessage::GetText(bool stripCodes) const
{
    CString text = heading + kLineBreak + kLineBreak;
    if (messages.IsEmpty())
        text += LoadResString(kNothingRegisteredId) + kLineBreak;
    else
    {
        text += messages;
        if (separator != kLineBreak)
            text += kLineBreak;
    }
    text += kLineBreak;
    text += footer;
    if (!stripCodes)
        return text;
    CString out;
    const int n = text.GetLength();
    // An '@' and the character after it are dropped as a pair, and "@@" leaves one '@': "@bSum
    // a@@b" becomes "Sum a@b".
    for (int i = 0; i < n; ++i)
    {
        const char c = text[i];
        // An '@' directly before a line end stays, as one at the very end does: taking the CR
        // with it would leave a lone line feed.
        if (c == '@' && i + 1 < n && text[i + 1] != '\r' && text[i + 1] != '\n')
        {
            if (text[i + 1] == '@')
                out += '@';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

bool CLogMessage::SaveToFile(const CString& fileName, bool stripCodes) const
{
    const CString folder = GetFolderOfPath(fileName);
    if (!folder.IsEmpty() && GetFileAttributes(folder) == INVALID_FILE_ATTRIBUTES && !CreateFolderPath(folder))
        return false;
    const CString text = GetText(stripCodes);
    return WriteFileAtomically(fileName, std::string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

bool CLogMessage::LoadFile(const CString& fileName, const CString& marker)
{
    heading.Empty();
    messages.Empty();
    FILE* file = OpenFileStream(fileName, "rb");
    if (!file)
    {
        // The error text takes the place of the messages, so ShowFile, which ignores the result,
        // shows it to the user.
        messages.Format(LoadResString(kCannotOpenFileId), fileName.GetString());
        return false;
    }
    std::string data;
    char block[1000];
    while (data.size() < kLogFileReadLimit)
    {
        // The last request is cut to what is left, so data never exceeds kLogFileReadLimit. A
        // short read means end of file or an error; what was read until then is kept.
        const size_t want = std::min<size_t>(sizeof block, kLogFileReadLimit - data.size());
        const size_t got = std::fread(block, 1, want, file);
        data.append(block, got);
        if (got < want)
            break;
    }
    std::fclose(file);
    CString text(data.c_str(), static_cast<int>(data.size()));
    if (marker.IsEmpty())
    {
        messages = text;
        return true;
    }
    // Only a marker directly followed by CR LF counts. The first match splits the text and is
    // itself left out.
    const CString full = marker + kLineBreak;
    const int at = text.Find(full);
    if (at < 0)
        messages = text;
    else
    {
        heading = text.Left(at);
        messages = text.Mid(at + full.GetLength());
    }
    return true;
}

int CLogMessage::ShowMessageBox(bool offerCancel)
{
    // Buttons are numbered in the order they are appended: OK is 1, print 2 and cancel 3. With the
    // title "#" there is no print button, and cancel is 2.
    const bool canPrint = title != "#";
    CString buttons = LoadResString(kOkId);
    if (canPrint)
        buttons += LoadResString(kPrintButtonId);
    int escape = -1;
    if (offerCancel)
    {
        buttons += LoadResString(kCancelButtonId);
        escape = canPrint ? 3 : 2;
    }
    for (;;)
    {
        const int answer = PMessageBoxWarning(GetText(false), buttons, 1, escape, 0);
        if (canPrint && answer == 2)
        {
            PrintOrPreview(this, kOutputPrinter, 0, 1, nullptr);
            continue;
        }
        return answer == 1 ? 1 : 2;
    }
}

int CLogMessage::Print(int value)
{
    (void)value;
    MultiLineText(GetText(false), "Arial", 11, 0, 100, false);
    return 1;
}

int CLogMessage::ShowDialog()
{
    ShowDialogWithTemplate(IDD_ML_TEXT, -1);
    return 1;
}

int CLogMessage::ShowDialogWithTemplate(UINT templateId, int printSetting, const char* okText, int helpId)
{
    // m_pText points into this string, so it must stay alive and unchanged until DoModal returns.
    const CString text = GetText(false);
    CMLTextDlg dialog(false, templateId);
    CAppSupport* app = GetAppSupport();
    dialog.m_strCaption = LoadResString(app ? app->GetAppTitleId() : kAppTitleId);
    dialog.m_strPrintTitle = title;
    dialog.m_pText = text.GetString();
    dialog.m_nPrintSetting = printSetting;
    dialog.m_pOkText = okText;
    dialog.m_nHelpId = helpId;
    return static_cast<int>(dialog.DoModal());
}

int CLogMessage::ShowFile(const CString& fileName, const CString& marker, int templateId, int printSetting)
{
    LoadFile(fileName, marker);
    // Template 0 stands for none, as -1 does: there is no dialog 0 to show.
    if (templateId <= 0)
        return ShowDialogWithTemplate(IDD_ML_TEXT, -1);
    return ShowDialogWithTemplate(static_cast<UINT>(templateId), printSetting);
}
