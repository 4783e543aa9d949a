# The disk that fails when told to, from the table engine's tests.
target_sources(products_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../platform/xbase/faulty_disk.cpp)
target_include_directories(products_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
