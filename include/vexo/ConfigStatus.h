/// @file
/// Vexo::VEXO_CONFIG_STATUS, the status of an exchange with the agent, as
/// every put, record and text operation returns it (as a uint32_t). Defined
/// once for C and C++ in <vexo/vexo.h>.
#pragma once

#include <vexo/vexo.h>
