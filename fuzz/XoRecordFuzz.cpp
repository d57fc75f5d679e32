// Arbitrary bytes as one exported record: the first byte picks the class (dummy, model, light, camera,
// group), the rest is the stream GXpDummy::ReadFromFile reads. Nothing may crash, hang or read outside
// the bytes; a model that is read must hold faces inside its vertices, and writing it back must work.
#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Utility/GUtLog.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace
{
void Quiet(int, const char*, const char*) {}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t uSize)
{
    static const bool s_bQuiet = [] {
        debug_out.SetDisplayCallback(Quiet);
        debug_out.SetScreenOutput(FALSE);
        debug_out.SetFileOutput(FALSE, TRUE); // no side files in the working folder
        return true;
    }();
    (void)s_bQuiet;
    if (uSize < 1 || uSize > 200000)
        return 0;
    FILE* pFile = std::tmpfile();
    if (!pFile)
        return 0;
    std::fwrite(pData + 1, 1, uSize - 1, pFile);
    std::rewind(pFile);
    std::unique_ptr<GXpDummy> pRecord;
    GXpModel* pModel = nullptr;
    switch (pData[0] % 5)
    {
    case 0:
        pRecord.reset(new GXpDummy);
        break;
    case 1:
        pRecord.reset(pModel = new GXpModel);
        break;
    case 2:
        pRecord.reset(new GXpLight);
        break;
    case 3:
        pRecord.reset(new GXpCamera);
        break;
    default:
        pRecord.reset(new GXpGroup);
        break;
    }
    if (pRecord->ReadFromFile(pFile))
    {
        if (pModel)
            for (int32_t i = 0; i < pModel->m_iFaceCount * 5; i += 5)
                for (int k = 2; k < 5; ++k)
                    if (pModel->m_iPolyArray[i + k] < 0 || pModel->m_iPolyArray[i + k] >= pModel->m_iVertexCount)
                        __builtin_trap();
        if (pRecord->m_pController)
        {
            pRecord->m_pController->GoTo(pRecord->m_pController->GetRangeEnd() / 2);
            pRecord->m_pController->Step(3, TRUE);
            pRecord->m_pController->Step(7, FALSE);
        }
        FILE* pOut = std::tmpfile();
        if (pOut)
        {
            pRecord->WriteToFile(pOut);
            std::fclose(pOut);
        }
    }
    std::fclose(pFile);
    return 0;
}
