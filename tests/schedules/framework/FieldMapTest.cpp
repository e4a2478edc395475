#include "ScheduleTestSupport.h"

#include "schedules/framework/FieldMap.h"

TEST(FieldMapTest, HashAndBucketFollowTheParkMillerStep)
{
    struct Case
    {
        int id;
        uint32_t hash;
        int bucket;
    };
    for (const Case& c : {Case{1000, 16807000u, 1}, Case{200000, 1213916353u, 5}, Case{10, 168070u, 8}}) {
        EXPECT_EQ(CFieldMap::HashKey(c.id), c.hash) << c.id;
        EXPECT_EQ(CFieldMap::BucketOf(CFieldMap::HashKey(c.id)), c.bucket) << c.id;
    }
}

TEST(FieldMapTest, IteratesInBucketOrderNewestFirstAndReplacesInPlace)
{
    CInt a, b, c, d, e;
    CFieldMap map;
    auto entry = [](CPTypeInfo* value) {
        CIDOTabEntry e;
        e.value = value;
        return e;
    };
    map.SetAt(10, entry(&a));
    map.SetAt(60, entry(&b));
    map.SetAt(1000, entry(&c));
    EXPECT_EQ(map.Keys(), (std::vector<int>{1000, 10, 60}));

    map.SetAt(60, entry(&d));
    EXPECT_EQ(map.GetCount(), 3);
    EXPECT_EQ(map.Keys(), (std::vector<int>{1000, 10, 60}));
    EXPECT_EQ(map.Lookup(60)->value, &d);

    // An id of 1000's bucket registered later comes before it.
    int other = 1001;
    while (CFieldMap::BucketOf(CFieldMap::HashKey(other)) != 1)
        ++other;
    map.SetAt(other, entry(&e));
    EXPECT_EQ(map.Keys(), (std::vector<int>{other, 1000, 10, 60}));
    EXPECT_TRUE(map.Take(1000).has_value());
    EXPECT_EQ(map.Lookup(1000), nullptr);
    EXPECT_EQ(map.Keys(), (std::vector<int>{other, 10, 60}));

    // A key taken is gone for every lookup; stored again it is found with its new value (10 and
    // 60 lie in buckets of their own, in this order, as the first keys showed).
    EXPECT_EQ(map.Take(10)->value, &a);
    EXPECT_FALSE(map.Take(10).has_value());
    EXPECT_EQ(map.Lookup(10), nullptr);
    EXPECT_EQ(map.GetCount(), 2);
    map.SetAt(10, entry(&b));
    EXPECT_EQ(map.Lookup(10)->value, &b);
    EXPECT_EQ(map.Keys(), (std::vector<int>{other, 10, 60}));
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    for (int key : {other, 10, 60})
        EXPECT_EQ(map.Lookup(key), nullptr) << key;
    map.SetAt(60, entry(&c));
    EXPECT_EQ(map.Keys(), std::vector<int>{60});
    EXPECT_EQ(map.Lookup(60)->value, &c);
}

