/*
 * Keeps the pointer behind GetClient in file scope, initially null.
 */
#include "Brookfen/TCtClient.h"

namespace
{
TCtClient* g_Client = nullptr;
} // namespace

TCtClient* GetClient()
{
    return g_Client;
}
