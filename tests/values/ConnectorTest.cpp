/*
 * Checks the two ties a value can have: to a control that shows it and to a record that it is read
 * from and written to. The control tests attach values to a fake control and follow the pointers
 * on both sides through takeover, detaching and destruction. The record tests add values to a
 * record kept in maps, then read, write or broadcast through it and look at the maps and counters.
 * Both sides of a tie hold a pointer to the other, so whichever ends it must clear both.
 */
#include "values/CtrlConnector.h"
#include "values/DBFieldConnector.h"
#include "values/DInt.h"
#include "values/DString.h"

#include "ValueTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A record of named text and integer fields with widths; fields named "bad..." cannot be read.
class CFakeRecord : public CPDBConnector
{
public:
    std::map<std::string, CString> texts;
    std::map<std::string, int> ints;
    // Only fields listed here have a width; GetFieldWidth answers -1 for the others, which the
    // value passes on as its maximum length.
    std::map<std::string, int> widths;
    // Counts text and integer writes together, so a test can tell a skipped write from one that
    // stored the same value.
    int writes = 0;
    int notReadCalls = 0;
    // The reply OnFieldNotRead gives, which a test sets to choose how a failed read ends.
    bool notReadAnswer = false;

    bool OnFieldNotRead(const CString&) override
    {
        ++notReadCalls;
        return notReadAnswer;
    }
    int GetFieldWidth(const char* name) const override
    {
        auto it = widths.find(name);
        return it == widths.end() ? -1 : it->second;
    }
    bool ReadIntField(const char* name, CInt& value) override
    {
        auto it = ints.find(name);
        // A missing entry fails without touching the value; find is used because operator[] would
        // create the field and make the next read succeed.
        if (it == ints.end())
            return false;
        value.SetValue(it->second);
        return true;
    }
    bool ReadTextField(const char* name, CString& value) override
    {
        auto it = texts.find(name);
        if (it == texts.end())
            return false;
        value = it->second;
        return true;
    }
    bool WriteIntField(const char* name, const CInt& value) override
    {
        ++writes;
        ints[name] = value.GetValue();
        return true;
    }
    bool WriteTextField(const char* name, const CString& value, bool) override
    {
        ++writes;
        texts[name] = value;
        return true;
    }
    // No test here has number or date fields, so these four just report failure.
    bool ReadNumField(const char*, CNum&) override { return false; }
    bool ReadDateField(const char*, CPDate&) override { return false; }
    bool WriteNumField(const char*, const CNum&) override { return false; }
    bool WriteDateField(const char*, const CPDate&) override { return false; }
};

TEST(CtrlConnector, AttachShowsTheValueAndASecondConnectorTakesTheControlOver)
{
    CFakeCtrl ctrl;
    CDString first;
    first = "Kassa";
    CDString second;
    second = "Bank";

    first.Attach(&ctrl);
    EXPECT_EQ(ctrl.GetConnector(), &first);
    EXPECT_EQ(ctrl.loads, 1);
    EXPECT_EQ(ctrl.shown, CString("Kassa"));

    // Taking over has to clear the first value's pointer as well, or its next change would still
    // refresh a control that now shows another value.
    second.Attach(&ctrl);
    EXPECT_EQ(ctrl.GetConnector(), &second);
    EXPECT_EQ(first.GetCtrl(), nullptr);
    EXPECT_EQ(ctrl.shown, CString("Bank"));

    // The first value keeps its text and refreshes no control any more.
    int loads = ctrl.loads;
    // The load count was saved after the takeover, so the check holds however many loads the
    // takeover itself made.
    first = "Plusgiro";
    EXPECT_EQ(ctrl.loads, loads);
    EXPECT_EQ(first.Str(), CString("Plusgiro"));

    // Detach hands back the control it left, and null when there was none.
    EXPECT_EQ(second.Detach(), &ctrl);
    EXPECT_EQ(ctrl.GetConnector(), nullptr);
    EXPECT_EQ(second.Detach(), nullptr);

    // A null control only unbinds.
    first.Attach(&ctrl);
    first.Attach(nullptr);
    EXPECT_EQ(ctrl.GetConnector(), nullptr);
    EXPECT_EQ(first.GetCtrl(), nullptr);
}

