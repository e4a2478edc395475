#pragma once

// The binding between one typed value and one control. The value side is CPCtrlConnector,
// which every bound value type (CDInt, CDNum2 ...) carries; the control side is CPBoundCtrl,
// the part of the dialog framework's control mixin that the connector reaches: its pointer
// back to the connector and its show and store operations. The two point at each other; either
// may be destroyed first, and neither deletes the other.

#include "platform/text/String.h"

class CPCtrlConnector;
class CDString;
class CDInt;
class CDOrgNo;
class CNum0;
class CNum1;
class CNum2;
class CNum3;
class CNum4;
class CNum5;
class CNum6;

class CPBoundCtrl
{
public:
    CPBoundCtrl() = default;
    // A copy of a control is not bound to the original's value.
    CPBoundCtrl(const CPBoundCtrl&) {}
    CPBoundCtrl& operator=(const CPBoundCtrl&) { return *this; }
    // Clears its own pointer, then unbinds the connector (which survives).
    virtual ~CPBoundCtrl();

    // Shows the connector's current value.
    virtual void LoadFromConnector() {}
    // Hands the control's current content to the connector.
    virtual void StoreToConnector() {}

    CPCtrlConnector* GetConnector() const { return m_pConnector; }

protected:
    friend class CPCtrlConnector;
    CPCtrlConnector* m_pConnector = nullptr;
};

class CPCtrlConnector
{
public:
    CPCtrlConnector() = default;
    // A copied value is not bound to the original's control.
    CPCtrlConnector(const CPCtrlConnector&) {}
    CPCtrlConnector& operator=(const CPCtrlConnector&) { return *this; }
    virtual ~CPCtrlConnector();

    virtual int GetTypeCode() const = 0;
    // The text the control shows; the mode is passed on by the control and used by no type.
    virtual CString GetText(int mode) const = 0;
    // The value as an integer (check state, radio value); -1 when there is none.
    virtual int GetInt(int defaultValue) const = 0;
    virtual void SetFromText(const CString& text) = 0;
    virtual void SetFromInt(int value) = 0;
    virtual bool IsValid() const = 0;
    // String 737 "Ogiltigt värde." unless the type has its own text.
    virtual CString GetInvalidValueMessage() const;
    // The longest text the control may take; -1 for no limit.
    virtual int GetMaxLength() const = 0;
    virtual CDString* AsString() { return nullptr; }
    virtual CNum0* AsNum0() { return nullptr; }
    virtual CNum1* AsNum1() { return nullptr; }
    virtual CNum2* AsNum2() { return nullptr; }
    virtual CNum3* AsNum3() { return nullptr; }
    virtual CNum4* AsNum4() { return nullptr; }
    virtual CNum5* AsNum5() { return nullptr; }
    virtual CNum6* AsNum6() { return nullptr; }
    virtual CDInt* AsInt() { return nullptr; }
    virtual void* AsOther1() { return nullptr; }
    virtual void* AsOther2() { return nullptr; }
    virtual CDOrgNo* AsOrgNo() { return nullptr; }

    // Unbinds this connector, takes the control from any other connector, binds both ways and
    // lets the control show the value. A null control only unbinds.
    void Attach(CPBoundCtrl* control);
    // Unbinds both ways; the result is the last control unbound, or null.
    CPBoundCtrl* Detach();
    CPBoundCtrl* GetCtrl() const { return m_pCtrl; }
    // Lets the bound control show the value again (nothing when unbound).
    void RefreshCtrl() const;

private:
    CPBoundCtrl* m_pCtrl = nullptr;
};
