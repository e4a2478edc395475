#pragma once

// Swedish organisation numbers (ten digits, the month field 20 or more) and personal or
// co-ordination numbers (stored as twelve digits with the century), with the mod-10 check
// digit. CPOrgNoEx also keeps a short text that is not a number, as free text.

#include "values/Date.h"
#include "values/TypeInfo.h"

#include <cstdint>

enum : int {
    ORGNO_STATE_VALID = 0,
    ORGNO_STATE_REJECTED = 1,
    ORGNO_STATE_EMPTY = 2,
    ORGNO_STATE_FREE_TEXT = 3, // CPOrgNoEx only
};

class CPOrgNo : public CPFormatBaseClass, public CPTypeInfo
{
public:
    CPOrgNo() = default;
    CPOrgNo(const CPOrgNo& other) = default;
    // Copies digits and state; runs the hook.
    CPOrgNo& operator=(const CPOrgNo& other);
    ~CPOrgNo() override = default;

    // %O: the number as FormatText(0); "###" when rejected or for any other spec.
    CString FormatForSpec(const char* spec, int specLength, char letter, char prefix) const override;
    // State valid or empty (CPOrgNoEx: also free text).
    virtual bool IsValid() const;
    virtual bool IsEmpty() const;
    virtual bool HasNumber() const;
    // Modes: 0 559911-2231 / 121212-1212, 1 559911-2231 / 20121212-1212, 2 digits only,
    // 3 and 4 as 1 and 2 with "16" before an organisation number. "+" replaces "-" in a
    // personal number from the age of 100. Other modes behave as 1.
    virtual CString FormatText(int mode) const;
    // Accepts 10 or 12 digits, or 6 or 8 digits, "-" or "+" and 4 digits; checks the date of
    // birth of a personal number and the check digit. The empty text is accepted (empty)
    // only with allowEmpty.
    virtual bool ParseText(const char* text, bool allowEmpty);
    virtual bool IsOrganisationNumber() const;
    virtual bool IsPersonalNumber() const;
    virtual bool IsCoordinationNumber() const;
    virtual bool IsFirstDigitOne() const;
    virtual void OnValueChanged() {}

    int GetTypeCode() const override { return TYPE_ORGNO; }

    // The date of birth of a personal number, else no value.
    CPDate GetBirthDate() const;
    // Whole years on the date; -1 when this is not a personal number or the date has no value.
    int GetAgeAt(const CPDate& date) const;
    int GetAge() const;
    bool IsMale() const;
    void SetError();

    const CString& GetDigits() const { return m_digits; }
    int GetState() const { return m_state; }

protected:
    void SetDigitsAndState(const CString& digits, int state);
    int AgeAt(int year, int month, int day) const;

    CString m_digits;
    int32_t m_state = ORGNO_STATE_EMPTY;
};

class CPOrgNoEx : public CPOrgNo
{
public:
    CPOrgNoEx() = default;
    CPOrgNoEx(const CPOrgNoEx& other) = default;
    CPOrgNoEx& operator=(const CPOrgNoEx& other) = default;
    ~CPOrgNoEx() override = default;

    bool IsValid() const override;
    CString FormatText(int mode) const override;
    // A text that is no number is kept as free text when it has at most 12 characters.
    bool ParseText(const char* text, bool allowEmpty) override;
};

// False only when both numbers are acceptable and their stored texts are equal.
bool OrgNoTextDiffers(const CPOrgNo& a, const CPOrgNo& b);
bool operator==(const CPOrgNo& a, const CPOrgNo& b);
inline bool operator!=(const CPOrgNo& a, const CPOrgNo& b) { return !(a == b); }

// What an organisation number written by another program is worth: none at all, a number
// that parses, all zeros (a placeholder such programs write for "no number"), or a text that
// is no number (its check digit, its length or its date fails). Blanks around it do not count.
enum class OrgNoTextKind { Missing, Valid, AllZeros, Invalid };
OrgNoTextKind ClassifyOrgNoText(const char* text);

// The mod-10 (Luhn) check digit, and a digit string that knows whether its last digit checks.
class CPMod10String
{
public:
    // Non-digits are skipped; passes with at least minimumDigits digits and a sum divisible
    // by 10.
    static bool IsValidCheckDigit(const char* text, int minimumDigits);
    // The digit to append to a text without one.
    static char ComputeCheckDigit(const char* text);
    static CString KeepDigits(const char* text);
    static bool IsAllDigits(const char* text);

    CPMod10String() = default;
    explicit CPMod10String(const char* text) { SetText(text); }
    void SetText(const char* text);
    // The text, or the empty text while it does not check.
    CString GetText() const { return m_valid ? m_text : CString(); }
    bool IsValid() const { return m_valid; }

    friend bool operator==(const CPMod10String& a, const CPMod10String& b)
    {
        return a.m_valid && b.m_valid && a.m_text == b.m_text;
    }

private:
    CString m_text;
    bool m_valid = false;
};
