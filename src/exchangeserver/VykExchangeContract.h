#pragma once

// What the exchange server and its callers share: the identities of the class, its interface
// and library, the dispatch ids of its methods, and the user interface the server asks for
// through the site the caller hands it. Only this header is included from above the server;
// everything that crosses is a COM-style interface, a BSTR, a VARIANT or a plain C value.

#include "platform/com/Dispatch.h"

// ---- identities ----

inline constexpr const char* kVykExchangeProgId = "VykExchange2.VykExchangeObj";
inline constexpr const char* kVykExchangeProgIdVersion = "VykExchange2.VykExchangeObj.1";
inline constexpr const char* kVykExchangeClassName = "VykExchangeObj Class";
inline constexpr const char* kVykExchangeClsidText = "{3111E1C9-8F2C-49EA-BEF0-2574BBB567F4}";
inline constexpr const char* kVykExchangeModuleName = "libvykexchange.so";

inline constexpr CLSID CLSID_VykExchangeObj = {
    0x3111E1C9, 0x8F2C, 0x49EA, {0xBE, 0xF0, 0x25, 0x74, 0xBB, 0xB5, 0x67, 0xF4}};
inline constexpr IID IID_IVykExchange2 = {
    0xA076DEEA, 0xCB97, 0x42D1, {0xB1, 0x2C, 0x98, 0x40, 0xB4, 0x7F, 0x63, 0x97}};
inline constexpr GUID LIBID_VYKEXCHANGELib = {
    0xD65FB003, 0x9611, 0x40C1, {0x90, 0x1D, 0x43, 0xB4, 0xB4, 0x55, 0xB2, 0x23}};

// The dispatch ids of IVykExchange2.
enum : DISPID
{
    DISPID_SendArdeno = 1,
    DISPID_ReceiveArdeno = 2,
    DISPID_SetHeaderText = 3,
    DISPID_SendKoncern = 4,
    DISPID_ReceiveKoncern = 5,
    DISPID_GetRevisionInfo = 6,
    DISPID_ReceiveRevision = 7,
    DISPID_SendRevisionUtanVyk = 8,
};

// ---- the injected user interface ----

// {6E3C2A41-0B7D-4F15-A8C2-3D9E51F0B7A4}
inline constexpr IID IID_IVykExchangeUi = {
    0x6E3C2A41, 0x0B7D, 0x4F15, {0xA8, 0xC2, 0x3D, 0x9E, 0x51, 0xF0, 0xB7, 0xA4}};

// Icons of ShowMessage (the message boxes' own values).
enum : unsigned
{
    VYKUI_ICON_NONE = 0,
    VYKUI_ICON_ERROR = 0x10,
    VYKUI_ICON_QUESTION = 0x20,
    VYKUI_ICON_WARNING = 0x30,
    VYKUI_ICON_INFORMATION = 0x40,
};

// Modes of ChooseFile.
enum : int
{
    VYKUI_SAVE_FILE = 0,
    VYKUI_OPEN_FILE = 1,
    VYKUI_CHOOSE_FOLDER = 2,
};

// The windows of a transfer, shown by the host: the server itself shows nothing. Texts are
// cp1252, zero-terminated; nothing is kept beyond the call.
class IVykExchangeUi : public IUnknown
{
public:
    // A message box: labels ";"-separated; answers the 1-based button, or escapeAnswer for
    // Escape (-1: Escape only beeps).
    virtual int ShowMessage(const char* text, const char* caption, const char* labels, int defaultButton,
                            int escapeAnswer, unsigned icon) = 0;
    // The progress window: cancelQuestion null hides Cancel; otherwise Cancel asks it first.
    virtual void BeginProgress(const char* caption, const char* cancelQuestion) = 0;
    virtual void SetProgressText(const char* text) = 0;
    // Lets the window handle its events; false once Cancel was pressed and confirmed.
    virtual bool PumpProgress() = 0;
    virtual void EndProgress() = 0;
    // A file or folder choice: S_OK with the path (a new BSTR the caller frees), S_FALSE when
    // the user cancelled.
    virtual HRESULT ChooseFile(int mode, const char* title, const char* filter, const char* proposedName,
                               const char* startFolder, BSTR* path) = 0;
    // Hands one file to the user's mail program as the only attachment of a new message:
    // 0 handed over, 2 no mail program could be started.
    virtual int SendMailAttachment(const char* path) = 0;

protected:
    ~IVykExchangeUi() = default;
};

// ---- the interface of the class ----

// Dual: the methods in this order follow IDispatch's entries, so a method's dispatch id is its
// position among them (1 to 8). Flags are VARIANT_BOOL: only -1 is true.
class IVykExchange2 : public IDispatch
{
public:
    virtual HRESULT SendArdeno(BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType, BSTR Ardeno,
                               VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut, VARIANT_BOOL bFtgVersion) = 0;
    virtual HRESULT ReceiveArdeno(BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType, BSTR* Ardeno,
                                  BSTR SavePathIn, BSTR* SavePathOut, BSTR OrgNrIn, BSTR KundNrIn,
                                  VARIANT_BOOL bFtgVersion) = 0;
    virtual HRESULT SetHeaderText(BSTR Header) = 0;
    virtual HRESULT SendKoncern(BSTR DataDir, BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR CompanyType, BSTR Ardeno,
                                VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut, VARIANT_BOOL bFtgVersion) = 0;
    virtual HRESULT ReceiveKoncern(BSTR DataDir, BSTR* KundNr, BSTR* Namn, BSTR* OrgNr, BSTR* CompanyType, BSTR* Ardeno,
                                   BSTR SavePathIn, BSTR* SavePathOut, BSTR OrgNrIn, BSTR KundNrIn,
                                   VARIANT_BOOL bFtgVersion) = 0;
    virtual HRESULT GetRevisionInfo(BSTR DataDir, BSTR* OrgNr, BSTR* KundNr, BSTR* Namn, BSTR* RakAr) = 0;
    virtual HRESULT ReceiveRevision(BSTR DataDir, BSTR DataDirSave) = 0;
    virtual HRESULT SendRevisionUtanVyk(BSTR KundNr, BSTR Namn, BSTR OrgNr, BSTR RakAr, BSTR Path,
                                        VARIANT_BOOL bSendEmail, BSTR SavePathIn, BSTR* SavePathOut,
                                        VARIANT_BOOL bFtgVersion, VARIANT_BOOL bEmbedded) = 0;

protected:
    ~IVykExchange2() = default;
};
