#pragma once
// The math library: scalars and random ranges, vectors, matrices, quaternions, intersection and volume
// tests.
#include "KLib/Math/GMhIntersect.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhQuaternion.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Math/GMhVector.h"
#include "KLib/Math/GMhVolume.h"
