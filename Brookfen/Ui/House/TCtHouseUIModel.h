#pragma once
// One preview model of the house style window: the style's outside look either as a model file or as a
// creature, in the window's 3D view, remembered with the colour type it was loaded in.
class G3DDfNode;
class G3DMSCreature;

class TCtHouseUIModel
{
  public:
    // Owns whichever of the two is given (exactly one); colour type 0.
    TCtHouseUIModel(G3DDfNode* pNode, G3DMSCreature* pCreature);
    ~TCtHouseUIModel();
    TCtHouseUIModel(const TCtHouseUIModel&) = delete;
    TCtHouseUIModel& operator=(const TCtHouseUIModel&) = delete;

    void Show(int iShow);
    // A creature plays on at half speed; a model file stands still.
    void NextFrame(int iSteps);
    // Where the view's camera stands: a creature's "cam" part, else a fixed place above the front left.
    void GetCameraPosition(float* pPosition, float* pFacing, float* pUp);

    int GetColorType() const { return m_iColorType; }
    void SetColorType(int iColorType) { m_iColorType = iColorType; }
    G3DDfNode* GetNode() const { return m_pNode; }
    G3DMSCreature* GetCreature() const { return m_pCreature; }

  private:
    G3DMSCreature* m_pCreature;
    G3DDfNode* m_pNode;
    int m_iColorType = 0;
};
