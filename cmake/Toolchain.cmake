set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)

add_compile_definitions(QT_NO_CAST_FROM_ASCII QT_NO_KEYWORDS)
if(WIN32)
    # windows.h would define min and max. The code builds against Qt 6.4 as well, so what later versions have
    # deprecated is still used, without a warning.
    add_compile_definitions(NOMINMAX QT_WARN_DEPRECATED_UP_TO=0x060400)
endif()
# Option structs are filled with designated initializers that leave the defaults out.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-missing-field-initializers)

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# mold links only ELF programs.
find_program(MOLD mold)
if(MOLD AND NOT WIN32)
    add_link_options(-fuse-ld=mold)
endif()
add_link_options(LINKER:--as-needed)
