/*
 * Lets the user choose a font face and size and shows a sample in that font. RunReportSetup places
 * the current values in the controls before their windows exist, and OnInitDialog carries them
 * over into the windows. Each change in the two controls arrives as CPM_CHANGED and rebuilds the
 * sample font. OnOk copies the choice into members, from which RunReportSetup hands it back to the
 * caller.
 */
#include "pages/statements/ReportSetup.h"

#include "platform/gui/PaintDC.h"
#include "print/FontNameCollection.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/PMScroll.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr WORD kFreeTextEditable = 1025;
constexpr int kFallbackDpi = 96;
// The default output precision, clipping precision and quality.
constexpr BYTE kDefaultOutPrecision = 0;
constexpr BYTE kDefaultClipPrecision = 0;
constexpr BYTE kDefaultQuality = 0;
}  // namespace

BEGIN_MESSAGE_MAP(CReportSetup, CBaseDialog)
    ON_COMMAND(IDC_REPORTSETUP_OK, OnOk)
    ON_MESSAGE(CPM_CHANGED, OnControlChanged)
END_MESSAGE_MAP()

CReportSetup::CReportSetup(CWnd* parent) : CBaseDialog(kReportSetupTemplate, parent) {}

CReportSetup::~CReportSetup() = default;

BOOL CReportSetup::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    m_PresetFace = m_FaceBox.storedText;
    // The preset size is taken before Attach and put back after it, so it does not depend on what
    // attaching leaves in the edit.
    const CString presetSize = m_SizeEdit.text;
    m_FaceBox.Attach(this, IDC_REPORTSETUP_FACE, kFreeTextEditable);
    m_SizeEdit.Attach(this, IDC_REPORTSETUP_SIZE, kFreeTextEditable);
    m_SizeEdit.SetText(presetSize);
    new CPMScroll(&m_SizeEdit, true);

    // The screen's families under the names settings use (Times New Roman and the other faces
    // drawn by a metric twin among them), or the lister the tests set.
    m_FaceBox.ResetContent(false);
    for (const CString& name : ListFontFaceChoices())
        m_FaceBox.CComboBox::AddString(name);  // the box's own sorted place
    m_FaceBox.SelectText(m_PresetFace);
    // -1 means that no substitute is shown; otherwise this is the list index of the face shown in
    // place of the preset one.
    m_PresetShownAt = -1;
    if (m_FaceBox.GetCurSel() < 0 && !m_PresetFace.IsEmpty())
    {
        // A face that is not installed is drawn in another one: the box shows that one, the
        // face the printouts are in, and OK without a choice keeps the preset face.
        const int index = m_FaceBox.FindStringExact(-1, FaceInUse(m_PresetFace));
        if (index >= 0)
        {
            m_FaceBox.SetCurSel(index);
            m_PresetShownAt = index;
        }
    }
    UpdatePreview();
    return TRUE;
}

int CReportSetup::PreviewPixels(const CString& sizeText, int dpi)
{
    const char* text = sizeText.GetString();
    char* end = nullptr;
    errno = 0;
    long points = std::strtol(text, &end, 10);
    if (end == text)
        points = 0;
    // A number too large for long is caught here; the conversion to pixels would otherwise go on
    // with the clamped value.
    if (errno == ERANGE)
        return kMaxPreviewPixels;
    // 10 points at 96 dpi is 10 × 96 / 72 = 13.33, rounded to 13 when it lies within the limits.
    // The upper limit is applied while the value is still a double, before it is narrowed to int.
    // Text without a number counts as 0 and is raised to the minimum.
    const double pixels = static_cast<double>(std::max<long>(points, kMinPreviewPoints)) * dpi / 72.0;
    return static_cast<int>(std::lround(std::min(pixels, static_cast<double>(kMaxPreviewPixels))));
}

void CReportSetup::UpdatePreview()
{
    CWnd* preview = GetDlgItem(IDC_REPORTSETUP_PREVIEW);
    if (!preview)
        return;
    int dpi = kFallbackDpi;
    {
        CClientDC dc(this);
        if (dc.GetDeviceCaps(LOGPIXELSY) > 0)
            dpi = dc.GetDeviceCaps(LOGPIXELSY);
    }
    // A negative height asks CreateFont for the character height without internal leading, which
    // is how point sizes are measured.
    const int height = -PreviewPixels(m_SizeEdit.GetText(), dpi);
    auto font = std::make_unique<CFont>();
    const CString face = GetChosenFace();
    if (!font->CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, kDefaultOutPrecision,
                          kDefaultClipPrecision, kDefaultQuality, DEFAULT_PITCH, face))
        return;
    // The control does not own its font, so it is given the new one before the assignment below
    // destroys the old one. If CreateFont failed, the former font stays in use.
    preview->SetFont(font.get(), TRUE);
    m_PreviewFont = std::move(font);
}

CString CReportSetup::FaceInUse(const CString& face)
{
    CClientDC dc(this);
    CFont font;
    if (!font.CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, kDefaultOutPrecision, kDefaultClipPrecision,
                         kDefaultQuality, DEFAULT_PITCH, face))
        return face;
    CFont* before = dc.SelectObject(&font);
    CString used;
    // Windows selects a substitute when the requested face is missing, and the device context
    // reports the name of the face it really uses.
    dc.GetTextFace(used);
    // The font has to be deselected before it is destroyed at the end of the function.
    dc.SelectObject(before);
    return used.IsEmpty() ? face : used;
}

CString CReportSetup::GetChosenFace()
{
    if (!m_FaceBox.m_hWnd)
        return m_FaceBox.storedText;
    const int sel = m_FaceBox.GetCurSel();
    // If a missing face is shown as the item at index 3, leaving or picking index 3 still gives
    // the missing face's name. Any other item gives its own text.
    if (sel < 0 || sel == m_PresetShownAt)
        return m_PresetFace;
    CString face;
    m_FaceBox.GetLBText(sel, face);
    return face;
}

LRESULT CReportSetup::OnControlChanged(WPARAM wParam, LPARAM)
{
    const int id = static_cast<int>(LOWORD(wParam));
    if (id == IDC_REPORTSETUP_FACE || id == IDC_REPORTSETUP_SIZE)
        UpdatePreview();
    return 0;
}

void CReportSetup::OnOk()
{
    // Read while the controls still have their windows; the caller uses these members after
    // DoModal has returned.
    m_ChosenFace = GetChosenFace();
    m_ChosenSize = m_SizeEdit.GetInteger();
    EndDialog(IDOK);
}

bool RunReportSetup(CString& face, int& size, CWnd* parent)
{
    CReportSetup dlg(parent);
    dlg.m_FaceBox.SelectText(face);
    char text[16];
    std::snprintf(text, sizeof text, "%d", size);
    dlg.m_SizeEdit.SetTextAndSelect(text);
    // On any result but IDOK the caller's face and size stay as they were. After OK the face is
    // cut to the length limit.
    if (dlg.DoModal() != IDOK)
        return false;
    face = dlg.m_ChosenFace.Left(kMaxTableFontLength);
    size = dlg.m_ChosenSize;
    return true;
}
