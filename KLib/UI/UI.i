// The UI toolkit's constants for scripts.
%{
#include "KLib/UI/GUiTypes.h"
%}
%include "KLib/UI/GUiTypes.h"
