// Quest constants for scripts.
%{
#include "Brookfen/Quest/CQuestTypes.h"
%}
%include "Brookfen/Quest/CQuestTypes.h"
