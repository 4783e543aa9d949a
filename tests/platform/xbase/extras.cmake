add_executable(table_writer ${CMAKE_CURRENT_LIST_DIR}/companions/table_writer.cpp)
target_link_libraries(table_writer PRIVATE qm_xbase)
add_dependencies(xbase_tests table_writer)
target_compile_definitions(xbase_tests PRIVATE TABLE_WRITER="$<TARGET_FILE:table_writer>"
                                               COMPANIONS="${CMAKE_CURRENT_LIST_DIR}/companions")
add_executable(two_table_writer ${CMAKE_CURRENT_LIST_DIR}/companions/two_table_writer.cpp)
target_link_libraries(two_table_writer PRIVATE qm_xbase)
add_dependencies(xbase_tests two_table_writer)
target_compile_definitions(xbase_tests PRIVATE TWO_TABLE_WRITER="$<TARGET_FILE:two_table_writer>")
