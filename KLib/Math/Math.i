// Vectors, matrices, quaternions and the free math functions for scripts.
%{
#include "KLib/Math/GMhIntersect.h"
#include "KLib/Math/GMhMatrix.h"
#include "KLib/Math/GMhQuaternion.h"
#include "KLib/Math/GMhScalar.h"
#include "KLib/Math/GMhVector.h"
%}

%ignore GMhTriangle;
%ignore GMhTriangleNormal;
%ignore GMh2DOrientation;
%ignore GMhIsBetween;
%ignore GMh2DIsLineIntersectCircle;
%ignore GMh2DGetCrossPointLineOnCircle;
%ignore GMhAbs;
%ignore GMhMin;
%ignore GMhMax;
%ignore GMhSinR;
%ignore GMhCosR;
%ignore GMhACosR;
%ignore GMhATan2R;
// Shadowed by their const forms, which take the same script objects.
%ignore GMhVector::operator-(float*) const;
%ignore GMhM12::operator-(float*) const;
%ignore GMhM16::operator-(float*) const;
%ignore operator float*;
%ignore operator const float*;

// Constants, not link variables. The library's own tolerance is a float; scripts get the value as
// written, in double precision.
%ignore GMH_PI;
%ignore GMH_DPI;
%ignore GMH_ERROR;

%include "KLib/Math/GMhScalar.h"
%include "KLib/Math/GMhVector.h"
%include "KLib/Math/GMhMatrix.h"
%include "KLib/Math/GMhQuaternion.h"
%include "KLib/Math/GMhIntersect.h"

QM_FLOAT_CONSTANT(GMH_PI)
QM_FLOAT_CONSTANT(GMH_DPI)
%rename("%s") GMH_ERROR;
%constant double GMH_ERROR = 0.00001;