TEST(CtrlConnector, EitherSideMayBeDestroyedFirst)
{
    {
        CDInt value;
        auto ctrl = std::make_unique<CFakeCtrl>();
        value.Attach(ctrl.get());
        // The control's destructor must clear the pointer in the value, otherwise the SetValue
        // below would use a deleted control.
        ctrl.reset();
        EXPECT_EQ(value.GetCtrl(), nullptr);
        value.SetValue(5);  // reaches no control
    }
    {
        CFakeCtrl ctrl;
        auto value = std::make_unique<CDInt>();
        value->Attach(&ctrl);
        value.reset();
        EXPECT_EQ(ctrl.GetConnector(), nullptr);
    }
    {
        // A copy of a bound value is not bound.
        CFakeCtrl ctrl;
        CDInt value;
        value.Attach(&ctrl);
        // A control has a single connector, so a copied pointer would leave the copy bound to a
        // control that does not know it.
        CDInt copy(value);
        EXPECT_EQ(copy.GetCtrl(), nullptr);
        EXPECT_EQ(value.GetCtrl(), &ctrl);
    }
}

TEST(DBFieldConnector, UnattachedFieldsAnswerTheDefaults)
{
    CDInt value;
    EXPECT_FALSE(value.ReadField("ANTAL"));
    EXPECT_FALSE(value.WriteField("ANTAL"));
    EXPECT_EQ(value.GetMaxLength(), -1);
    EXPECT_EQ(value.GetRecordConnector(), nullptr);
    // False here means there is no record at all; a read-only field in a record answers true,
    // although nothing is written for it either.
    EXPECT_FALSE(value.WriteUnlessReadOnly("ANTAL"));
}

TEST(DBFieldConnector, RecordReadsWritesAndSkipsReadOnlyFields)
{
    CFakeRecord record;
    record.texts["NAMN"] = "Åkeriet AB";
    record.ints["ANTAL"] = 12;
    record.widths["NAMN"] = 40;

    CDString name;
    CDInt count;
    CDInt locked;
    // Adding a field also reads it at once, which is why the values can be checked without a
    // separate read. The last argument makes the field read-only.
    EXPECT_TRUE(record.AddField(&name, "NAMN", false));
    EXPECT_TRUE(record.AddField(&count, "ANTAL", true));
    EXPECT_EQ(name.Str(), CString("Åkeriet AB"));
    EXPECT_EQ(count.GetValue(), 12);
    EXPECT_EQ(name.GetMaxLength(), 40);
    EXPECT_EQ(count.GetMaxLength(), -1);
    EXPECT_EQ(record.GetFieldName(&count), CString("ANTAL"));

    // A field that cannot be read is answered by OnFieldNotRead.
    record.notReadAnswer = false;
    // The result is false, but the field stays in the record: it is what makes ReadAllFields fail
    // further down.
    EXPECT_FALSE(record.AddField(&locked, "badfield", true));
    EXPECT_EQ(record.notReadCalls, 1);
    EXPECT_FALSE(record.AddField(nullptr, "X", false));
    EXPECT_FALSE(record.AddField(&locked, "", false));

    // Every field is read even after a failure.
    record.ints["ANTAL"] = 13;
    EXPECT_FALSE(record.ReadAllFields());
    EXPECT_EQ(count.GetValue(), 13);

    // Only the writable field is written.
    name = "Nytt namn";
    count.SetValue(99);
    // The count and the unreadable field are both read-only, so the name is the single write, and
    // the stored 13 survives the 99 set in memory.
    EXPECT_TRUE(record.WriteAllFields());
    EXPECT_EQ(record.writes, 1);
    EXPECT_EQ(record.texts["NAMN"], CString("Nytt namn"));
    EXPECT_EQ(record.ints["ANTAL"], 13);
    EXPECT_TRUE(count.WriteUnlessReadOnly("ANTAL"));
    EXPECT_EQ(record.writes, 1);

    CInt target;
    // The name is matched without regard to case, and the answer is the field's value in memory,
    // 99, not the 13 in the record.
    EXPECT_TRUE(record.GetFieldValue("antal", target));
    EXPECT_EQ(target.GetValue(), 99);
    EXPECT_FALSE(record.GetFieldValue("SAKNAS", target));
    // A failed lookup empties the target, so the 99 from the call before cannot be taken for an
    // answer.
    EXPECT_TRUE(target.IsEmpty());
}

