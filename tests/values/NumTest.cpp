/*
 * Pins the fixed-point arithmetic of the CNum classes. A number is a signed 64-bit count of
 * millionths plus a state of value, empty or error; the class adds a number of decimals that
 * steers rounding, not storage. The tests build operands from raw millionths, run an operation and
 * compare the scaled integer and the state, so no floating-point tolerance is needed. Empty counts
 * as zero in arithmetic, while an error passes on to the result. NumErrorCount is shared by the
 * whole program, so tests compare it before and after an operation instead of expecting a fixed
 * total.
 */
#include "values/Num.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>

namespace {

// As a number this is 9223372036854.775807, so the whole part ends a little above nine trillion.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
// Its magnitude is one larger than kMax, so it cannot be negated; several tests below turn on that
// one step.
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// A number of class T holding raw millionths, state 0.
template <class T = CNum>
T Raw(std::int64_t millionths)
{
    T n;
    // The 6 says that the argument is counted in millionths: 5000000 is 5 and 1 is 0.000001.
    n.SetScaled(millionths, false, 6);
    return n;
}

template <class T = CNum>
T Error()
{
    T n;
    // The quiet setter enters the error state without running the value-changed hook.
    n.SetErrorQuiet();
    return n;
}

template <class T = CNum>
T Empty()
{
    T n;
    // SetState changes the state without running the hook, and it makes an empty number even from
    // a class that starts with a value.
    n.SetState(NUM_EMPTY);
    return n;
}

// Lets a table row choose the class of an operand or result at run time. Any number outside 0 to 5
// gives the class with six decimals.
std::unique_ptr<CNum> MakeNum(int decimals)
{
    switch (decimals) {
    case 0: return std::make_unique<CNum0>();
    case 1: return std::make_unique<CNum1>();
    case 2: return std::make_unique<CNum2>();
    case 3: return std::make_unique<CNum3>();
    case 4: return std::make_unique<CNum4>();
    case 5: return std::make_unique<CNum5>();
    default: return std::make_unique<CNum6>();
    }
}

// Counts the value-changed hook, as the bound numbers and schedule fields use it.
class CCountingNum2 : public CNum2
{
public:
    using CNum2::operator=;
    void OnValueChanged() override { ++m_changes; }
    int m_changes = 0;
};

} // namespace

TEST(NumClasses, TypeCodesDecimalsAndStartStates)
{
    struct Case {
        // A factory instead of an object, since the rows create different classes behind one base
        // pointer.
        std::function<std::unique_ptr<CNum>()> make;
        int typeCode;
        int decimals;
        // The classes ending in E share type code and decimals with their plain counterparts and
        // differ here only in starting empty. The scaled number is 0 either way, so the state is
        // what tells them apart.
        int state;
    } cases[] = {
        {[] { return std::make_unique<CNum>(); }, 14, 6, NUM_VALUE},
        {[] { return std::make_unique<CNum0>(); }, 8, 0, NUM_VALUE},
        {[] { return std::make_unique<CNum1>(); }, 9, 1, NUM_VALUE},
        {[] { return std::make_unique<CNum2>(); }, 10, 2, NUM_VALUE},
        {[] { return std::make_unique<CNum3>(); }, 11, 3, NUM_VALUE},
        {[] { return std::make_unique<CNum4>(); }, 12, 4, NUM_VALUE},
        {[] { return std::make_unique<CNum5>(); }, 13, 5, NUM_VALUE},
        {[] { return std::make_unique<CNum6>(); }, 14, 6, NUM_VALUE},
        {[] { return std::make_unique<CNum0E>(); }, 8, 0, NUM_EMPTY},
        {[] { return std::make_unique<CNum1E>(); }, 9, 1, NUM_EMPTY},
        {[] { return std::make_unique<CNum2E>(); }, 10, 2, NUM_EMPTY},
        {[] { return std::make_unique<CNum4E>(); }, 12, 4, NUM_EMPTY},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CNum> n = c.make();
        SCOPED_TRACE(c.typeCode);
        EXPECT_EQ(n->GetTypeCode(), c.typeCode);
        EXPECT_EQ(n->GetDecimals(), c.decimals);
        EXPECT_EQ(n->GetState(), c.state);
        EXPECT_EQ(n->GetScaled(), 0);
        EXPECT_FALSE(n->QueryFlag());
    }
}

