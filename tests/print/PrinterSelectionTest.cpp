/*
 * Checks which printer names block is in effect as a program-wide selection is set and cleared,
 * and how such a block is read back into driver, device and output names. The selection outlives a
 * single call, so the first test clears it before and after use.
 */
#include "print/PrinterSelection.h"
#include "print/PrinterSystem.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(PrinterSelectionTest, SelectedPrinterStandsForTheDefaultOnlyWithBothBlocks)
{
    CFakeSpooler spooler;
    ClearProgramPrinter();
    // Compares handles, not contents: with nothing selected, the very block of the spooler is
    // handed out.
    EXPECT_EQ(GetEffectivePrinterNames(), spooler.DefaultNames());

    SelectProgramPrinter(nullptr, MakeDevNamesBlock("drv", "Kontorets skrivare", "lp1"));
    EXPECT_TRUE(IsProgramPrinterSelected());
    EXPECT_EQ(GetEffectivePrinterNames(), spooler.DefaultNames());  // no mode block: not usable

    HGLOBAL names = MakeDevNamesBlock("drv", "Kontorets skrivare", "lp1");
    SelectProgramPrinter(MakeDevModeBlock("Kontorets skrivare", 1, 1, 2100, 2970), names);
    EXPECT_EQ(GetEffectivePrinterNames(), names);
    CString driver, device, output;
    ASSERT_TRUE(ReadDevNames(GetEffectivePrinterNames(), &driver, &device, &output));
    EXPECT_EQ(driver, "drv");
    EXPECT_EQ(device, "Kontorets skrivare");
    EXPECT_EQ(output, "lp1");
    ClearProgramPrinter();
    EXPECT_FALSE(IsProgramPrinterSelected());
    EXPECT_EQ(ProgramPrinterNames(), nullptr);
}

TEST(PrinterSelectionTest, DamagedNamesBlockIsRefusedWithoutReadingPastIt)
{
    HGLOBAL names = MakeDevNamesBlock("a", "b", "c");
    size_t size = PrintGlobalSize(names);
    auto* block = static_cast<char*>(names);
    block[size - 1] = 'x';  // the last name no longer ends inside the block
    // A marker value: a refused read must leave the caller's string as it was.
    CString device = "unchanged";
    EXPECT_FALSE(ReadDevNames(names, nullptr, &device, nullptr));
    EXPECT_EQ(device, "unchanged");
    // Offset 65520 lies far beyond this block of three one-letter names.
    static_cast<DEVNAMES*>(names)->wDeviceOffset = 0xFFF0;
    EXPECT_FALSE(ReadDevNames(names, nullptr, &device, nullptr));
    EXPECT_FALSE(ReadDevNames(nullptr, nullptr, &device, nullptr));
    // Never handed to the selection, so the test frees it itself.
    PrintGlobalFree(names);
}
