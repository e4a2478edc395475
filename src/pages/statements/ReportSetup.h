#pragma once

// Dialog 163 ("Rapportinställningar"): the typeface and the base point size every printout is
// set in. The face box lists the font families installed on the system and shows the face in
// use: the preset one, or, for a face that is not installed, the one it is drawn in; the sunken text shows
// "Rapport" in the chosen face and size as the screen draws it. The caller presets both and
// reads them back after OK; nothing is stored here.

#include "app/BaseDialog.h"
#include "platform/gdi/GdiObject.h"
#include "ui/dialogs/PCombo.h"
#include "ui/dialogs/PEdit.h"

#include <memory>

inline constexpr UINT kReportSetupTemplate = 163;

enum : int {
    IDC_REPORTSETUP_FACE = 2833,
    IDC_REPORTSETUP_SIZE = 2834,
    IDC_REPORTSETUP_PREVIEW = 2835,
    IDC_REPORTSETUP_OK = 1000,
};

// The longest face the settings hold.
inline constexpr int kMaxTableFontLength = 31;
// The smallest size the preview draws, and its greatest height in pixels. The font engine
// refuses a font of 65536 pixels or more, and once it has refused one the toolkit draws no text
// of that face any more; the largest height leaves room for a screen of four times the usual
// pixels per inch. A larger entry previews at the largest height.
inline constexpr int kMinPreviewPoints = 4;
inline constexpr int kMaxPreviewPixels = 16384;

class CReportSetup : public CBaseDialog
{
public:
    explicit CReportSetup(CWnd* parent = nullptr);
    ~CReportSetup() override;

    BOOL OnInitDialog() override;
    void OnOk();
    LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam);

    // Draws the preview in the face and size the controls hold now.
    void UpdatePreview();
    // The face after OK: the chosen entry, else the preset face (which may not be installed).
    CString GetChosenFace();
    // The family the screen draws the face in (the face itself when it is installed).
    CString FaceInUse(const CString& face);
    // The height in pixels the preview uses for a size text at the screen's pixels per inch: its
    // leading integer (0 when it begins with none) in points, at least 4, at most the largest
    // height.
    static int PreviewPixels(const CString& sizeText, int dpi);

    CPCombo m_FaceBox;
    CPEdit m_SizeEdit;
    // What OK took from the controls.
    CString m_ChosenFace;
    int m_ChosenSize = 0;

private:
    CString m_PresetFace;
    // The entry shown for a preset face that is not installed (the face it is drawn in); -1
    // when the preset is an entry itself or nothing stands for it.
    int m_PresetShownAt = -1;
    std::unique_ptr<CFont> m_PreviewFont;

    DECLARE_MESSAGE_MAP()
};

// The caller's side: presets the dialog with the face and the size ("%d"), runs it and, on OK,
// takes the chosen face cut to 31 characters (empty when none) and the size text's integer
// value. False and both unchanged on cancel.
bool RunReportSetup(CString& face, int& size, CWnd* parent = nullptr);
