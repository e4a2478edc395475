#pragma once

// The property schedules (types 127, 129 and 130): the properties of one property type, one a
// row over as many pages as needed, each row's own basis and fee or tax computed by the
// property object of the schedule's variant, each page summed and carried into row 0 of the
// next. The real-estate tax basis schedule takes their bases and totals.

#include "schedules/framework/BlkData2Multi.h"
#include "schedules/vat/Fastighet.h"

#include <array>
#include <memory>

constexpr int kPropertyRows = 27;

class CBlkFastighetUBVariabler : public CBlkVariabler
{
public:
    explicit CBlkFastighetUBVariabler(CBlkData2Multi* owner) : CBlkVariabler(owner) {}

    void DeclareFields(int page) override;
    void RefreshPageFields(int page) override;
    void CarryFromPreviousPage(CBlkVariabler& previous) override;

    std::array<CBlkString, kPropertyRows> designation; // 1050 + r
    std::array<CBlkIntE, kPropertyRows> apartments;    // 1100 + r (130 only)
    std::array<CBlkIntE, kPropertyRows> buildingYear;  // 1150 + r (127 and 130)
    std::array<CBlkNum4E, kPropertyRows> share;        // 1250 + r
    std::array<CBlkNum0E, kPropertyRows> assessed;     // 1350 + r
    std::array<CBlkNum0E, kPropertyRows> ownBasis;     // 1450 + r
    std::array<CBlkNum0E, kPropertyRows> tax;          // 1550 + r
    CBlkNum0E sum;                                     // 1790
};

class CBlkFastighetUB : public CBlkData2Multi
{
public:
    explicit CBlkFastighetUB(int typeIndex);

    void InitNew() override;
    void ApplyCodeSuffix(int id, const CString& codeText) override;
    const BlkGridDescriptor* GetGridDescriptor() override;
    int GetHelpId(CWnd* view, CWnd* window) override;
    bool WriteData(CPCacheFile& file) override;
    bool ReadData(CPCacheFile& file) override;
    void Calculate(int group, int changedId) override;
    bool UsesAccountField() override { return false; }
    bool AddPage(bool ask) override;
    void GetTypeCode(CString& out) override;
    void ClearAll() override;
    int GetPropertyKind() override { return m_variant; }
    const int* GetOwnLayoutResourceIds() override;
    std::unique_ptr<CBlkVariabler> CreatePage() override;
    virtual void RecalculatePages(int group, int changedId);

    // The variant of a creation code under the registration (255 when it names none).
    static int VariantFromCode(int typeIndex, const char* code);
    // The registration that holds a variant; -1 above 12.
    static int RegistrationOfVariant(int variant);
    // The closing's property schedule of the variant, or null.
    static CBlkFastighetUB* FindPropertySchedule(int variant, const CBlkCollection* collection = nullptr);

    void SetVariant(int variant);
    int GetVariant() const { return m_variant; }
    CFastighet& Property() { return *m_property; }
    // Every page's own bases added into the basis field, then the total added to the result.
    void AddBasis(CNum& result, CNum& basis);
    // The same with the bases sorted by rate class into the full-rate and the half-rate field.
    void AddSplitBases(CNum& result, CNum& full, CNum& half);
    CString GetPropertyTypeName() const;
    // The last page's sum: the schedule's total tax.
    CNum0 GetTotalTax() const;
    CBlkFastighetUBVariabler* Page(int i) const { return static_cast<CBlkFastighetUBVariabler*>(GetPage(i)); }
    // Cells of one row of the registration's layout: the columns it shows.
    int CellsPerRow() const;

    void CalculatePage(int changedId, int page, CNum* fullSum, CNum* halfSum);

private:
    bool CheckChangedCell(int page, int column, int r);
    void MarkCarriedRows();

    int m_variant = kNoPropertyVariant;
    std::unique_ptr<CFastighet> m_property;
    std::vector<BlkGridDescriptor> m_grid;
};
