// The wallet's count and countdown texts.
#include <gtest/gtest.h>

#include <string>

#include "foundation/Util.h"

namespace {

// Compares the number and time texts with tables of exact results, one input per row. The
// functions are static and need no engine, so these are plain tests without a fixture. The tables
// also pin the odd results for negative numbers, so a change to the formatting shows up there
// first.
struct Case {
    int in;
    const char* out;
};

// The form depends on how many characters the number has. Up to eight digits get commas; nine
// become millions with two decimals and ten become billions with three, cut and not rounded:
// 123456789 gives 123.45M. The minus sign counts as a character, so -100 is treated as four and
// becomes "-,100".
TEST(UtilCountText, ConvertNumberCutsByLength) {
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234, "1,234"},
        {12345, "12,345"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {99999999, "99,999,999"},
        {100000000, "100.00M"},
        {123456789, "123.45M"},
        {1234567890, "1.234G"},
        {2147483647, "2.147G"},
        {-5, "-5"},
        {-100, "-,100"},
        {-1234567, "-1,234,567"},
        {-1234567890, "-1.G+"},
        {-123456789, "-.123G"},  // ten characters, the minus sign among them
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::convertNumber(c.in), c.out) << c.in;
}

TEST(UtilCountText, TheFurtherFormsFollowTheirTables) {
    // The forms differ in where they begin to shorten: shortForm at five digits, middle at seven,
    // longForm at eight, and comma not at all. Decimals are cut, so 12345 gives 12.3K.
    struct Row {
        int in;
        const char *longForm, *middle, *shortForm, *comma;
    };
    const Row rows[] = {
        {999, "999", "999", "999", "999"},
        {1234, "1,234", "1,234", "1234", "1,234"},
        {12345, "12,345", "12,345", "12.3K", "12,345"},
        {123456, "123,456", "123,456", "123.4K", "123,456"},
        {1234567, "1,234,567", "1.234M", "1.23M", "1,234,567"},
        {12345678, "12.345M", "12.345M", "12.34M", "12,345,678"},
        {123456789, "123.45M", "123.45M", "123.4M", "123,456,789"},
        {1234567890, "1.234G", "1.234G", "1.23G", "1,234,567,890"},
        {-1234567890, "-1.G+", "-1.G+", "-1.G+", "-1,234,567,890"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.in);
        EXPECT_EQ(Util::convertNumberLong(r.in), r.longForm);
        EXPECT_EQ(Util::convertNumberMiddle(r.in), r.middle);
        EXPECT_EQ(Util::convertNumberShort(r.in), r.shortForm);
        EXPECT_EQ(Util::convertNumberToCommaString(r.in), r.comma);
    }
}

TEST(UtilTimeText, ClockForm) {
    // Below 3600 the text is minutes and seconds; from there on it is hours and minutes, with the
    // seconds dropped. So 60 and 3600 both read "01:00", and 36659 (10 h 10 min 59 s) reads
    // "10:10".
    const Case cases[] = {
        {0, "00:00"},     {5, "00:05"},       {9, "00:09"},     {42, "00:42"},    {59, "00:59"},
        {60, "01:00"},    {65, "01:05"},      {599, "09:59"},   {600, "10:00"},   {3599, "59:59"},
        {3600, "01:00"},  {35999, "09:59"},   {36000, "10:00"}, {36300, "10:05"}, {36600, "10:10"},
        {36659, "10:10"}, {445500, "123:45"}, {-1, "00:0-1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Util::secToTimeText(c.in), c.out) << c.in;
}

TEST(UtilTimeText, KoreanUnitsAndOneUnitForm) {
    // At most two units are shown: 303 is 5 minutes 3 seconds, while 7500 is 2 hours 5 minutes
    // without seconds.
    const Case kor[] = {{0, "0초"},          {42, "42초"},        {60, "1분 0초"}, {303, "5분 3초"},
                        {3600, "1시간 0분"}, {7500, "2시간 5분"}, {-3, "-3초"}};
    for (const Case& c : kor)
        EXPECT_EQ(Util::secToTimeTextKor(c.in), c.out) << c.in;
    // Only the largest unit is kept and the rest is cut, so 3599 is "59m". From a full day on, the
    // number comes back without a unit.
    const Case one[] = {{59, "59s"},  {60, "1m"},     {3599, "59m"},
                        {3600, "1h"}, {86399, "23h"}, {86400, "86400"}};
    for (const Case& c : one)
        EXPECT_EQ(Util::convertSecToString(c.in), c.out) << c.in;
}

}  // namespace
