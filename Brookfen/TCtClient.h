#pragma once
// The client's one application object, reached everywhere through GetClient.
class TCtClient;

// Null before the object is built and after it is destroyed.
TCtClient* GetClient();