// A map of a schedule of many pages: thousands of keys, most taken out again and stored anew,
// each found with its own entry, the count and the order as the buckets give them.
TEST(FieldMapTest, ManyKeysTakenAndStoredAgainKeepTheirEntriesAndOrder)
{
    constexpr int kKeys = 5000;
    std::vector<CInt> values(kKeys);
    CFieldMap map;
    for (int k = 0; k < kKeys; ++k) {
        CIDOTabEntry e;
        e.value = &values[static_cast<size_t>(k)];
        e.limit = k;
        map.SetAt(100 * k + 7, e);
    }
    // Every other key out, then back with another limit (the entries' room reused).
    for (int k = 0; k < kKeys; k += 2) {
        const std::optional<CIDOTabEntry> taken = map.Take(100 * k + 7);
        ASSERT_TRUE(taken.has_value()) << k;
        EXPECT_EQ(taken->limit, k);
    }
    EXPECT_EQ(map.GetCount(), kKeys / 2);
    for (int k = 0; k < kKeys; k += 2)
        EXPECT_EQ(map.Lookup(100 * k + 7), nullptr) << k;
    for (int k = 0; k < kKeys; k += 2) {
        CIDOTabEntry e;
        e.value = &values[static_cast<size_t>(k)];
        e.limit = -k;
        map.SetAt(100 * k + 7, e);
    }
    EXPECT_EQ(map.GetCount(), kKeys);
    for (int k = 0; k < kKeys; ++k) {
        const CIDOTabEntry* found = map.Lookup(100 * k + 7);
        ASSERT_NE(found, nullptr) << k;
        EXPECT_EQ(found->value, &values[static_cast<size_t>(k)]) << k;
        EXPECT_EQ(found->limit, k % 2 ? k : -k) << k;
        EXPECT_EQ(map.Lookup(100 * k + 8), nullptr) << k;
    }
    // The order: bucket by bucket, each newest first; in a bucket the odd keys (never taken)
    // were stored first, then the even keys stored again.
    std::vector<int> expected;
    for (int bucket = 0; bucket < CFieldMap::kBucketCount; ++bucket) {
        std::vector<int> inBucket;
        for (int k = 1; k < kKeys; k += 2)
            inBucket.push_back(100 * k + 7);
        for (int k = 0; k < kKeys; k += 2)
            inBucket.push_back(100 * k + 7);
        std::erase_if(inBucket, [&](int key) { return CFieldMap::BucketOf(CFieldMap::HashKey(key)) != bucket; });
        expected.insert(expected.end(), inBucket.rbegin(), inBucket.rend());
    }
    EXPECT_EQ(map.Keys(), expected);
}

class FieldEntryTest : public ScheduleTest
{
};

TEST_F(FieldEntryTest, SecondRegistrationOfAnIdKeepsItsPlaceAndTakesTheNewValue)
{
    CTestSchedule schedule;
    schedule.RegisterFields();
    const std::vector<int> before = schedule.GetFieldMap().Keys();
    CBlkNum2 replacement;
    replacement.Init(&schedule, CTestSchedule::ID_NUM0, 0, 0, 5);
    EXPECT_EQ(schedule.GetFieldMap().Keys(), before);
    EXPECT_EQ(schedule.FindFieldEntry(CTestSchedule::ID_NUM0)->value, &replacement);
    EXPECT_EQ(schedule.FindFieldEntry(CTestSchedule::ID_NUM0)->kind, KIND_NUM2);
}

TEST_F(FieldEntryTest, RemovedAndNeverRegisteredFieldsRedrawNothing)
{
    CTestSchedule schedule;
    schedule.RegisterFields();
    CRecordingDocument document;
    schedule.SetDocument(&document);

    schedule.num2.AssignDouble(5);
    schedule.integer.SetValue(3);
    schedule.account.SetEmpty();
    schedule.text.SetText("Ab");
    schedule.date.SetFromText("");
    schedule.yes.SetValue(1);
    EXPECT_EQ(document.redrawn, (std::vector<int>{CTestSchedule::ID_NUM2, CTestSchedule::ID_INT, CTestSchedule::ID_LONG,
                                                  CTestSchedule::ID_TEXT, CTestSchedule::ID_DATE, CTestSchedule::ID_YES}));

    document.redrawn.clear();
    schedule.RemoveFieldEntries(-1);
    EXPECT_TRUE(schedule.GetFieldMap().IsEmpty());
    EXPECT_EQ(schedule.num2.GetOwner(), nullptr);
    EXPECT_EQ(schedule.num2.GetFieldId(), -1);
    schedule.num2.AssignDouble(6);
    schedule.text.Empty();
    schedule.yes.SetValue(0);
    CBlkNum2E unregistered;
    unregistered.AssignDouble(7);
    EXPECT_EQ(unregistered.AsDouble(), 7);
    EXPECT_TRUE(document.redrawn.empty());
    schedule.SetDocument(nullptr);
}

