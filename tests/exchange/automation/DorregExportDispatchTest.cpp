// The driver of the fixed-asset register's export object, against the scripted register.
#include "platform/com/DorregExportDispatch.h"

#include "FakeDorregExport.h"

#include <gtest/gtest.h>

namespace {

TEST(DorregExportDispatch, TheCommandReachesTheRegisterAndItsReplyComesBack)
{
    // The fake makes the register's class creatable: without one, Create fails as the next test
    // shows. Declared before the driver, it is destroyed after it, so the driver never outlives
    // the object it talks to.
    CFakeDorregExport fake;
    fake.script["HÄMTA"] = "<ROOT><SVAR>å ä ö</SVAR></ROOT>";
    fake.script["SKAPAFÖRETAGSLISTA"] = "<ROOT><FORETAG/></ROOT>";
    CDorregExportDispatch driver;
    ASSERT_EQ(driver.Create(), S_OK);
    // The third command is not in the script, so the fake answers with its FEL document. The call
    // still returns S_OK: an unknown command is told in the reply, not by the result code.
    const struct { const char* command; const char* reply; } kCases[] = {
        {"<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>", "<ROOT><SVAR>å ä ö</SVAR></ROOT>"},
        {"<ROOT><KOMMANDO>SKAPAFÖRETAGSLISTA</KOMMANDO></ROOT>", "<ROOT><FORETAG/></ROOT>"},
        {"<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO></ROOT>", "<ROOT><FEL>Okänt kommando</FEL></ROOT>"},
    };
    for (const auto& c : kCases) {
        CString reply;
        EXPECT_EQ(driver.RunCommand(c.command, reply), S_OK) << c.command;
        EXPECT_EQ(std::string(reply), c.reply);
        ASSERT_FALSE(fake.commands.empty());
        // The bytes of the program's text, unchanged across the call.
        EXPECT_EQ(fake.commands.back(), c.command);
    }
}

TEST(DorregExportDispatch, WithoutTheRegisterTheCreationFailsAndACallAnswersItsFailure)
{
    CDorregExportDispatch driver;
    EXPECT_EQ(driver.Create(), REGDB_E_CLASSNOTREG);
    // Filled beforehand, so that the empty check proves the failed call clears the reply.
    CString reply = "kvar";
    EXPECT_NE(driver.RunCommand("<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>", reply), S_OK);
    EXPECT_TRUE(reply.IsEmpty());
    EXPECT_FALSE(driver.LastErrorText().IsEmpty());
}

} // namespace
