#pragma once
// What a skeletal creature is made of: a skeleton file, a motion file and its skin files. Unless built
// case sensitive, every name stored through the setters is upper-cased.
#include "KLib/Utility/GUtLList.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

class G3DMSData
{
  public:
    explicit G3DMSData(BOOL bCaseSensitive = FALSE);
    virtual ~G3DMSData();
    G3DMSData(const G3DMSData&) = delete;
    // Names are copied as they are; the skins are added again, so they follow this object's case rule.
    G3DMSData& operator=(const G3DMSData& other);

    void SkeletonFile(const GUtString& sFile);
    const GUtString& SkeletonFile() const { return m_SkeletonFile; }
    void MotionFile(const GUtString& sFile);
    const GUtString& MotionFile() const { return m_MotionFile; }

    void AddSkinFile(const GUtString& sFile);
    // Nothing when there is no skin iIndex.
    void SwitchSkinFile(int iIndex, const GUtString& sFile);
    // Null when there is no skin iIndex.
    const GUtString* GetSkin(int iIndex);
    // A walk with the list's own cursor; null at the end.
    const GUtString* GetFirstSkin();
    const GUtString* GetNextSkin();
    int SkinSize() const { return m_SkinList.GetCount(); }

    void Reset();
    void ResetSkins();

    BOOL IsCaseSensitive() const { return m_bCaseSensitive; }

    GUtString m_SkeletonFile;
    GUtString m_MotionFile;
    GUtLList m_SkinList; // of GUtStringListData, owned
    BOOL m_bCaseSensitive;

  private:
    void _ApplyCase(GUtString& sName) const;
};
