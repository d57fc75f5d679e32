#pragma once
// A list item that points at a scene object, owning it or not.
#include "KLib/Utility/GUtLList.h"

class MSnNodeEx;

class MSnObjPtrListData : public GUtListData
{
  public:
    MSnObjPtrListData(MSnNodeEx* pObject, BOOL bOwnObject) : m_pObject(pObject), m_bOwnObject(bOwnObject) {}
    ~MSnObjPtrListData() override;
    MSnObjPtrListData(const MSnObjPtrListData&) = delete;
    MSnObjPtrListData& operator=(const MSnObjPtrListData&) = delete;

    MSnNodeEx* m_pObject;
    BOOL m_bOwnObject;
};
