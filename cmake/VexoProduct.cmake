# What the packages and the Windows version resources say about the product:
# its maker, its name, and the copyright, read from LICENSE.
set(VEXO_VENDOR "Vexo")
set(VEXO_PRODUCT_NAME "Vexo agent client")

file(READ ${PROJECT_SOURCE_DIR}/LICENSE VEXO_LICENSE)
if(NOT VEXO_LICENSE MATCHES "(Copyright \\(c\\) ([^\n]*))")
  message(FATAL_ERROR "LICENSE has no line \"Copyright (c) YEAR HOLDER\"")
endif()
set(VEXO_COPYRIGHT_LINE "${CMAKE_MATCH_1}")  # Copyright (c) 2026 The Vexo developers
set(VEXO_COPYRIGHT "${CMAKE_MATCH_2}")       # 2026 The Vexo developers
