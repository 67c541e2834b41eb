# lab_add_program(NAME LIBS libs... TESTS folders...)
# The program NAME from main.cpp in the calling folder: built into the run
# folder beside the data, installed with it, and the tests/ of each folder
# named in TESTS added.
function(lab_add_program NAME)
  cmake_parse_arguments(P "" "" "LIBS;TESTS" ${ARGN})
  qt_add_executable(${NAME} main.cpp)
  target_link_libraries(${NAME} PRIVATE ${P_LIBS})
  lab_product_target(${NAME})
  add_dependencies(${NAME} lab_data)
  install(TARGETS ${NAME} RUNTIME DESTINATION lib/networklabs)
  foreach(d IN LISTS P_TESTS)
    add_subdirectory(${d}/tests)
  endforeach()
endfunction()
