#pragma once

// TAV_VERSION comes from the project version in CMake; nothing else spells it.
#ifndef TAV_VERSION
#error "TAV_VERSION is defined by the build (src/engine/CMakeLists.txt)"
#endif

// The program's name, as it names itself in the files it writes.
#define TAV_PROGRAM_NAME "TAV Log"

// The program as its captions and exported files name it, two blanks and all:
// "TAV log v  " and the version. A macro so that it joins other literals.
#define TAV_CAPTION "TAV log v  " TAV_VERSION
