# Cross-builds for 64-bit Windows with MinGW-w64, against the stack that scripts/windows-stack.sh builds.
if(NOT DEFINED ENV{QM_WINDOWS_STACK})
    execute_process(COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/../scripts/windows-stack.sh --path
                    OUTPUT_VARIABLE stack RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
        message(FATAL_ERROR "The Windows stack is not built: run scripts/windows-stack.sh first")
    endif()
    # Also for the checks that CMake compiles in projects of their own, which read this file again.
    set(ENV{QM_WINDOWS_STACK} ${stack})
endif()
include($ENV{QM_WINDOWS_STACK}/toolchain.cmake)