TEST_F(FieldEntryTest, FieldDestroyedBeforeItsScheduleTakesItsEntryAlong)
{
    CTestSchedule schedule;
    {
        CBlkNum2 temporary;
        temporary.Init(&schedule, 77, 0, 0, 0);
        EXPECT_NE(schedule.FindFieldEntry(77), nullptr);
    }
    EXPECT_EQ(schedule.FindFieldEntry(77), nullptr);
}

TEST_F(FieldEntryTest, EnablingRedrawsAndSetsTheFlags)
{
    CTestSchedule schedule;
    schedule.RegisterFields();
    CRecordingDocument document;
    schedule.SetDocument(&document);
    const int ids[] = {CTestSchedule::ID_TEXT, CTestSchedule::ID_INT, 4711, -1};
    schedule.SetFieldsEnabled(ids, false);
    EXPECT_EQ(schedule.FindFieldEntry(CTestSchedule::ID_TEXT)->flags, FIELD_READONLY);
    EXPECT_EQ(schedule.FindFieldEntry(CTestSchedule::ID_INT)->flags, FIELD_READONLY);
    EXPECT_EQ(document.redrawn, (std::vector<int>{CTestSchedule::ID_TEXT, CTestSchedule::ID_INT}));
    schedule.SetFieldEnabled(CTestSchedule::ID_TEXT, true);
    EXPECT_EQ(schedule.FindFieldEntry(CTestSchedule::ID_TEXT)->flags, FIELD_EDITABLE);
    schedule.SetDocument(nullptr);
}

// A schedule taken down field by field, in an order other than the one stored: after each
// field taken, every field left is still found and none taken is.
TEST(FieldMapTest, FieldsLeftAreFoundWhileOthersAreTakenOut)
{
    constexpr int kKeys = 1200;
    std::vector<CInt> values(kKeys);
    auto keyOf = [](int k) { return (k / 300) * 100000 + 1000 * (1 + k % 300 / 100) + k % 100; };
    CFieldMap map;
    for (int k = 0; k < kKeys; ++k) {
        CIDOTabEntry e;
        e.value = &values[static_cast<size_t>(k)];
        map.SetAt(keyOf(k), e);
    }
    std::vector<bool> taken(kKeys, false);
    // 7 and 1200 have no common factor: every key is taken once.
    for (int step = 0; step < kKeys; ++step) {
        const int k = static_cast<int>((static_cast<long long>(step) * 7 + kKeys - 1 - step % 3) % kKeys);
        if (taken[static_cast<size_t>(k)])
            continue;
        ASSERT_TRUE(map.Take(keyOf(k)).has_value()) << k;
        taken[static_cast<size_t>(k)] = true;
        if (step % 40 != 0)
            continue;
        for (int m = 0; m < kKeys; ++m) {
            const CIDOTabEntry* found = map.Lookup(keyOf(m));
            const CPTypeInfo* expected = taken[static_cast<size_t>(m)] ? nullptr : &values[static_cast<size_t>(m)];
            EXPECT_EQ(found ? found->value : nullptr, expected) << m;
        }
    }
    for (int k = 0; k < kKeys; ++k)
        if (!taken[static_cast<size_t>(k)])
            EXPECT_TRUE(map.Take(keyOf(k)).has_value()) << k;
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_TRUE(map.Keys().empty());
    // Stored again after all were taken, each is found.
    for (int k = 0; k < kKeys; k += 3) {
        CIDOTabEntry e;
        e.value = &values[static_cast<size_t>(k)];
        map.SetAt(keyOf(k), e);
    }
    for (int k = 0; k < kKeys; ++k)
        EXPECT_EQ(map.Lookup(keyOf(k)) != nullptr, k % 3 == 0) << k;
}
