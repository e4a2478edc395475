// The main window runs inside the test program, whose folder holds no program data. Before each
// test the program's data folder (the template folder with the annual report's and the
// statements' templates) is the built program's, as for the program itself; a test that needs
// the program elsewhere names its own path and the next test starts from the built one again.

#include "platform/os/SpecialFolders.h"

#include <gtest/gtest.h>

namespace {

class CBuiltProgramFolder : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { SetProgramFilePathForTests(ARDENO_PROGRAM); }
    void OnTestEnd(const ::testing::TestInfo&) override { SetProgramFilePathForTests(nullptr); }
};

const bool g_registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CBuiltProgramFolder);
    return true;
}();

} // namespace
