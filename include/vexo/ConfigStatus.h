/// @file
/// The status of an exchange with the agent.
#pragma once

#include <cstdint>

namespace Vexo {

/// The status of an exchange, as every put, record and text operation
/// returns it (as a uint32_t). The library makes 0, 1, 2, 4, 5 and 10
/// itself; every other value is the agent's.
enum VEXO_CONFIG_STATUS : int32_t {
    VEXO_CONFIG_STATUS_OK = 0,
    VEXO_CONFIG_STATUS_FAILED = 1,             ///< The transaction failed.
    VEXO_CONFIG_STATUS_INVALID_PARAMETER = 2,  ///< An argument is missing or wrong.
    VEXO_CONFIG_STATUS_UNABLE_TO_OPEN_PIPE = 3,
    VEXO_CONFIG_STATUS_PIPE_BUSY = 4,            ///< vexoConnect could not open the pipe.
    VEXO_CONFIG_STATUS_UNABLE_TO_SET_STATE = 5,  ///< vexoConnect could not set message mode.
    VEXO_CONFIG_STATUS_PIPE_BROKEN = 6,
    VEXO_CONFIG_STATUS_TIMEOUT = 7,
    VEXO_CONFIG_STATUS_INVALID_ID = 8,
    VEXO_CONFIG_STATUS_INVALID_DATA = 9,
    VEXO_CONFIG_STATUS_OUT_OF_MEMORY = 10,  ///< A block or a view's text could not be allocated.
    VEXO_CONFIG_STATUS_UNABLE_TO_UPDATE_REGISTRY = 11,
    VEXO_CONFIG_STATUS_INVALID_ERROR_CODE = 12,
    VEXO_CONFIG_STATUS_NO_MORE_DATA = 13,
    VEXO_CONFIG_STATUS_INVALID = 14,
};

}  // namespace Vexo
