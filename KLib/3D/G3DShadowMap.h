#pragma once
// Ground-shadow images of a space: each image covers an axis-aligned area and answers the shadow colour
// under a point. Images are read once through the engine's sprite loader and kept as plain colours.
#include "KLib/2D/G2DColor.h"
#include "KLib/Utility/GUtSafeMap.h"
#include "KLib/Utility/GUtString.h"
#include "KLib/Utility/GUtTypes.h"

#include <cstdint>

class _G3DShadowImage
{
  public:
    _G3DShadowImage() = default;
    virtual ~_G3DShadowImage();
    _G3DShadowImage(const _G3DShadowImage&) = delete;
    _G3DShadowImage& operator=(const _G3DShadowImage&) = delete;

    // 1 with the pixels read, 0 (logged) when the image cannot be loaded or does not fit the asked size
    // and a known format.
    int LoadShadowImage(float fMinX, float fMaxX, float fMinY, float fMaxY, float fMinZ, float fMaxZ,
                        const char* pFile, int iWidth, int iHeight, int iUniverseIdx);

    // Row 0 is the top of the image, at maxY. 1 when the point maps into the image, else 0 with the
    // colour untouched.
    int GetShadow(float fX, float fY, G2DColor& rColor) const;
    int GetShadow(float fX, float fY, float fZ, G2DColor& rColor) const;
    BOOL Contains(float fX, float fY) const;
    BOOL Contains(float fX, float fY, float fZ) const;

    const GUtString& GetName() const { return m_sName; }
    int GetWidth() const { return m_iWidth; }
    int GetHeight() const { return m_iHeight; }

  private:
    GUtString m_sName;
    G2DColor* m_pPixels = nullptr; // width x height, row-major
    int m_iWidth = 0;
    int m_iHeight = 0;
    float m_fMinX = 0.0f, m_fMaxX = 0.0f;
    float m_fMinY = 0.0f, m_fMaxY = 0.0f;
    float m_fMinZ = 0.0f, m_fMaxZ = 0.0f;
    float m_fCellWidth = 0.0f;
    float m_fCellHeight = 0.0f;
};

class G3DShadowMap
{
  public:
    G3DShadowMap();
    virtual ~G3DShadowMap();
    G3DShadowMap(const G3DShadowMap&) = delete;
    G3DShadowMap& operator=(const G3DShadowMap&) = delete;

    // The new image's id (ids are never reused), or -1 with nothing added: the image failed to load, or
    // the size or the area is empty (logged).
    int AddShadowImage(float fMinX, float fMaxX, float fMinY, float fMaxY, float fMinZ, float fMaxZ,
                       const char* pFile, int iWidth, int iHeight, int iUniverseIdx);
    // Removes the first image (by id) of that name; the map's removal result.
    BOOL RemoveShadowImage(const char* pFile);
    // The first image (by id) whose area holds the point decides; 0 when none does.
    int GetShadow(float fX, float fY, G2DColor& rColor);
    int GetShadow(float fX, float fY, float fZ, G2DColor& rColor);

  private:
    GUtSafePtrMap<int, _G3DShadowImage> m_Images;
    int m_iNextID = 0;
};
