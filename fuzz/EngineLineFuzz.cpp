// Arbitrary bytes as an engine text file held in memory: read line by line (advancing by what each line
// consumed), each line trimmed and split as a path. Then the same bytes as a knot vector searched for a
// span. Every line must consume at least one byte and no more than is left; every span must lie in range.
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/KxSpline.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    int iLen = static_cast<int>(uSize > 1 << 20 ? 1 << 20 : uSize);
    int iPos = 0;
    std::string sLine;
    while (iPos < iLen)
    {
        int iConsumed = 0;
        int n = KxReadLineFromMemory(pData + iPos, iLen - iPos, sLine, &iConsumed);
        if (iConsumed < 1 || iConsumed > iLen - iPos || n > iConsumed ||
            (n >= 0 && static_cast<size_t>(n) != sLine.size()))
            __builtin_trap();
        iPos += iConsumed;
        KxTrimString(sLine);
        std::string sFolder, sName, sExt;
        KxSplitPath(sLine.c_str(), &sFolder, &sName, &sExt);
    }

    // Knots: at least degree + 2 floats; the degree from the first byte.
    if (uSize < 1)
        return 0;
    int iDegree = pData[0] % 4;
    std::vector<float> knots((uSize - 1) / sizeof(float));
    if (!knots.empty())
        std::memcpy(knots.data(), pData + 1, knots.size() * sizeof(float));
    int iCount = static_cast<int>(knots.size());
    if (iCount < 2 * iDegree + 2)
        return 0;
    int iLast = iCount - iDegree - 1;
    for (float u : {knots[0], knots[iCount - 1], 0.5f * (knots[iDegree] + knots[iLast])})
    {
        int iSpan = KxFindKnotSpan(-1, iLast, iDegree, u, knots.data());
        if (iSpan < iDegree || iSpan > iLast)
            __builtin_trap();
        float N[KX_MAX_SPLINE_DEGREE + 1];
        if (iSpan < iLast)
            KxBasisFunctions(iSpan, u, iDegree, knots.data(), N);
    }
    return 0;
}
