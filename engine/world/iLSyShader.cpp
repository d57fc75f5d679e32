/*
 * Finds a shader's id in the table that its kind selects.
 */
#include "engine/world/iLSyShader.h"

#include "engine/world/KxObjectTable.h"

uint32_t iLSyShader::GetID() const
{
    return m_bPixel ? KxGetPixelShaderID(this) : KxGetVertexShaderID(this);
}
