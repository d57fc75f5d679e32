#pragma once
// Constants shared by the application framework: stub states, stub types and link protocols.

class GDsBase
{
  public:
    enum
    {
        GDS_NULL = 0,
    };
    // Stub states.
    enum
    {
        GDS_SERVICE_CONNECTED = 0,
        GDS_SERVICE_RUNNING = 1,
        GDS_SERVICE_NOT_RUNNING = 2,
        GDS_SERVICE_DISCONNECTED = 3,
    };
    // Stub types: the kind of peer on the other side.
    enum
    {
        GDS_STUBTYPE_MASTER_SERVER = 3,
        GDS_STUBTYPE_REGION_SERVER = 8,
        GDS_STUBTYPE_GATEWAY = 11,
        GDS_STUBTYPE_LOGIN_SERVER = 12,
    };
};

enum
{
    GDSLINKPROTOCOL_TCP = 1,
    GDSLINKPROTOCOL_UDP = 2,
    GDSLINKPROTOCOL_TWIN = 3,
};
