// 3D creature node constants for scripts.
%{
#include "KLib/3D/G3DCreatureTypes.h"
%}
%include "KLib/3D/G3DCreatureTypes.h"