TEST(NumStates, EmptyCountsAsZeroAndDoesNotTravel)
{
    CNum2E empty;
    CNum2 five = Raw<CNum2>(5000000);
    CNum2 sum = empty + five;
    EXPECT_EQ(sum.GetState(), NUM_VALUE);
    EXPECT_EQ(sum.GetScaled(), 5000000);
    EXPECT_TRUE(empty == CNum2());

    CNum2 negated = -empty;
    // Unary minus turns empty into the value 0, while Negated keeps it empty, so the two are not
    // interchangeable.
    EXPECT_EQ(negated.GetState(), NUM_VALUE);
    EXPECT_TRUE(CNum2::Negated(empty).IsEmpty());
    EXPECT_EQ(CNum2::Negated(five).GetScaled(), -5000000);
}

TEST(NumStates, ErrorMakesEveryComparisonFalseAndTravels)
{
    CNum2 err = Error<CNum2>();
    CNum2 one = Raw<CNum2>(1000000);
    // An error behaves like a floating-point NaN: both == and != are false, even against itself.
    // Therefore !(a == b) is not the same as a != b, and an error has to be found with IsError.
    EXPECT_FALSE(err == err);
    EXPECT_FALSE(err != err);
    EXPECT_FALSE(err < one);
    EXPECT_FALSE(err <= one);
    EXPECT_FALSE(one > err);
    EXPECT_FALSE(one >= err);
    EXPECT_TRUE(one != CNum2());

    std::int32_t before = NumErrorCount;
    EXPECT_TRUE((err + one).IsError());
    EXPECT_TRUE((one - err).IsError());
    EXPECT_TRUE((one * err).IsError());
    EXPECT_TRUE(CNum2::Quotient(err, one).IsError());
    EXPECT_TRUE(CNum2::ExactProduct(one, err).IsError());
    EXPECT_TRUE((-err).IsError());
    // Passing an error on counts as a new error, so six operations add six, although no operand
    // became wrong here.
    EXPECT_EQ(NumErrorCount - before, 6);
}

TEST(NumArithmetic, AddAndSubtractDetectOverflow)
{
    // The limits are tested from both sides. -kMax + -1 is exactly kMin and still a value, while
    // kMin + -1 is an error. 0 - kMin fails because it would be kMax + 1. A failed result reads as
    // 0.
    struct Case {
        std::int64_t a;
        std::int64_t b;
        bool subtract;
        bool error;
        std::int64_t result;
    } cases[] = {
        {kMax, 1, false, true, 0},
        {kMax, -1, false, false, kMax - 1},
        {-kMax, -1, false, false, kMin},
        {kMin, -1, false, true, 0},
        {-kMax, 2, true, true, 0},
        {-kMax, 1, true, false, kMin},
        {5000000, -5000000, true, false, 10000000},
        {0, kMin, true, true, 0},
        {kMax, -1, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << (c.subtract ? " - " : " + ") << c.b);
        CNum r;
        if (c.subtract)
            CNum::Subtract(Raw(c.a), Raw(c.b), r);
        else
            CNum::Add(Raw(c.a), Raw(c.b), r);
        EXPECT_EQ(r.IsError(), c.error);
        EXPECT_EQ(r.GetScaled(), c.result);
    }
}

