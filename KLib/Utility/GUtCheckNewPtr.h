#pragma once
// What the game logic builds passes through here with the text of its constructor call: a null
// result is logged with where it was made, and the caller goes on with the null.
#include "KLib/Utility/GUtLog.h"

template <class T> T* GUtCheckNewPtr(T* pPointer, const char* pExpression, const char* pFile, int iLine)
{
    if (!pPointer)
        debug_out.DisplayMsg(1, "NULL pointer", "Expression: %s\nFile: %s \nLine: %d ",
                             pExpression ? pExpression : "", pFile ? pFile : "", iLine);
    return pPointer;
}
