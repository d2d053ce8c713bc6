// Numbers read from options, the environment and the files the build and the editor write: a
// plain decimal number, the whole text, within its bounds; anything strtol or strtod would take
// beyond that refused.
#include "data/data.h"

#include <gtest/gtest.h>

#include <limits.h>

// The bounds are -10 to 100 and include both ends: "100" is read, while "101" and "-11", one past
// them, are refused. Leading zeros are still decimal, and a number too big even for int64 is
// refused, not clamped.
TEST(Numbers, IntegersArePlainDecimalsWithinTheirBounds) {
    struct {
        const char *text;
        bool ok;
        int64_t value;
    } cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-7", true, -7},
        {"0100", true, 100},
        {"100", true, 100},
        {"101", false, 0},
        {"-11", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {" 4", false, 0},
        {"4 ", false, 0},
        {"+4", false, 0},
        {"4x", false, 0},
        {"0x10", false, 0},
        {"1e2", false, 0},
        {"4.0", false, 0},
        {"99999999999999999999", false, 0},
        {NULL, false, 0},
    };
    for (const auto &c : cases) {
        // Starting at -99 shows that a refusal writes nothing.
        int64_t v = -99;
        EXPECT_EQ(DATA_Integer(c.text, -10, 100, &v), c.ok) << (c.text ? c.text : "null");
        EXPECT_EQ(v, c.ok ? c.value : -99) << "a refused text leaves the number as it was";
    }
    int64_t v;
    // The lowest int64 is read whole, although its magnitude does not fit as a positive value.
    EXPECT_TRUE(DATA_Integer("-9223372036854775808", INT64_MIN, INT64_MAX, &v));
    EXPECT_EQ(v, INT64_MIN);
}

TEST(Numbers, RealsArePlainDecimalsAndFinite) {
    struct {
        const char *text;
        bool ok;
        double value;
    } cases[] = {
        {"125", true, 125},     {"-0.5", true, -0.5}, {".5", true, 0.5},  {"2e3", true, 2000},
        {"1.5E-1", true, 0.15}, {"1e400", false, 0},  {"inf", false, 0},  {"nan", false, 0},
        {"-inf", false, 0},     {"0x1p3", false, 0},  {" 1", false, 0},   {"1 ", false, 0},
        {"+1", false, 0},       {".", false, 0},      {"1e", false, 0},   {"1.2.3", false, 0},
        {"e5", false, 0},       {"", false, 0},       {"3000", false, 0}, {NULL, false, 0},
    };
    for (const auto &c : cases) {
        double v = -99;
        // The bounds -1000 to 2500 refuse "3000" although it is finite; "1e400" overflows a double
        // and is refused with inf and nan.
        EXPECT_EQ(DATA_Real(c.text, -1000, 2500, &v), c.ok) << (c.text ? c.text : "null");
        EXPECT_DOUBLE_EQ(v, c.ok ? c.value : -99) << (c.text ? c.text : "null");
    }
}
