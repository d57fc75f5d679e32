#pragma once
// The model text read on behalf of a model that is more than one node: the caller makes the node of
// each object and takes the lines the model text does not know.
#include <cstdint>
#include <string>
#include <vector>

class iL3DNode;
class iLSyGameWorld;

// The lines after the current one, taken as they come (no comment or empty-line skipping).
class KxModelTextLines
{
  public:
    KxModelTextLines(const char* pText, int iLength, int* pAt) : m_pText(pText), m_iLength(iLength), m_pAt(pAt) {}
    // False at the end of the text; else the next line, trimmed.
    bool Next(std::string& sLine);

  private:
    const char* m_pText;
    int m_iLength;
    int* m_pAt;
};

class KxModelTextHooks
{
  public:
    virtual ~KxModelTextHooks() = default;
    // "BeginObject": the node the object builds on (null: the object is read and dropped).
    virtual iL3DNode* BeginObject(const std::string& sName) = 0;
    // "EndObject": the node the object builds on now.
    virtual iL3DNode* ObjectNode() = 0;
    // A line of a keyword the model text does not know; words[0] is the keyword.
    virtual void Line(const std::vector<std::string>& words, KxModelTextLines& lines) = 0;
};

// Objects are built only at "EndObject"; nothing after the last one is built. Meshes never get weights,
// and "Weight", "NWeight" and "Normal_Smooth" are not keywords.
void KxParseModelText(KxModelTextHooks* pHooks, iLSyGameWorld* pWorld, const char* pText, int iLength);

// One "OBJ " chunk body of a segmented character: the header names the segment, pMakeNode makes its node
// (null: the object is dropped), the mesh is built on it with one frame of vertex count / morph frames
// vertices, and each "FRM " sub-chunk is handed to pFrames with its body and length. False when the
// object did not read whole (what fitted is kept).
bool KxReadCharacterObject(const unsigned char* pBody, uint32_t uSize, iL3DNode* (*pMakeNode)(void*, const std::string&),
                           void (*pFrames)(void*, iL3DNode*, const unsigned char*, uint32_t), void* pUser);
