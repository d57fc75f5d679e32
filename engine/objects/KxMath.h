#pragma once
// The engine's own vector, quaternion and matrix arithmetic on plain float arrays.
// Row vectors multiplied on the left (p' = p * M), row-major matrices with the translation in the last
// row; 4x3 matrices are three axis rows and a translation row (fourth column implicitly 0, 0, 0, 1).
// Quaternions are w, x, y, z. Angles are degrees, pi is 3.14159. Clip space is Direct3D's:
// -w < x < w, -w < y < w, 0 < z < w.

// Below this a length (or squared length, for KxCross) counts as zero.
const double KX_TINY = 0.00001;
const float KX_PI = 3.14159f;

// v / |v|, or (0, 0, 0) when |v| < KX_TINY. Returns v.
float* KxNormalizeVector3(float* v);
// The same over four components.
float* KxNormalizeQuaternion(float* q);
// out = a x b normalised; (0, 0, 0) when the squared length of a x b is below KX_TINY.
void KxCross(float* out, const float* a, const float* b);

// The axis is used as given (not normalised).
void KxAxisAngleToQuaternion(float fAngle, const float* axis, float* q);
// Angle 0 and axis (0, 0, 1) when the vector part is (nearly) zero. w is not clamped before acos.
void KxQuaternionToAxisAngle(const float* q, float* pAngle, float* axis);
// Along the shorter arc; the result is not renormalised.
void KxSlerp(const float* a, const float* b, float t, float* out);
// m is 4x3 with a zero translation; p * m rotates p by q.
void KxQuaternionToMatrix(const float* q, float* m);
// From the rotation part of a 4x3 matrix; KxQuaternionToMatrix gives m back (up to the sign of q).
void KxMatrixToQuaternion(const float* m, float* q);

// out = (x, y, z, 1) * m, the first three components; out may be p.
void KxTransformPoint(float* out, const float* p, const float* m44);
void KxTransformPoint4x3(float* out, const float* p, const float* m43);
// a x b, not normalised; out may be a or b.
void KxCrossVector3(float* out, const float* a, const float* b);
// The unit vector of an axis code (+X, +Y, +Z, -X, -Y, -Z for 0 to 5); an unknown code leaves out.
// With size 4 the fourth component becomes 1.
void KxAxisVector(float* out, int iCode, int iSize);

void KxSetIdentity43(float* m);
void KxSetIdentity44(float* m);
void KxExpandMatrix43(const float* in, float* out);
// out must not be in.
void KxTransposeMatrix44(const float* in, float* out);
// out = a * b; out may be a or b.
void KxMultiplyMatrix44(float* out, const float* a, const float* b);
// out = a * b for affine a and b (fourth columns 0, 0, 0, 1). out must differ from a and b.
void KxMultiplyAffine44(float* out, const float* a, const float* b);
// out = a * b for affine a and a perspective-shaped b (b[0][1..3], b[1][0], b[1][2], b[1][3] taken as 0).
// out must differ from a and b.
void KxMultiplyByProjection44(float* out, const float* a, const float* b);
// 4x3 product; out may alias a or b.
void KxMultiplyMatrix43(float* out, const float* a, const float* b);
// a (4x3, extended) * b (4x4) into a 4x4; out may alias b.
void KxMultiplyMatrix43By44(float* out, const float* a, const float* b);
// LU decomposition with implicit pivoting. A zero pivot becomes 1e-7, so a singular matrix (a row of
// zeros included) gives large values, never a division by zero. out must not be in.
void KxInverseMatrix(const float* in, float* out);

float KxExp(float x);
// Non-finite for x <= 0.
float KxLog(float x);
// 0 for a = 0, else KxExp(KxLog(a) * b).
float KxPower(float a, float b);
// t = (value - start) / length shaped by the curve: 1 square root, 2 cube root, 3 t^2, 4 t^3, 5 and 6
// S-curves about 0.5 (through square roots, through squares); any other curve (0 linear) t itself.
float KxGetInterpolationWeight(float fValue, float fStart, float fLength, int iCurve);
// preferred three times in four when it lies in [min, max]; otherwise a scattered draw in [min, max].
// max < min gives min.
int KxRandomInteger(int iMin, int iMax, int iPreferred);

// box: min x, max x, min y, max y, min z, max z; m: the 4x4 matrix to clip space.
// 1 outside, 2 wholly inside, 3 crossing.
int KxClassifyBoxInFrustum(const float* box, const float* m);
// 0 outside, 1 possibly visible.
int KxIsBoxInFrustum(const float* box, const float* m);
