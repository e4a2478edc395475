/*
 * Checks the start values of a CIntPairRecord and that a copy is independent of its source.
 */
#include "values/IntPairRecord.h"

#include <gtest/gtest.h>

TEST(IntPairRecordTest, StartsWithNoIdAndEmptyNumbersAndCopiesEverything)
{
    CIntPairRecord r;
    EXPECT_EQ(r.words[0], -1);
    for (int i = 1; i < 11; ++i)
        EXPECT_EQ(r.words[i], 0);
    EXPECT_TRUE(r.first.IsEmpty());
    EXPECT_TRUE(r.second.IsEmpty());

    r.words[0] = 1;
    r.words[10] = 11;
    r.first.SetValue(12);
    CIntPairRecord copy = r;
    // Changing the source after the copy would show up in the copy if the two shared storage.
    r.words[10] = 0;
    r.first.SetEmpty();
    EXPECT_EQ(copy.words[0], 1);
    EXPECT_EQ(copy.words[10], 11);
    EXPECT_EQ(copy.first.GetValue(), 12);
    EXPECT_FALSE(copy.first.IsEmpty());
    EXPECT_TRUE(copy.second.IsEmpty());
}
