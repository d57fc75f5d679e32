#include "engine/world/iLSyGameWorld.h"

#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"

#include <algorithm>

iLSyGameWorld::~iLSyGameWorld()
{
    for (iL3DMaterial* pMaterial : m_Materials)
    {
        KxUnregisterMaterial(pMaterial);
        delete pMaterial;
    }
}

int iLSyGameWorld::Adopt(iL3DMaterial* pMaterial)
{
    m_Materials.push_back(pMaterial);
    return KxRegisterMaterial(pMaterial);
}

int iLSyGameWorld::CreateMaterial(const char*, int, const float*, const float*, const float*, float,
                                  const float*, int iAlpha, int, int, int, const char* pSecondName, int, int)
{
    auto* pMaterial = new iL3DMaterial;
    pMaterial->m_iAlpha = (iAlpha || pSecondName) ? 1 : 0;
    pMaterial->m_iColorKey = iAlpha;
    return Adopt(pMaterial);
}

int iLSyGameWorld::CloneMaterial(int iMaterial)
{
    const iL3DMaterial* pSource = KxFindMaterial(iMaterial);
    if (!pSource)
        return -1;
    auto* pMaterial = new iL3DMaterial;
    pMaterial->m_iAlpha = pSource->m_iAlpha;
    pMaterial->m_iColorKey = pSource->m_iColorKey;
    return Adopt(pMaterial);
}

int iLSyGameWorld::CopyMaterial(int iMaterial, int)
{
    return CloneMaterial(iMaterial);
}

void iLSyGameWorld::DeleteMaterial(int iMaterial)
{
    iL3DMaterial* pMaterial = KxFindMaterial(iMaterial);
    if (!pMaterial)
        return;
    if (pMaterial->m_iRefCount > 0)
        --pMaterial->m_iRefCount;
    if (pMaterial->m_iRefCount != 0)
        return;
    auto it = std::find(m_Materials.begin(), m_Materials.end(), pMaterial);
    if (it == m_Materials.end())
        return; // a record this world did not make is not its to free
    m_Materials.erase(it);
    KxUnregisterMaterial(pMaterial);
    delete pMaterial;
}

int iLSyGameWorld::ReferencePoseSet(uint32_t uPoseSet)
{
    return uPoseSet != 0 ? 1 : 0;
}

int iLSyGameWorld::ReferenceBlendTreeSet(uint32_t uBlendTreeSet)
{
    return uBlendTreeSet != 0 ? 1 : 0;
}

void iLSyGameWorld::DeletePoseSet(uint32_t) {}

void iLSyGameWorld::DeleteBlendTreeSet(uint32_t) {}

uint32_t iLSyGameWorld::GetGraphicDevice()
{
    return 0;
}

const char* iLSyGameWorld::GetExtraPath()
{
    return "";
}

const char* iLSyGameWorld::GetImagePath()
{
    return "";
}

iLSyOmniFile* iLSyGameWorld::GetOmniFile(int)
{
    return nullptr;
}

int iLSyGameWorld::GetFontCharSet()
{
    return 1;
}
