#pragma once

// One import from the fixed-asset register: the document read and checked, every asset sorted
// into the groups of the schedules it can feed, the assets of one group and account gathered
// under one creator, the tax-depreciation reports read; then the user's choice and the
// schedules made from it.

#include "schedules/framework/AssetImport.h"
#include "sie/assets/AssetRegisterReader.h"

#include <array>
#include <memory>
#include <vector>

// The schedule type indexes the register's assets feed.
enum : int {
    kAssetTypeAcquisitions = 30, // 017
    kAssetTypeDisposals = 31,    // 018
    kAssetTypeTaxCode = 35,      // 022.A ... 022.F
    kAssetTypePlan = 62,         // 022Plan
    kAssetTypeBuildingPlan = 90, // 022DPlan
};

class CBlk2Create017 : public CBlk2Create
{
public:
    using CBlk2Create::CBlk2Create;
    bool Matches(int typeIndex, const CImportValues& record) const override;
    CString GetTitle() const override;
    int GetTypeIndex() const override { return kAssetTypeAcquisitions; }
    int GetAccount() const override;
    CString GetCode() const override { return "017"; }
};

class CBlk2Create018 : public CBlk2Create017
{
public:
    using CBlk2Create017::CBlk2Create017;
    CString GetTitle() const override;
    int GetTypeIndex() const override { return kAssetTypeDisposals; }
    CString GetCode() const override { return "018"; }
};

class CBlk2Create022 : public CBlk2Create017
{
public:
    using CBlk2Create017::CBlk2Create017;
    bool Matches(int typeIndex, const CImportValues& record) const override;
    CString GetTitle() const override;
    int GetTypeIndex() const override { return kAssetTypeTaxCode; }
    CString GetCode() const override;
};

class CBlk2Create022d : public CBlk2Create017
{
public:
    using CBlk2Create017::CBlk2Create017;
    CString GetTitle() const override;
    int GetTypeIndex() const override { return kAssetTypeBuildingPlan; }
    CString GetCode() const override { return "022DPlan"; }
};

class CBlk2Create022p : public CBlk2Create017
{
public:
    using CBlk2Create017::CBlk2Create017;
    CString GetTitle() const override;
    int GetTypeIndex() const override { return kAssetTypePlan; }
    CString GetCode() const override { return "022Plan"; }
};

// The title of a tax-depreciation schedule by its code ("022.A" ...); empty for another code.
CString TaxCodeScheduleTitle(const CString& code);

class CImportAnl : public CImportGroups
{
public:
    CImportAnl();
    CImportAnl(const CImportAnl&) = delete;
    CImportAnl& operator=(const CImportAnl&) = delete;
    ~CImportAnl() override;

    // The whole import of a file (or, with the from-text flag, of the register's text); every
    // outcome is shown to the user.
    void Import(const CString& text);
    // The steps before the user's choice: read, check, classify, sort. False when the import
    // ended with its message.
    bool ReadAndClassify(const CString& text);

    bool IsAssetFile();
    bool IsEmpty() const;
    CBlk2Create* FindOrAddCreator(int typeIndex, const CImportValues& record);
    void SortGroups();

    // The records of a group (ImportGroup order), sorted by acquisition date after SortGroups.
    const std::vector<const CImportValues*>& GetGroup(int group) const override;
    const std::vector<std::unique_ptr<CBlk2Create>>& Creators() const { return m_creators; }
    std::vector<std::unique_ptr<CBlk2Create>>& Creators() { return m_creators; }
    // Kind 0 machines and equipment, 1 patents, 2 total.
    CImportTaxReport& Report(int kind) { return m_reports[static_cast<size_t>(kind)]; }
    const CImportTaxReport& Report(int kind) const { return m_reports[static_cast<size_t>(kind)]; }

    // Every record of a chosen creator and every chosen report passes the receiving schedules'
    // checks; otherwise the first refusal is shown and false returned.
    bool CheckChosenRecords() const;

    // The check list of the creators and reports; true on OK.
    virtual bool ChooseSchedules();
    // Makes the chosen schedules under their statement rows.
    virtual void CreateSchedules();
    // A 020 schedule of the report under the 040 of the row of account 2150 (made when
    // missing); false when none was made.
    bool CreateTaxDepreciationSchedule(const CImportTaxReport& report);

    bool m_fromText = false;

protected:
    CXMLReader m_reader;

private:
    void AddToGroup(int group, int typeIndex, const CPXMLNode& asset);
    void Classify(const CPXMLNode& asset);

    std::array<CImportTaxReport, 3> m_reports{CImportTaxReport(0), CImportTaxReport(1), CImportTaxReport(2)};
    std::vector<std::unique_ptr<CImportValues>> m_records;
    std::array<std::vector<const CImportValues*>, IMPGROUP_COUNT> m_groups;
    std::vector<std::unique_ptr<CBlk2Create>> m_creators;
};
