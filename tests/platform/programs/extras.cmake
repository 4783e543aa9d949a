add_executable(program_writer ${CMAKE_CURRENT_LIST_DIR}/companions/program_writer.cpp)
target_link_libraries(program_writer PRIVATE qm_programs)
add_dependencies(programs_tests program_writer)
# The other xBase program that writes beside ours. Wine hands a Linux program a Windows path that it cannot open, so
# the Windows build has a Windows one, written apart from our engine.
if(WIN32)
    add_executable(other_writer ${CMAKE_CURRENT_LIST_DIR}/companions/other_writer_windows.cpp)
    target_link_libraries(other_writer PRIVATE shell32)
    add_dependencies(programs_tests other_writer)
    set(other_writer $<TARGET_FILE:other_writer>)
else()
    set(other_writer ${CMAKE_CURRENT_LIST_DIR}/companions/other_writer.py)
endif()
target_compile_definitions(programs_tests PRIVATE PROGRAM_WRITER="$<TARGET_FILE:program_writer>"
                                                  OTHER_WRITER="${other_writer}")
