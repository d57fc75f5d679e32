/*
 * Keeps the names of a creature's parts as strings; no file is opened here. The setters store a
 * copy and pass that copy through _ApplyCase, while the skins sit in a list read by index or by a
 * first/next walk.
 */
#include "KLib/3D/G3DMSData.h"

namespace
{
// Turns a null item into a null name, so an ended walk needs no extra check. The cast relies on
// the list holding GUtStringListData, the type AddSkinFile adds.
const GUtString* NameOf(GUtListData* pItem)
{
    return pItem ? &static_cast<GUtStringListData*>(pItem)->m_String : nullptr;
}
} // namespace

G3DMSData::G3DMSData(BOOL bCaseSensitive) : m_bCaseSensitive(bCaseSensitive) {}

G3DMSData::~G3DMSData()
{
    m_SkinList.Clear();
}

G3DMSData& G3DMSData::operator=(const G3DMSData& other)
{
    // Without this, the Clear below would empty the very list that is to be copied.
    if (this == &other)
        return *this;
    // m_bCaseSensitive is not copied. From a case sensitive source, skeleton "Bone" stays "Bone"
    // in an upper-casing target, while skin "Body" becomes "BODY".
    m_SkeletonFile = other.m_SkeletonFile;
    m_MotionFile = other.m_MotionFile;
    m_SkinList.Clear();
    // The other's list is walked by position so that its cursor stays where it was.
    GUtLList& source = const_cast<GUtLList&>(other.m_SkinList);
    for (int i = 0; i < source.GetCount(); ++i)
        if (const GUtString* pName = NameOf(source.GetAt(i)))
            AddSkinFile(*pName);
    return *this;
}

void G3DMSData::_ApplyCase(GUtString& sName) const
{
    if (!m_bCaseSensitive)
        sName.Upper();
}

void G3DMSData::SkeletonFile(const GUtString& sFile)
{
    m_SkeletonFile = sFile;
    _ApplyCase(m_SkeletonFile);
}

void G3DMSData::MotionFile(const GUtString& sFile)
{
    m_MotionFile = sFile;
    _ApplyCase(m_MotionFile);
}

void G3DMSData::AddSkinFile(const GUtString& sFile)
{
    GUtStringListData* pItem = new GUtStringListData(sFile);
    _ApplyCase(pItem->m_String);
    m_SkinList.Add(pItem);
}

void G3DMSData::SwitchSkinFile(int iIndex, const GUtString& sFile)
{
    if (iIndex < 0 || iIndex >= m_SkinList.GetCount())
        return;
    GUtListData* pItem = m_SkinList.GetAt(iIndex);
    if (!pItem)
        return;
    GUtString& rName = static_cast<GUtStringListData*>(pItem)->m_String;
    rName = sFile;
    _ApplyCase(rName);
}

const GUtString* G3DMSData::GetSkin(int iIndex)
{
    if (iIndex < 0 || iIndex >= m_SkinList.GetCount())
        return nullptr;
    return NameOf(m_SkinList.GetAt(iIndex));
}

const GUtString* G3DMSData::GetFirstSkin()
{
    return NameOf(m_SkinList.GetFirst());
}

// Steps the cursor that GetFirstSkin set; a second walk on the same object moves it too.
const GUtString* G3DMSData::GetNextSkin()
{
    return NameOf(m_SkinList.GetNext());
}

void G3DMSData::Reset()
{
    m_SkeletonFile = "";
    m_MotionFile = "";
    ResetSkins();
}

void G3DMSData::ResetSkins()
{
    m_SkinList.Clear();
}
