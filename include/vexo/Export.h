/// @file
/// Export control for the library's public symbols.
///
/// A shared build compiles the library with VEXO_BUILDING_SHARED and hands
/// VEXO_USING_SHARED to its consumers (CMake does both); a static build needs
/// neither.
///
/// @def VEXO_API
/// Marks a public symbol: exported from or imported into a shared library,
/// nothing in a static one.
#pragma once

#if defined(_WIN32)
#if defined(VEXO_BUILDING_SHARED)
#define VEXO_API __declspec(dllexport)
#elif defined(VEXO_USING_SHARED)
#define VEXO_API __declspec(dllimport)
#else
#define VEXO_API
#endif
#else
#if defined(VEXO_BUILDING_SHARED) || defined(VEXO_USING_SHARED)
#define VEXO_API __attribute__((visibility("default")))
#else
#define VEXO_API
#endif
#endif
