/// @file
/// The request and response records of one exchange with the agent.
///
/// A payload of up to 8 bytes travels inside Data; a longer one travels in one
/// block of 12 + n bytes: the 12-byte header followed directly by the payload.
#pragma once

#include <cstddef>
#include <cstdint>

#include <vexo/ConfigId.h>

/// The request: a 12-byte header and the first 8 payload bytes.
struct _Vexo_CLIENT_DATA {
    _Vexo_CONFIG_ID ConfigId;    ///< The item asked for.
    _VEXO_CONFIG_DIR Direction;  ///< Get or put.
    int32_t DataLength;          ///< Payload bytes.
    uint8_t Data[8];             ///< The payload, when it fits.
};

/// The response: a 12-byte header and the first 8 payload bytes.
struct _Vexo_SERVER_DATA {
    _Vexo_CONFIG_ID ConfigId;  ///< The item the agent answers for.
    uint32_t Status;           ///< A Vexo::VEXO_CONFIG_STATUS value.
    uint32_t Reserved;         ///< Reserved.
    uint8_t Data[8];           ///< The payload, when it fits.
};

static_assert(sizeof(_Vexo_CLIENT_DATA) == 20, "request record is 20 bytes");
static_assert(offsetof(_Vexo_CLIENT_DATA, Direction) == 4, "Direction at 4");
static_assert(offsetof(_Vexo_CLIENT_DATA, DataLength) == 8, "DataLength at 8");
static_assert(offsetof(_Vexo_CLIENT_DATA, Data) == 12, "Data at 12");
static_assert(sizeof(_Vexo_SERVER_DATA) == 20, "response record is 20 bytes");
static_assert(offsetof(_Vexo_SERVER_DATA, Status) == 4, "Status at 4");
static_assert(offsetof(_Vexo_SERVER_DATA, Reserved) == 8, "Reserved at 8");
static_assert(offsetof(_Vexo_SERVER_DATA, Data) == 12, "Data at 12");
