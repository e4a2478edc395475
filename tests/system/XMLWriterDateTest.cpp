// Dates in XML documents: the year always with four digits, so that a reader of the document
// gets back the date that was written, also for years below 1000.

#include "system/XMLWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(XMLWriterDates, WholeYearReadsBack)
{
    for (int year : {100, 999, 1000, 9999}) {
        SCOPED_TRACE(year);
        const CPDate date(year, 12, 31);
        CPXMLWriter w;
        w.WriteDateElement("d", date);
        const std::string text = w.text.str();
        const size_t open = text.find('>');
        const size_t close = text.find('<', open);
        ASSERT_NE(close, std::string::npos) << text;
        const std::string value = text.substr(open + 1, close - open - 1);
        EXPECT_EQ(value.size(), 10u) << value;
        CPDate back;
        EXPECT_TRUE(back.ParseText(value.c_str())) << value;
        EXPECT_EQ(back, date) << value;
    }
}

} // namespace
