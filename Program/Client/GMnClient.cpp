// The client's one application object, built before main runs so that every stage and system can reach
// it through GetClient from the first step of start-up on.
#include "Brookfen/Client/TCtClient.h"

TCtClient g_Client;
