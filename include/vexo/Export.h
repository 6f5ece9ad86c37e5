/// @file
/// Export control for the library's public symbols: VEXO_API, defined once
/// for C and C++ in <vexo/vexo.h>.
///
/// A shared build compiles the library with VEXO_BUILDING_SHARED and hands
/// VEXO_USING_SHARED to its consumers (CMake does both); a static build needs
/// neither.
#pragma once

#include <vexo/vexo.h>
