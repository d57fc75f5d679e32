/*
 * Checks the spline helpers against values small enough to work out by hand. The knot-span search
 * comes first because its result is the span that the basis functions are evaluated in; both share
 * one clamped cubic knot vector. The polynomial, matrix, binomial and Coons patch helpers are
 * independent of that pair and of each other. Output buffers are often filled with a sentinel
 * first, so that a refused or partial write shows up.
 */
#include "engine/objects/KxSpline.h"

#include "support/LogCapture.h"

#include <cmath>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// Clamped cubic knots: degree 3, last = 10 - 3 - 1 = 6.
const float kKnots[10] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3};
} // namespace

// A span i holds knots[i] <= u < knots[i+1], so 1.5 lies in span 4, between knots 1 and 2. The end
// value 3.0 belongs to no half-open span and goes to 5, the last one with any width.
TEST(KxSplineTest, KnotSpanSearchHintEndAndOutOfRange)
{
    struct Case
    {
        int iHint;
        float u;
        int iSpan;
        const char* pWhat;
    };
    const Case cases[] = {
        {-1, 1.5f, 4, "binary search"},    {-1, 3.0f, 5, "end of range"},
        {4, 1.7f, 4, "hint holds"},        {-1, 0.0f, 3, "start of range"},
        {-1, 2.5f, 5, "last inner span"},  {3, 2.5f, 5, "wrong hint searches"},
        {-1, 1.0f, 4, "on an inner knot"}, {-1, -1.0f, 3, "below the range"},
        {-1, 5.0f, 5, "above the range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.iSpan, KxFindKnotSpan(c.iHint, 6, 3, c.u, kKnots)) << c.pWhat;
}

TEST(KxSplineTest, KnotSpanSearchEndsOnDecreasingKnots)
{
    // Knots that fall from 3 to 0.5 have no correct span for 2.0. The test asks only that the
    // search returns, with an index between the degree and last - 1.
    const float bad[10] = {0, 0, 0, 0, 3, 1, 0.5f, 3, 3, 3};
    int iSpan = KxFindKnotSpan(-1, 6, 3, 2.0f, bad);
    EXPECT_GE(iSpan, 3);
    EXPECT_LE(iSpan, 5);
}

TEST(KxSplineTest, BasisFunctionsPartitionUnity)
{
    float N[4];
    // At the clamped start only the first of the four functions is non-zero, so the curve begins
    // exactly at its first control point.
    KxBasisFunctions(3, 0.0f, 3, kKnots, N);
    EXPECT_FLOAT_EQ(1, N[0]);
    EXPECT_FLOAT_EQ(0, N[1]);
    EXPECT_FLOAT_EQ(0, N[2]);
    EXPECT_FLOAT_EQ(0, N[3]);

    for (float u : {0.25f, 1.0f, 1.5f, 2.2f, 2.99f})
    {
        // The basis functions do not look for the span themselves; a span that does not hold u
        // would break the sum of 1 checked below.
        int iSpan = KxFindKnotSpan(-1, 6, 3, u, kKnots);
        KxBasisFunctions(iSpan, u, 3, kKnots, N);
        float fSum = 0;
        for (float f : N)
        {
            EXPECT_GE(f, 0.0f) << "u " << u;
            fSum += f;
        }
        EXPECT_NEAR(1.0f, fSum, 1e-6f) << "u " << u;
    }

    // One segment: the Bernstein cubic.
    const float bezier[8] = {0, 0, 0, 0, 1, 1, 1, 1};
    KxBasisFunctions(3, 0.5f, 3, bezier, N);
    EXPECT_FLOAT_EQ(0.125f, N[0]);
    EXPECT_FLOAT_EQ(0.375f, N[1]);
    EXPECT_FLOAT_EQ(0.375f, N[2]);
    EXPECT_FLOAT_EQ(0.125f, N[3]);
}

TEST(KxSplineTest, BasisFunctionsRefuseDegreeAboveTwelve)
{
    LogCapture log;
    // Degree 13 would need 14 values. The sentinel in N[0] shows that the refusal comes before the
    // first write.
    std::vector<float> N(14, -7.0f);
    std::vector<float> knots(40, 0.0f);
    KxBasisFunctions(13, 0.0f, 13, knots.data(), N.data());
    EXPECT_EQ(-7.0f, N[0]);
    EXPECT_TRUE(log.Saw("degree 13"));

    // All-equal knots: every width is zero; nothing is divided by it.
    std::vector<float> M(4, -7.0f);
    KxBasisFunctions(3, 0.0f, 3, knots.data(), M.data());
    for (float f : M)
        EXPECT_TRUE(std::isfinite(f));
}

TEST(KxSplineTest, PolynomialDerivativeMatrixProductAndBinomialRows)
{
    const float c[4][3] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}};
    float d[3][3];
    KxDerivePolynomial(d, c, 4);
    // Rows run from the highest power down, so they are scaled by 3, 2 and 1 and the constant row
    // drops out: {4, 5, 6} becomes {8, 10, 12}.
    const float expected[3][3] = {{3, 6, 9}, {8, 10, 12}, {7, 8, 9}};
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(expected[i][k], d[i][k]) << i << " " << k;

    const float a[6] = {1, 2, 3, 4, 5, 6};    // 2 x 3
    const float b[6] = {7, 8, 9, 10, 11, 12}; // 3 x 2
    float out[4] = {99, 99, 99, 99};
    // The sizes are rows, shared dimension, columns. The first entry is 1*7 + 2*9 + 3*11 = 58.
    KxMultiplyMatrices(out, a, b, 2, 3, 2);
    EXPECT_EQ(58, out[0]);
    EXPECT_EQ(64, out[1]);
    EXPECT_EQ(139, out[2]);
    EXPECT_EQ(154, out[3]);

    struct Row
    {
        int n;
        std::vector<float> expected;
    };
    // n counts the entries and is not the exponent: n = 5 gives the coefficients of the fourth
    // power.
    const Row rows[] = {{5, {1, 4, 6, 4, 1}}, {2, {1, 1}}, {1, {1}}, {7, {1, 6, 15, 20, 15, 6, 1}}};
    for (const Row& r : rows)
    {
        std::vector<float> buf(static_cast<size_t>(r.n), -1.0f);
        EXPECT_EQ(buf.data(), KxBinomialRow(buf.data(), r.n));
        EXPECT_EQ(r.expected, buf) << "n " << r.n;
    }
    // With a null buffer the function allocates the row and the caller frees it with delete[].
    std::unique_ptr<float[]> pNew(KxBinomialRow(nullptr, 3));
    ASSERT_NE(nullptr, pNew);
    EXPECT_EQ(2.0f, pNew[1]);
    EXPECT_EQ(nullptr, KxBinomialRow(nullptr, 0));
}

