// The engine API's constants for scripts.
%{
#include "engine/world/KxEngineTypes.h"
%}
%include "engine/objects/KxEngineConstants.h"
%include "engine/world/KxEngineTypes.h"
