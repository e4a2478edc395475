/*
 * Drives the audit product's data component through late-bound dispatch calls. The wrapper methods
 * invoke by dispatch id and pass their outcome through Answer, which separates a failed call from
 * a component that answered false. OpenVykDataFolder runs the needed order: the program code
 * first, then the folder.
 */
#include "exchangeserver/VykDataDispatch.h"

#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

namespace {

// A failed call: the text of its error, at most 255 characters.
void ShowCallFailure(HRESULT hr)
{
    CString text = ComErrorText(hr);
    if (text.GetLength() > 255)
        text = text.Left(255);
    if (!text.IsEmpty())
        ShowPMessageBox(text, "OK", MB_ICONWARNING, 1, 1);
}

// The HRESULT reaches the caller before any message is shown. A false return is therefore
// ambiguous unless hr is read: FAILED(*hr) means the call broke, otherwise the component itself
// said no.
bool Answer(HRESULT result, bool value, HRESULT* hr)
{
    if (hr)
        *hr = result;
    if (FAILED(result)) {
        ShowCallFailure(result);
        return false;
    }
    return value;
}

} // namespace

bool CVykDataDispatch::SetProgramCode(const CString& code, HRESULT* hr)
{
    bool result = false;
    HRESULT r = InvokeHelper(DISPID_VykData_ProgramCode, DISPATCH_METHOD, VT_BOOL, &result, VTS_BSTR,
                             static_cast<const char*>(code));
    return Answer(r, result, hr);
}

bool CVykDataDispatch::OpenFolder(const CString& folder, bool flag, HRESULT* hr)
{
    bool result = false;
    HRESULT r = InvokeHelper(DISPID_VykData_OpenFolder, DISPATCH_METHOD, VT_BOOL, &result, VTS_BSTR VTS_BOOL,
                             static_cast<const char*>(folder), flag ? 1 : 0);
    return Answer(r, result, hr);
}

bool CVykDataDispatch::Import(HRESULT* hr)
{
    bool result = false;
    HRESULT r = InvokeHelper(DISPID_VykData_Import, DISPATCH_METHOD, VT_BOOL, &result, "");
    return Answer(r, result, hr);
}

CString GetVykDataProgramCode()
{
    CAppSupport* app = GetAppSupport();
    // Without an application object there are no settings to read, so the code is empty.
    if (!app)
        return CString();
    return app->GetProfileString(app->profileSection.IsEmpty() ? static_cast<const char*>(LoadResString(app->GetProfileSectionId()))
                                                                : static_cast<const char*>(app->profileSection),
                                 "VykDataProgramCode", "");
}

bool OpenVykDataFolder(CVykDataDispatch* component, const CString& folder)
{
    if (!component || !component->GetDispatch() || folder.IsEmpty())
        return false;
    HRESULT hr = S_OK;
    const bool first = component->SetProgramCode(GetVykDataProgramCode(), &hr);
    // A refused program code ends here too, so the folder is opened only after the component
    // accepted the code.
    if (FAILED(hr) || !first)
        return first;
    const bool second = component->OpenFolder(folder, true, &hr);
    if (FAILED(hr))
        return first;
    return second;
}