TEST(KxSplineTest, CoonsPatchOfUnitSquareIsBilinearGrid)
{
    const int nu = 4, nv = 3;
    // The four curves run round the square head to tail: along the bottom, up the right side, back
    // along the top and down the left. Reversing one would make the corners disagree.
    std::vector<float> c0, c1, c2, c3;
    for (int j = 0; j < nu; ++j)
    {
        float u = float(j) / (nu - 1);
        c0.insert(c0.end(), {u, 0, 0});
        c2.insert(c2.end(), {1 - u, 1, 0});
    }
    for (int i = 0; i < nv; ++i)
    {
        float v = float(i) / (nv - 1);
        c1.insert(c1.end(), {1, v, 0});
        c3.insert(c3.end(), {0, 1 - v, 0});
    }
    std::vector<float> out(3 * nu * nv, -5.0f);
    EXPECT_EQ(out.data(), KxCoonsPatch(c0.data(), c1.data(), c2.data(), c3.data(), nu, nv, out.data()));
    for (int i = 0; i < nv; ++i)
        for (int j = 0; j < nu; ++j)
        {
            // Points are stored row by row with three floats each, so point i = 1, j = 2 starts at
            // float 3 * (4 + 2) = 18.
            const float* p = &out[3 * (nu * i + j)];
            EXPECT_NEAR(float(j) / (nu - 1), p[0], 1e-6f) << i << " " << j;
            EXPECT_NEAR(float(i) / (nv - 1), p[1], 1e-6f) << i << " " << j;
            EXPECT_NEAR(0.0f, p[2], 1e-6f) << i << " " << j;
        }

    std::unique_ptr<float[]> pNew(KxCoonsPatch(c0.data(), c1.data(), c2.data(), c3.data(), nu, nv, nullptr));
    ASSERT_NE(nullptr, pNew);
    EXPECT_NEAR(1.0f, pNew[3 * (nu * nv - 1)], 1e-6f);

    LogCapture log;
    // One point along an edge is too few, and the call returns null even though a buffer was
    // supplied.
    EXPECT_EQ(nullptr, KxCoonsPatch(c0.data(), c1.data(), c2.data(), c3.data(), 1, nv, out.data()));
    EXPECT_TRUE(log.Saw("2 x 2"));
}
