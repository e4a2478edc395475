#pragma once

// Small schedules, a recording document and a clean context for the framework's tests.

#include "schedules/framework/BlkCollection.h"
#include "schedules/framework/BlkData.h"
#include "schedules/framework/BlockRegistry.h"
#include "data/ClosingFileValues.h"
#include "schedules/framework/MemoryFile.h"
#include "schedules/framework/ScheduleContext.h"
#include "schedules/framework/ScheduleDocument.h"
#include "values/Num.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A document that records what the schedule asked of it.
class CRecordingDocument : public CScheduleDocument
{
public:
    void AttachSchedule(CBlkData* schedule) override { attached = schedule; }
    int UpdateFieldInViews(int fieldId) override
    {
        redrawn.push_back(fieldId);
        return 0;
    }
    void RedrawAllViews() override { ++redrawAll; }
    bool HasScheduleView() const override { return hasView; }
    bool FocusField(int fieldId, bool) override
    {
        focused.push_back(fieldId);
        return true;
    }
    void CloseDocument() override
    {
        ++closed;
        if (attached)
            attached->SetDocument(nullptr);
    }

    CBlkData* attached = nullptr;
    std::vector<int> redrawn;
    std::vector<int> focused;
    int redrawAll = 0;
    int closed = 0;
    bool hasView = true;
};

// A schedule with one field of every type. Its fields are registered by AttachToClosing, as
// the account-specification base does.
class CTestSchedule : public CBlkData
{
public:
    enum : int {
        ID_TEXT = 40,
        ID_INT = 50,
        ID_LONG = 60,
        ID_DATE = 20,
        ID_NUM0 = 1000,
        ID_NUM2 = 1010,
        ID_NUM3 = 1020,
        ID_NUM4 = 1030,
        ID_NUM6 = 1040,
        ID_YES = 15,
        ID_NO = 16,
    };

    void AttachToClosing(CBlkCollection* collection, int instance) override
    {
        CBlkData::AttachToClosing(collection, instance);
        RegisterFields();
    }
    void RegisterFields()
    {
        text.Init(this, ID_TEXT, 0, 0, 80);
        integer.Init(this, ID_INT, 0, KIND_INT, 1000); // the E type takes the kind here
        account.Init(this, ID_LONG, 0, 0, 9999);
        date.Init(this, ID_DATE, 0, 0, 20991231);
        num0.Init(this, ID_NUM0, 3, 0, 99999999);
        num2.Init(this, ID_NUM2, 7, 0, 99999999);
        num3.Init(this, ID_NUM3, 5, 0, 99999999);
        num4.Init(this, ID_NUM4, 0, 0, 99999999);
        num6.Init(this, ID_NUM6, 0, 0, 0);
        yes.Init(this, ID_YES, 0, 0, 1);
        no.Init(this, ID_NO, 0, 0, 1);
    }
    bool AcceptLink(int type, int instance, int uniqueId) override
    {
        acceptAsked.push_back({type, instance, uniqueId});
        return acceptLinks;
    }
    void RefreshFromLinked(int type, int instance, int) override { refreshedFrom.push_back({type, instance, 0}); }
    void Calculate(int group, int changedId) override { calculated.push_back({group, changedId, 0}); }

    struct Call
    {
        int a, b, c;
        bool operator==(const Call&) const = default;
    };

    CBlkString text;
    CBlkIntE integer;
    CBlkLongE account;
    CBlkDate date;
    CBlkNum0 num0;
    CBlkNum2E num2;
    CBlkNum3 num3;
    CBlkNum4E num4;
    CBlkNum6 num6;
    CBlkBoolF yes;
    CBlkBoolF no;

    bool acceptLinks = true;
    std::vector<Call> acceptAsked;
    std::vector<Call> refreshedFrom;
    std::vector<Call> calculated;
};

// A schedule of another class, for the type that shares nothing with CTestSchedule.
class COtherTestSchedule : public CTestSchedule
{
};

// The schedule section of a collection as bytes, and read back at a format level.
inline std::vector<uint8_t> SaveScheduleSection(CBlkCollection& c)
{
    CMemoryFile file;
    EXPECT_TRUE(c.SaveSchedules(file));
    return file.Bytes();
}
inline bool LoadScheduleSection(CBlkCollection& c, const std::vector<uint8_t>& bytes, int level = 133)
{
    SetCurrentReadLevel(level);
    CMemoryFile file(bytes);
    const bool ok = c.LoadSchedules(file);
    SetCurrentReadLevel(-1);
    return ok;
}

template <class T>
std::unique_ptr<CBlkData> MakeTestSchedule()
{
    return std::make_unique<T>();
}

// Every test starts with a clean context, Swedish number separators and the test classes
// registered for a few types (2, 3, 5 and 73).
class ScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetScheduleContext();
        ResetNumberSettings();
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
        for (int type : {2, 3, 5})
            RegisterBlockFactory(type, &MakeTestSchedule<CTestSchedule>);
        RegisterBlockFactory(73, &MakeTestSchedule<COtherTestSchedule>);
    }
    void TearDown() override
    {
        ResetScheduleContext();
        ResetNumberSettings();
    }

    CTestSchedule* Create(int type)
    {
        const int n = collection.CreateBlock(type, false, true);
        EXPECT_GE(n, 0);
        return static_cast<CTestSchedule*>(collection.GetBlockInstance(type, n));
    }

    CBlkCollection collection;
};
