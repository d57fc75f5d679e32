#pragma once
// What the fading of view-blocking objects works on: a model's or a scene creature's engine object,
// compared by value (both pointers and the kind).
#include <tuple>

class MSnModel;
class MSnCreature;

class TCt3DShowTarget
{
  public:
    enum
    {
        kEmpty = 0,
        kModel = 1,
        kCreature = 2,
    };

    TCt3DShowTarget() = default;
    explicit TCt3DShowTarget(MSnModel* pModel) : m_pModel(pModel), m_iKind(pModel ? kModel : kEmpty) {}
    explicit TCt3DShowTarget(MSnCreature* pCreature)
        : m_pCreature(pCreature), m_iKind(pCreature ? kCreature : kEmpty)
    {
    }

    // Each does nothing for an empty target.
    void SetOpacity(float fOpacity) const;
    void Show(int bShow) const;
    // 0 for an empty target.
    float GetOpacity() const;

    MSnModel* GetModel() const { return m_pModel; }
    MSnCreature* GetCreature() const { return m_pCreature; }
    int GetKind() const { return m_iKind; }

    bool operator==(const TCt3DShowTarget& o) const
    {
        return m_pModel == o.m_pModel && m_pCreature == o.m_pCreature && m_iKind == o.m_iKind;
    }
    bool operator<(const TCt3DShowTarget& o) const
    {
        return std::tie(m_pModel, m_pCreature, m_iKind) < std::tie(o.m_pModel, o.m_pCreature, o.m_iKind);
    }

  private:
    MSnModel* m_pModel = nullptr;
    MSnCreature* m_pCreature = nullptr;
    int m_iKind = kEmpty;
};
