#pragma once

// CDString: a text bound to a control and to a record field. Setting it in code shows in the
// control; a text typed in the control is taken without writing back.

#include "values/CtrlConnector.h"
#include "values/DBFieldConnector.h"
#include "values/TypeInfo.h"

class CDString : public CString, public CPCtrlConnector, public CPDBFieldConnector, public CPTypeInfo
{
public:
    CDString() = default;
    CDString(const CDString& other) : CString(other), CPCtrlConnector(), CPDBFieldConnector(), CPTypeInfo() {}
    ~CDString() override = default;

    // Set the text (null gives the empty text); a bound control shows it.
    CDString& operator=(const CString& text);
    CDString& operator=(const char* text);
    CDString& operator=(const CDString& other);

    const CString& Str() const { return *this; }

    // Adds a text to the value as a comma-separated list: nothing for an empty text, the text
    // itself when the value is empty, else ", " and the text; a bound control shows the result.
    void AppendWithComma(const CString& text);

    int GetTypeCode() const override { return TYPE_TEXT; }
    bool QueryFlag() const override { return false; }

    CString GetText(int mode) const override;
    // -1 for the empty text, else the first character's code as a signed 8-bit number.
    int GetInt(int defaultValue) const override;
    void SetFromText(const CString& text) override;
    // The text of the one character whose code is the low byte (the empty text for 0).
    void SetFromInt(int value) override;
    bool IsValid() const override { return true; }
    int GetMaxLength() const override { return CPDBFieldConnector::GetMaxLength(); }
    CDString* AsString() override { return this; }
    virtual CPDBFieldConnector* GetFieldConnector() { return this; }

    bool ReadField(const char* name) override;
    bool WriteField(const char* name) override { return WriteTextValue(name, *this, true); }
    CPCtrlConnector* GetCtrlConnector() override { return this; }
};

// Concatenations give a CString of the two operands in order.
CString operator+(const CDString& a, const CDString& b);
CString operator+(const CDString& a, const CString& b);
CString operator+(const CString& a, const CDString& b);
CString operator+(const CDString& a, char b);
CString operator+(char a, const CDString& b);
CString operator+(const CDString& a, const char* b);
CString operator+(const char* a, const CDString& b);

// Byte-wise, case-sensitive comparisons. A null text equals no text.
bool operator==(const CDString& a, const CDString& b);
bool operator==(const CDString& a, const CString& b);
bool operator==(const CString& a, const CDString& b);
bool operator==(const CDString& a, const char* b);
bool operator==(const char* a, const CDString& b);
inline bool operator!=(const CDString& a, const CDString& b) { return !(a == b); }
inline bool operator!=(const CDString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const CDString& b) { return !(a == b); }
inline bool operator!=(const CDString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CDString& b) { return !(a == b); }
