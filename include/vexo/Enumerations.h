/// @file
/// The enumerations that travel in payloads and records: VEXO_ERROR_CODE at
/// global scope, the others in namespace Vexo. Defined once for C and C++ in
/// <vexo/vexo.h>.
///
/// The library carries these values unchanged in both directions, whether or
/// not they name a member.
#pragma once

#include <vexo/vexo.h>
