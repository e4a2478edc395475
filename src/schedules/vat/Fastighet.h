#pragma once

// The property types of the property schedules and their tax rules: one object computes the
// own basis and the fee or tax of one property row. Rates, caps and the income base amount
// come from the constants table for the closing year; the arithmetic is fixed-point.

#include "platform/text/String.h"
#include "values/Int.h"
#include "values/Num.h"

#include <memory>

// Property variants 0 to 12; 255 when none is named.
constexpr int kNoPropertyVariant = 255;
constexpr int kPropertyVariantCount = 13;

// Kinds of GetKind.
enum : int {
    PROPERTY_FEE = 2,
    PROPERTY_TAX = 3,
};

class CFastighet
{
public:
    virtual ~CFastighet() = default;

    virtual CNum5 GetFullRate() = 0;
    virtual CNum5 GetHalfRate() = 0;
    virtual CNum5 GetRate(int year, bool forceFull) = 0;
    // 0 no tax or fee, 1 half rate, 2 full rate.
    virtual int GetRateClass(int year) = 0;
    virtual void AdjustBasisToCap(int year) = 0;
    virtual CString GetBasisLabel() = 0;
    virtual CString GetConstructionTypeName() = 0;
    virtual CString GetTypeName() = 0;
    virtual int GetPropertyCode() = 0;
    virtual bool HasApartments() = 0;
    virtual bool HasBuildingYear() = 0;
    virtual bool HasAssessedValue() = 0;
    virtual int GetKind() = 0;

    // The value record from the inputs for the closing year.
    void CalculateRow(int year);
    void ClearValues();

    CString m_designation;
    CNum0E m_apartments;
    CIntE m_buildingYear;
    CNum4E m_share = CNum4E(100.0);
    CNum0E m_assessedValue;
    CNum0E m_ownBasis;
    CNum0E m_tax;

protected:
    // The year of the rates: the closing year the row is computed for.
    int m_year = 0;
};

// What a property class answers, one line per class.
struct PropertyTraits
{
    const char* typeName;
    int kind;
    // The constant of a class that always pays one rate whatever its rate class; 0 for none.
    int alwaysRate;
    int fullRate;
    int halfRate;
    int code;
    bool buildingYear;
    bool apartments;
    bool assessedValue;
    const char* basisLabel;
    const char* constructionTypeName;
};

class CFastighetBas : public CFastighet
{
public:
    explicit CFastighetBas(const PropertyTraits& traits) : m_traits(traits) {}

    CNum5 GetFullRate() override;
    CNum5 GetHalfRate() override;
    CNum5 GetRate(int year, bool forceFull) override;
    int GetRateClass(int year) override;
    void AdjustBasisToCap(int year) override;
    CString GetBasisLabel() override;
    CString GetConstructionTypeName() override { return m_traits.constructionTypeName; }
    CString GetTypeName() override { return m_traits.typeName; }
    int GetPropertyCode() override { return m_traits.code; }
    bool HasApartments() override { return m_traits.apartments; }
    bool HasBuildingYear() override { return m_traits.buildingYear; }
    bool HasAssessedValue() override { return m_traits.assessedValue; }
    int GetKind() override { return m_traits.kind; }

private:
    // The cap of the fee for the cap constant: indexed, per apartment, times the share.
    CNum6 FeeCap(int capConstant, int year);

    const PropertyTraits& m_traits;
};

// The traits of a variant (any other variant: those of variant 0).
const PropertyTraits& GetPropertyTraits(int variant);

class CFastighetSmaHus : public CFastighetBas { public: CFastighetSmaHus(); };
class CFastighetTomtSmaHus : public CFastighetBas { public: CFastighetTomtSmaHus(); };
class CFastighetSmaHusLantbruk : public CFastighetBas { public: CFastighetSmaHusLantbruk(); };
class CFastighetSmaHusUnderUppforande : public CFastighetBas { public: CFastighetSmaHusUnderUppforande(); };
class CFastighetHyreshusUnderUppforande : public CFastighetBas { public: CFastighetHyreshusUnderUppforande(); };
class CFastighetTomtSmaHusLantbruk : public CFastighetBas { public: CFastighetTomtSmaHusLantbruk(); };
class CFastighetTomtHyreshus : public CFastighetBas { public: CFastighetTomtHyreshus(); };
class CFastighetHyreshusLokal : public CFastighetBas { public: CFastighetHyreshusLokal(); };
class CFastighetElproduktion : public CFastighetBas { public: CFastighetElproduktion(); };
class CFastighetIndustri : public CFastighetBas { public: CFastighetIndustri(); };
class CFastighetVattenkraft : public CFastighetBas { public: CFastighetVattenkraft(); };
class CFastighetVindkraft : public CFastighetBas { public: CFastighetVindkraft(); };
class CFastighetHyreshus : public CFastighetBas { public: CFastighetHyreshus(); };

// The property object of a variant; any other variant gives a small house.
std::unique_ptr<CFastighet> CreateFastighet(int variant);

// A constant of the constants table for the year as a rate (a fraction, 5 decimals).
CNum5 PropertyRate(int constantId, int year);
