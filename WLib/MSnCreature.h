#pragma once
// A creature placed in a scene: where it stands and whether it is shown. Its poses, skin and sound
// join it when the scene's creatures are loaded from model files.
#include "KLib/Math/GMhVector.h"
#include "KLib/Utility/GUtTypes.h"

class MSnCreature
{
  public:
    MSnCreature();
    virtual ~MSnCreature();
    MSnCreature(const MSnCreature&) = delete;
    MSnCreature& operator=(const MSnCreature&) = delete;

    const GMhVector& Position() const { return m_Position; }
    void SetPosition(const GMhVector& position) { m_Position = position; }
    // The facing, (1, 0, 0) until set.
    const GMhVector& Face() const { return m_Face; }
    void SetFace(const GMhVector& face) { m_Face = face; }

    virtual void Show(BOOL bShow);
    BOOL IsShow() const { return m_bShow; }

  private:
    GMhVector m_Position;
    GMhVector m_Face;
    BOOL m_bShow;
};
