#pragma once
// Numeric building blocks of the engine's curves and surfaces: knot spans and B-spline basis functions,
// polynomial derivatives, a general matrix product, binomial rows and the Coons patch. Floats, row-major.

// Highest degree the basis functions take.
const int KX_MAX_SPLINE_DEGREE = 12;

// The span i with knots[i] <= u < knots[i + 1]; the caller passes last = knot count - degree - 1,
// low = degree and the previous result as hint (-1 for none). A u outside knots[low] .. knots[last]
// gives the nearest end span.
int KxFindKnotSpan(int iHint, int iLast, int iLow, float u, const float* knots);
// N[0 .. degree], the non-zero basis functions of the span at u. A degree outside 0 .. 12 is refused
// (N untouched, a log line); a zero span width contributes nothing instead of dividing by zero.
void KxBasisFunctions(int iSpan, float u, int iDegree, const float* knots, float* N);
// out[i] = (n - 1 - i) * c[i] for i = 0 .. n - 2; coefficients in descending powers, 3 floats each.
void KxDerivePolynomial(float (*out)[3], const float (*c)[3], int n);
// out (rows x cols) = a (rows x inner) * b (inner x cols); out must not be a or b.
void KxMultiplyMatrices(float* out, const float* a, const float* b, int iRows, int iInner, int iCols);
// Row n - 1 of Pascal's triangle in n entries. A null buf is replaced by new float[n], which the caller
// frees with delete[]; n <= 0 gives buf unchanged.
float* KxBinomialRow(float* buf, int n);
// A grid of nv rows of nu points (3 floats each) from the boundary curves c0 (nu points, (0,0) to (1,0)),
// c1 (nv points, (1,0) to (1,1)), c2 (nu points, (1,1) to (0,1)) and c3 (nv points, (0,1) to (0,0)).
// A null out is replaced by new float[3 * nu * nv] (delete[] by the caller). nu or nv below 2: null.
float* KxCoonsPatch(const float* c0, const float* c1, const float* c2, const float* c3, int nu, int nv,
                    float* out);
