/// @file
/// The library's version. The build reads the project version from here.
#pragma once

#define VEXO_VERSION_MAJOR 5               ///< Major version: changes break callers.
#define VEXO_VERSION_MINOR 0               ///< Minor version: additions.
#define VEXO_VERSION_PATCH 10              ///< Patch level: fixes.
#define VEXO_VERSION_BUILD 2719            ///< Build number.
#define VEXO_VERSION_STRING "5.0.10.2719"  ///< The four numbers as text.