TEST(NumArithmetic, CompoundAssignmentsUseOperandsBeforeTheResultIsWritten)
{
    CNum a = Raw(-kMax);
    // -kMax - 2 lies one below kMin. The target is also the left operand, so the overflow check
    // must work with its old number; after an early write it would see the result instead.
    a -= Raw(2);
    EXPECT_TRUE(a.IsError());

    CNum2 b = Raw<CNum2>(1250000);
    b *= Raw<CNum2>(1250000);
    // 1.25 x 1.25 is 1.5625, and all four decimals stay although the class has two. Adding 0.4375
    // then gives exactly 2, which would fail if the product had been rounded to 1.56.
    EXPECT_EQ(b.GetScaled(), 1562500);
    b += Raw(437500);
    EXPECT_EQ(b.GetScaled(), 2000000);
    EXPECT_EQ(b.AddAssign(Raw(1)).GetScaled(), 2000001);
}

TEST(NumArithmetic, MultiplyScalesByTheFirstOperandsDecimals)
{
    CNum2 p = Raw<CNum2>(1250000) * Raw<CNum2>(1250000);
    EXPECT_EQ(p.GetScaled(), 1562500); // not rounded to the class
    EXPECT_FALSE(p == Raw<CNum2>(1560000));

    CNum6 half = Raw<CNum6>(500000);
    EXPECT_EQ((half * half).GetScaled(), 0); // the second operand counts with its integer part only
    EXPECT_EQ(CNum6::ExactProduct(half, half).GetScaled(), 250000);

    struct Case {
        // The decimals of a reduce those used from b: a class with four leaves two, so 1.0 x
        // 1.234567 becomes 1.0 x 1.23. With two decimals in a, four are left for b, and 1.23 x
        // 2.3456 stays exact at 2.885088.
        int da;
        std::int64_t a;
        int db;
        std::int64_t b;
        std::int64_t product;
        bool error;
    } cases[] = {
        {0, 3000000, 2, 1250000, 3750000, false},       // 3 x 1.25, exact
        {2, 1230000, 4, 2345600, 2885088, false},       // 1.23 x 2.3456, exact
        {4, 1000000, 4, 1234567, 1230000, false},       // b cut to two decimals
        {0, kMax, 0, 2000000, 0, true},                 // overflow
        {0, -4000000, 2, 2500000, -10000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        std::unique_ptr<CNum> a = MakeNum(c.da);
        std::unique_ptr<CNum> b = MakeNum(c.db);
        a->SetScaled(c.a, false, 6);
        b->SetScaled(c.b, false, 6);
        CNum r;
        CNum::Multiply(*a, *b, r);
        EXPECT_EQ(r.IsError(), c.error);
        EXPECT_EQ(r.GetScaled(), c.product);
    }
}

TEST(NumArithmetic, MultiplyExactRoundsToTheResultClass)
{
    // Here both operands count in full and the product is fitted to the result class. 12.345 x
    // 0.01 is 0.12345, which becomes 0.1235 with four decimals and 0.12 with two. Halves round
    // away from zero, so -1.005 gives -1.01, while truncation gives -1.00.
    struct Case {
        std::int64_t a;
        std::int64_t b;
        int resultDecimals;
        bool truncate;
        std::int64_t product;
        bool error;
    } cases[] = {
        {12345000, 10000, 4, false, 123500, false}, // 12.345 % -> 0.1235
        {12345000, 10000, 2, false, 120000, false},
        {-1005000, 1000000, 2, false, -1010000, false},
        {-1005000, 1000000, 2, true, -1000000, false},
        {3037000499976050, 3037000499976050, 6, false, 0, true}, // beyond the 64-bit range
        {kMin, 1000000, 6, false, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        std::unique_ptr<CNum> r = MakeNum(c.resultDecimals);
        CNum::MultiplyExact(Raw(c.a), Raw(c.b), *r, c.truncate);
        EXPECT_EQ(r->IsError(), c.error);
        EXPECT_EQ(r->GetScaled(), c.product);
    }
    // FromPercent matches the first two rows above: a hundredth of 12.345, rounded to the class it
    // is called on.
    EXPECT_EQ(CNum4::FromPercent(Raw(12345000)).GetScaled(), 123500);
    EXPECT_EQ(CNum2::FromPercent(Raw(12345000)).GetScaled(), 120000);
}

TEST(NumArithmetic, DivideTable)
{
    // 1 / 1500000 is about 0.67 of a millionth and gives 0, not 1. 92233720368549 / 10 is
    // 9223372036854.9, whose whole part still fits while the fraction exceeds the range. 500 / 923
    // is 0.5417118, which would round to 541712, but the shortened divisor gives 541711.
    struct Case {
        std::int64_t a;
        std::int64_t b;
        int resultDecimals;
        bool truncate;
        std::int64_t quotient;
        int state;
    } cases[] = {
        {1000000, 3000000, 2, false, 330000, NUM_VALUE},
        {2000000, 3000000, 2, false, 670000, NUM_VALUE},
        {2000000, 3000000, 2, true, 660000, NUM_VALUE},
        {2000000, 3000000, 6, false, 666667, NUM_VALUE},
        {-2000000, 3000000, 6, false, -666667, NUM_VALUE},
        {-7000000, -2000000, 0, false, 4000000, NUM_VALUE},
        {1, 1500000, 6, false, 0, NUM_VALUE},                  // below one millionth
        {0, 1500000, 6, false, 0, NUM_VALUE},
        {1000000, 0, 2, false, 0, NUM_ERROR},                  // zero divisor
        {kMax, 500000, 6, false, 0, NUM_ERROR},                // integer part too large
        {9223372036854000000, 1000000, 6, false, 9223372036854000000, NUM_VALUE},
        {92233720368549, 10, 6, false, 0, NUM_ERROR},          // quotient beyond the 64-bit range
        // A very large divisor is divided by ten first, so the last place is cut.
        {500000000000000000, 923000000000000000, 6, false, 541711, NUM_VALUE},
        {-1, -1, 6, false, 1000000, NUM_VALUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.b);
        std::unique_ptr<CNum> r = MakeNum(c.resultDecimals);
        CNum::Divide(Raw(c.a), Raw(c.b), *r, c.truncate);
        // The state is compared as well, because an error and a true zero quotient both read as 0.
        EXPECT_EQ(r->GetState(), c.state);
        EXPECT_EQ(r->GetScaled(), c.quotient);
    }
}

TEST(NumArithmetic, DivisionWithEmptyOperands)
{
    // An empty divisor counts as zero and so is an error, while an empty dividend gives an
    // ordinary 0. The second assignment also shows that an error in the target does not stick.
    CNum2 r = CNum2::Quotient(Raw(1000000), Empty());
    EXPECT_TRUE(r.IsError());
    r = CNum2::Quotient(Empty(), Raw(1000000));
    EXPECT_EQ(r.GetState(), NUM_VALUE);
    EXPECT_EQ(r.GetScaled(), 0);
}

TEST(NumArithmetic, NegateOfTheSmallestValueIsAnError)
{
    CNum r;
    CNum::Negate(Raw(kMax), r);
    EXPECT_EQ(r.GetScaled(), -kMax);
    // The smallest number is reached by subtraction. The ASSERT ends the test if that step fails,
    // since negating some other number would prove nothing.
    CNum smallest = Raw(-kMax) - Raw(1);
    ASSERT_EQ(smallest.GetScaled(), kMin);
    CNum::Negate(smallest, r);
    EXPECT_TRUE(r.IsError());
}

TEST(NumRounding, RoundAndTruncateDecimals)
{
    struct Case {
        std::int64_t value;
        // The number of decimals to keep; negative counts go left of the point, so -1 means tens
        // and -3 thousands. 15 becomes 20 at -1, and 14.99 becomes 10. From 6 upwards nothing
        // changes, as there are no finer places to drop.
        int n;
        bool truncate;
        std::int64_t result;
    } cases[] = {
        {125000, 2, false, 130000},
        {-125000, 2, false, -130000},
        {124999, 2, false, 120000},
        {15000000, -1, false, 20000000},
        {14990000, -1, false, 10000000},
        {1499999999, -7, false, 1000000000}, // coarser than thousands acts as thousands
        {1500000000, -3, false, 2000000000},
        {1234567, 6, false, 1234567},
        {1234567, 9, false, 1234567},
        {-2700000, 0, true, -2000000},
        {12345000000, -2, true, 12300000000},
        {-12345000000, -2, true, -12300000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.n);
        CNum n = Raw(c.value);
        if (c.truncate)
            n.TruncateDecimals(c.n);
        else
            n.RoundDecimals(c.n);
        EXPECT_EQ(n.GetScaled(), c.result);
        EXPECT_EQ(n.GetState(), NUM_VALUE);
    }
}

TEST(NumRounding, RoundingPastTheRangeIsAnError)
{
    CNum smallest = Raw(-kMax) - Raw(1);
    smallest.TruncateDecimals(0);
    // Truncation goes toward zero: dropping .775808 from -9223372036854.775808 stays in range.
    // Rounding the same number would need -9223372036855, which does not fit and is therefore an
    // error. The largest number behaves alike with .775807.
    EXPECT_EQ(smallest.GetScaled(), kMin + 775808);
    smallest = Raw(-kMax) - Raw(1);
    smallest.RoundDecimals(0);
    EXPECT_TRUE(smallest.IsError());
    CNum n = Raw(kMax);
    n.RoundDecimals(0);
    EXPECT_TRUE(n.IsError());
    CNum m = Raw(kMax);
    m.TruncateDecimals(0);
    EXPECT_EQ(m.GetScaled(), 9223372036854000000);
}

TEST(NumConversion, FromDouble)
{
    // The double nearest to 2.675 is slightly smaller, so rounding straight to two decimals would
    // give 2.67. Rounding to six decimals first restores 2.675000, which then becomes 2.68.
    EXPECT_EQ(CNum2(2.675).GetScaled(), 2680000);
    EXPECT_EQ(CNum2(0.0049999996).GetScaled(), 10000); // rounded twice
    EXPECT_EQ(CNum0(-2.5).GetScaled(), -3000000);
    EXPECT_TRUE(CNum2(1e20).IsError());
    EXPECT_TRUE(CNum2(std::nan("")).IsError());

    std::int32_t before = NumErrorCount;
    CNum n;
    n.AssignDouble(1e20);
    EXPECT_TRUE(n.IsError());
    // An out-of-range double raises the shared counter once, not once per rounding step.
    EXPECT_EQ(NumErrorCount - before, 1);

    n.AssignDouble(0.1234567);
    EXPECT_EQ(n.GetScaled(), 123457);
    CNum2 two;
    two.AssignDouble(0.125);
    // AssignDouble rounds to the decimals of the class: 0.125 becomes 0.13 with two, and 0.12345
    // becomes 0.1235 with four.
    EXPECT_EQ(two.GetScaled(), 130000);
    CNum4 four;
    four.AssignDouble(0.12345);
    EXPECT_EQ(four.GetScaled(), 123500);
}

TEST(NumConversion, ToIntIntegerDigitsAndCopies)
{
    // Out-of-range numbers are clamped to the int limits instead of wrapping: three billion gives
    // 2147483647. Fractions are cut toward zero, and an error gives 0, so check the state first
    // where that matters.
    EXPECT_EQ(Raw(3000000000000000).ToInt(), 2147483647);
    EXPECT_EQ(Raw(-3000000000000000).ToInt(), -2147483647 - 1);
    EXPECT_EQ(Raw(-2900000).ToInt(), -2);
    EXPECT_EQ(Error().ToInt(), 0);
    EXPECT_DOUBLE_EQ(Raw(-1500000).AsDouble(), -1.5);

    // Counts the digits before the point without the sign: 0.999999 has none and -12345 has five.
    // The -1 for an error keeps it apart from a number below one.
    EXPECT_EQ(Raw(999999).IntegerDigits(), 0);
    EXPECT_EQ(Raw(-12345000000).IntegerDigits(), 5);
    EXPECT_EQ(Error().IntegerDigits(), -1);

    CNum6 six = Raw<CNum6>(1234567);
    CNum2 two;
    // Neither assignment nor construction from another class rounds, so a CNum2 can hold 1.234567.
    // Code that needs two real decimals must ask for them with Rounded or Truncated.
    two = six;
    EXPECT_EQ(two.GetScaled(), 1234567);
    EXPECT_EQ(CNum2(six).GetScaled(), 1234567);
    EXPECT_EQ(CNum2::Rounded(six).GetScaled(), 1230000);
    EXPECT_EQ(CNum2::Truncated(Raw(-1239999)).GetScaled(), -1230000);
    EXPECT_EQ(CNum0::RoundedToHundreds(Raw(150000000)).GetScaled(), 200000000);
    EXPECT_EQ(CNum::CNumFromInt(-2147483647 - 1).GetScaled(), -2147483648000000);

    CNum error = Error();
    std::int32_t before = NumErrorCount;
    CNum2 fromError = CNum2::Rounded(error);
    EXPECT_TRUE(fromError.IsError());
    // Rounding an error source counts one more error; an empty source stays empty and does not
    // turn into 0.
    EXPECT_EQ(NumErrorCount - before, 1);
    EXPECT_TRUE(CNum2::Rounded(Empty()).IsEmpty());
}

TEST(NumHook, RunsAfterAssignmentsButNotAfterPlainArithmetic)
{
    struct Case {
        const char* name;
        std::function<void(CCountingNum2&)> op;
        // Hook calls expected from one operation. Divide runs none on success but one on a zero
        // divisor, and ChangeState runs none when the number is already in that state. Operations
        // that round in several steps, such as DivideRoundToUnits, still report once.
        int changes;
    } cases[] = {
        {"operator=", [](CCountingNum2& n) { n = Raw(5); }, 1},
        {"AssignDouble", [](CCountingNum2& n) { n.AssignDouble(1e30); }, 1},
        {"SetEmpty", [](CCountingNum2& n) { n.SetEmpty(); }, 1},
        {"SetError", [](CCountingNum2& n) { n.SetError(); }, 1},
        {"SetErrorQuiet", [](CCountingNum2& n) { n.SetErrorQuiet(); }, 0},
        {"+=", [](CCountingNum2& n) { n += Raw(1); }, 1},
        {"ParseText", [](CCountingNum2& n) { n.ParseText("x"); }, 1},
        {"Add", [](CCountingNum2& n) { CNum::Add(Raw(1), Raw(2), n); }, 0},
        {"Divide ok", [](CCountingNum2& n) { CNum::Divide(Raw(1), Raw(2), n, false); }, 0},
        {"Divide by zero", [](CCountingNum2& n) { CNum::Divide(Raw(1), Raw(0), n, false); }, 1},
        {"SetState", [](CCountingNum2& n) { n.SetState(NUM_EMPTY); }, 0},
        {"ChangeState 0", [](CCountingNum2& n) { n.ChangeState(NUM_VALUE); }, 0},
        {"ChangeState 2", [](CCountingNum2& n) { n.ChangeState(NUM_EMPTY); }, 1},
        {"RoundDecimals", [](CCountingNum2& n) { n.RoundDecimals(0); }, 0},
        {"RoundToUnits", [](CCountingNum2& n) { n.RoundToUnits(Raw(1)); }, 1},
        {"TruncateToHundreds", [](CCountingNum2& n) { n.TruncateToHundreds(); }, 1},
        {"SetFromDoubleTruncUnits", [](CCountingNum2& n) { n.SetFromDoubleTruncUnits(1.5); }, 1},
        {"DivideRoundToUnits", [](CCountingNum2& n) { n.DivideRoundToUnits(Raw(7), Raw(2)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per row ties the count to one operation. Calls made while the base is being
        // constructed could not reach the override.
        CCountingNum2 n;
        c.op(n);
        EXPECT_EQ(n.m_changes, c.changes);
    }
}

TEST(NumNamedOperations, RoundAndTruncateFromASource)
{
    struct Case {
        const char* name;
        // Takes the target first, then the source. Halves round away from zero for negative
        // sources too, so -2.5 gives -3, while truncation takes -2.999999 to -2.
        std::function<void(CNum&, const CNum&)> op;
        std::int64_t source;
        std::int64_t result;
    } cases[] = {
        {"RoundToUnits", [](CNum& t, const CNum& s) { t.RoundToUnits(s); }, -2500000, -3000000},
        {"RoundToTenths", [](CNum& t, const CNum& s) { t.RoundToTenths(s); }, 1250000, 1300000},
        {"RoundToHundredths", [](CNum& t, const CNum& s) { t.RoundToHundredths(s); }, -1005000, -1010000},
        {"AssignRounded2", [](CNum& t, const CNum& s) { t.AssignRounded2(s); }, 1004999, 1000000},
        {"TruncateToUnits", [](CNum& t, const CNum& s) { t.TruncateToUnits(s); }, -2999999, -2000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CNum6 target;
        c.op(target, Raw(c.source));
        EXPECT_EQ(target.GetScaled(), c.result);

        // The target holds a good number from the step above, then an error, so each step must
        // replace the old state as well as the number.
        CNum error = Error();
        std::int32_t before = NumErrorCount;
        c.op(target, error);
        EXPECT_TRUE(target.IsError());
        EXPECT_EQ(NumErrorCount - before, 1);
        c.op(target, Empty());
        EXPECT_TRUE(target.IsEmpty());
    }

    CNum0 tens = Raw<CNum0>(-12345000000);
    // Called without a source it works in place and cuts toward zero, so -12345 becomes -12340,
    // not -12350.
    EXPECT_EQ(tens.TruncateToTens().GetScaled(), -12340000000);
    CNum0E empty;
    empty.TruncateToHundreds();
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(NumNamedOperations, FromDoubleVariants)
{
    struct Case {
        const char* name;
        // The truncating variants first round to six decimals: 1234.9999996 becomes 1235 and stays
        // so, while 2994.897 is cut to 2994. This keeps tiny floating-point errors from costing a
        // whole unit.
        std::function<void(CNum&, double)> op;
        double x;
        std::int64_t result;
    } cases[] = {
        {"SetFromDouble", [](CNum& n, double x) { n.SetFromDouble(x); }, 2.5, 3000000},
        {"SetFromDouble", [](CNum& n, double x) { n.SetFromDouble(x); }, 2.4999996, 3000000}, // rounded twice
        {"SetFromDoubleRoundUnits", [](CNum& n, double x) { n.SetFromDoubleRoundUnits(x); }, -7.5, -8000000},
        {"SetFromDoubleCut", [](CNum& n, double x) { n.SetFromDoubleCut(x); }, -7.5, -7000000},
        {"SetFromDoubleTruncUnits", [](CNum& n, double x) { n.SetFromDoubleTruncUnits(x); }, 12345 * 24.26 / 100, 2994000000},
        {"SetFromDoubleTruncUnits", [](CNum& n, double x) { n.SetFromDoubleTruncUnits(x); }, -0.9, 0},
        {"SetFromDoubleTruncUnits", [](CNum& n, double x) { n.SetFromDoubleTruncUnits(x); }, 1234.9999996, 1235000000},
        {"SetFromDoubleTruncHundredths", [](CNum& n, double x) { n.SetFromDoubleTruncHundredths(x); }, 1234567 * 0.004, 4938260000},
        {"CNum0::SetFromDoubleTruncated", [](CNum& n, double x) { static_cast<CNum0&>(n).SetFromDoubleTruncated(x); }, 1234.99, 1234000000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.x);
        // Starting empty shows that a conversion also sets the value state. The last row casts to
        // CNum0, so an object of a type not derived from it would make that cast undefined.
        CNum0E n;
        c.op(n, c.x);
        EXPECT_EQ(n.GetState(), NUM_VALUE);
        EXPECT_EQ(n.GetScaled(), c.result);
        c.op(n, 1e300);
        EXPECT_TRUE(n.IsError());
    }
    CNum2 two;
    // The product is about 4938.268 and is cut to the two decimals of the class, giving 4938.26.
    two.SetFromDoubleTruncated(1234567 * 0.40 * 0.01);
    EXPECT_EQ(two.GetScaled(), 4938260000);
}

TEST(NumNamedOperations, DivideAndRound)
{
    CNum2 r;
    // 7 / 2 is 3.5 and rounds away from zero to 4, or to -4 for a negative dividend. The same
    // object is reused, so its old content must not affect the next quotient.
    EXPECT_EQ(r.DivideRoundToUnits(Raw(7000000), Raw(2000000)).GetScaled(), 4000000);
    EXPECT_EQ(r.DivideRoundToUnits(Raw(-7000000), Raw(2000000)).GetScaled(), -4000000);
    // Rounded twice: 3.495 first to the class (3.50), then to units.
    EXPECT_EQ(r.DivideRoundToUnits(Raw(6990000), Raw(2000000)).GetScaled(), 4000000);
    EXPECT_TRUE(r.DivideRoundToUnits(Raw(7000000), Raw(0)).IsError());
    EXPECT_EQ(r.DivideRoundToHundredths(Raw(2000000), Raw(3000000)).GetScaled(), 670000);
    CNum6 six;
    // 1 / 4 is 0.25, and the half goes up to 0.3; the six decimals of the class leave the quotient
    // intact before that.
    EXPECT_EQ(six.DivideRoundToTenths(Raw(1000000), Raw(4000000)).GetScaled(), 300000);
    CNum4 four;
    EXPECT_EQ(four.DivideRoundToFourDecimals(Raw(26300000), Raw(100000000)).GetScaled(), 263000);
}

TEST(NumNamedOperations, IntFromTextAndRawAdd)
{
    CNum0 n;
    // The text counts whole units, so 4711 is stored as 4711000000 millionths. An empty text
    // succeeds and makes the number empty, while a decimal comma is refused and leaves an error.
    EXPECT_TRUE(n.SetIntFromText("4711"));
    EXPECT_EQ(n.GetScaled(), 4711000000);
    EXPECT_TRUE(n.SetIntFromText(""));
    EXPECT_TRUE(n.IsEmpty());
    EXPECT_FALSE(n.SetIntFromText("47,5"));
    EXPECT_TRUE(n.IsError());

    CNum a = Raw(kMax - 1);
    // AddRaw takes millionths, not units. Reaching kMax exactly is allowed, and the next step
    // gives an error instead of wrapping to a negative number.
    a.AddRaw(1);
    EXPECT_EQ(a.GetScaled(), kMax);
    a.AddRaw(1);
    EXPECT_TRUE(a.IsError());
    CNum e = Empty();
    // Adding to an empty number starts from 0 and turns it into a value.
    e.AddRaw(-3);
    EXPECT_EQ(e.GetState(), NUM_VALUE);
    EXPECT_EQ(e.GetScaled(), -3);
}

TEST(NumOperators, ResultClassFollowsTheOperands)
{
    // Checked at compile time, so a wrong result type breaks the build. The operand with more
    // decimals decides the class, and operands of the classes ending in E give the plain class.
    static_assert(std::is_same_v<decltype(CNum0() + CNum2()), CNum2>);
    static_assert(std::is_same_v<decltype(CNum6() - CNum1()), CNum6>);
    static_assert(std::is_same_v<decltype(CNum0() * CNum4()), CNum4>);
    static_assert(std::is_same_v<decltype(CNum2E() * CNum2()), CNum2>);
    static_assert(std::is_same_v<decltype(-CNum4E()), CNum4>);
    EXPECT_EQ(CNum2::MinusB(Raw<CNum2>(1500000), Raw<CNum0>(1000000)).GetScaled(), 500000);
    // The CNum2 operand comes first and leaves four decimals for 2.3456, so the product is exact.
    // It keeps six decimals although the class it is called on has four.
    EXPECT_EQ(CNum4::Times(Raw<CNum2>(1230000), Raw<CNum4>(2345600)).GetScaled(), 2885088);
    EXPECT_EQ(CNum0::Times(Raw<CNum0>(3000000), Raw<CNum0>(4000000)).GetScaled(), 12000000);
}
