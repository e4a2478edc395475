// The messages of a conversion reach the registered list unless there are none or nobody
// watches the run.

#include "data/ConvertClosing.h"
#include "data/DataHost.h"

#include <gtest/gtest.h>

namespace
{

std::vector<std::vector<CString>>& Shown()
{
    static std::vector<std::vector<CString>> shown;
    return shown;
}

void RecordList(const std::vector<CString>& messages) { Shown().push_back(messages); }

class CUnattendedHost : public CDataHost
{
public:
    bool IsUnattended() const override { return unattended; }
    bool unattended = false;
};

TEST(ConversionMessagesTest, ShownOnlyWhenThereAreSomeAndSomeoneWatches)
{
    Shown().clear();
    CUnattendedHost host;
    CDataHost* previousHost = SetDataHost(&host);
    ConversionMessageViewer previous = SetConversionMessageViewer(RecordList);

    ShowConversionMessages({});
    EXPECT_TRUE(Shown().empty());
    ShowConversionMessages({"Mallen har konverterats.", "Rad 3 saknar koppling."});
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_EQ(Shown()[0].size(), 2u);
    host.unattended = true;
    ShowConversionMessages({"Mallen har konverterats."});
    EXPECT_EQ(Shown().size(), 1u);

    // Without a list nothing is shown and nothing fails.
    SetConversionMessageViewer(nullptr);
    host.unattended = false;
    ShowConversionMessages({"Mallen har konverterats."});
    EXPECT_EQ(Shown().size(), 1u);

    SetConversionMessageViewer(previous);
    SetDataHost(previousHost);
}

}  // namespace
