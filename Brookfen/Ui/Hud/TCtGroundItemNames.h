#pragma once
// The name labels over the items lying near the player while Space or Shift is held; a click on a label
// picks the item up. Labels are kept by ground item id only, so an item taken away between two steps is
// never touched through a stale pointer.
#include "KLib/UI/GUiBaseTypes.h"

#include <map>

class GUiText;
class GUiView;
class TCtItem;

class TCtGroundItemNames
{
  public:
    enum
    {
        kMaxShown = 15,
        kCheckSteps = 30,
        kPixelsPerByte = 7,
        kLabelHeight = 12,
        kKeyShift = 0x10,
        kKeySpace = 0x20,
    };

    explicit TCtGroundItemNames(GUiView* pParent);
    ~TCtGroundItemNames();
    TCtGroundItemNames(const TCtGroundItemNames&) = delete;
    TCtGroundItemNames& operator=(const TCtGroundItemNames&) = delete;

    void Show();
    void Hide();
    // Labels one more ground item while shown; the limit of Show does not apply.
    void Add(int iItemID);
    void Remove(int iItemID);
    void Step(int iSteps);
    bool OnLClick(const GUiPoint& p);
    // The id of the first label under the point while shown, else 0.
    int HitTest(const GUiPoint& p) const;
    void AttachToControl();

    bool IsShown() const { return m_bShown; }
    // The label of that item, or null.
    GUiText* GetLabel(int iItemID) const;
    const std::map<int, GUiText*>& GetLabels() const { return m_Labels; }
    int* GetCameraObserver() { return &m_iCameraObserver; }

  private:
    void _Clear();
    // Null when the item has no model or the view could not be made.
    GUiText* _MakeLabel(TCtItem& item);

    int m_iCameraObserver = 0;
    GUiView* m_pParent;
    bool m_bShown = false;
    int m_iStepCount = 0;
    std::map<int, GUiText*> m_Labels;
};