TEST(DBFieldConnector, WriteAllWithOnlyReadOnlyFieldsWritesNothing)
{
    CFakeRecord record;
    record.ints["A"] = 1;
    record.ints["B"] = 2;
    CDInt a, b;
    record.AddField(&a, "A", true);
    record.AddField(&b, "B", true);
    a.SetValue(10);
    // Skipping read-only fields counts as success, even when that leaves nothing to write.
    EXPECT_TRUE(record.WriteAllFields());
    EXPECT_EQ(record.writes, 0);
    EXPECT_EQ(record.ints["A"], 1);
}

TEST(DBFieldConnector, FieldsAndRecordsLeaveEachOtherOnDestruction)
{
    auto record = std::make_unique<CFakeRecord>();
    record->ints["A"] = 1;
    CDInt kept;
    {
        CDInt gone;
        record->AddField(&gone, "A", false);
        // Two fields may share one name; both are kept as separate entries.
        record->AddField(&kept, "A", false);
        EXPECT_EQ(record->GetFields().size(), 2u);
    }
    EXPECT_EQ(record->GetFields().size(), 1u);
    // The record goes while a field is still in it, so its destructor must clear the field's
    // pointer.
    record.reset();
    EXPECT_EQ(kept.GetRecordConnector(), nullptr);
    EXPECT_FALSE(kept.ReadField("A"));
}

// A field that drops another field of its record: deletes it when told of a record event, or
// takes it out of the record when it is read itself.
class CDroppingInt : public CDInt
{
public:
    // Points to the test's own unique_ptr, so the reset in OnRecordEvent1 destroys the field and
    // leaves the test's pointer null.
    std::unique_ptr<CDInt>* deleteOnEvent = nullptr;
    CDInt* detachOnRead = nullptr;
    void OnRecordEvent1() override
    {
        if (deleteOnEvent)
            deleteOnEvent->reset();
    }
    bool ReadField(const char* name) override
    {
        // Detaches the other field before this one is read, while the record is still going
        // through its fields.
        if (detachOnRead)
            detachOnRead->DetachRecord();
        return CDInt::ReadField(name);
    }
};

TEST(DBFieldConnector, AFieldDroppedByAnotherIsNotCalledAfterwards)
{
    CFakeRecord record;
    record.ints["A"] = 1;
    record.ints["B"] = 2;

    CDroppingInt first;
    auto second = std::make_unique<CDInt>();
    // The order matters: the dropping field is added first, so it is told of the event while the
    // other is still waiting for its turn.
    record.AddField(&first, "A", false);
    record.AddField(second.get(), "B", false);

    first.deleteOnEvent = &second;
    // The second field is deleted in the middle of this call. A loop that went on over a plain
    // copy of the list would call a destroyed object.
    record.BroadcastRecordEvent1();
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(record.GetFields().size(), 1u);

    // A field taken out of the record is not read with it, so the read of the rest succeeds.
    first.deleteOnEvent = nullptr;
    CDInt third;
    record.AddField(&third, "B", false);
    // The third field comes after the first in the record, so it is detached before its own turn.
    first.detachOnRead = &third;
    EXPECT_TRUE(record.ReadAllFields());
    EXPECT_EQ(third.GetRecordConnector(), nullptr);
}

} // namespace
