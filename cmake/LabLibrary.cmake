# lab_include_root(TARGET [PREFIX p] FOLDERS f...)
# Gives TARGET an include root of its own that holds only its folders, so
# that "calc/trials.h" (or "common/core/messages.h" with PREFIX common) is
# found by TARGET and by what links it, and a library or program that does
# not link it cannot include its files. The root is a folder of the build
# tree with a link to each source folder.
function(lab_include_root TARGET)
  cmake_parse_arguments(R "" "PREFIX" "FOLDERS" ${ARGN})
  set(_root ${CMAKE_BINARY_DIR}/include/${TARGET})
  set(_dir ${_root})
  if(R_PREFIX)
    set(_dir ${_root}/${R_PREFIX})
  endif()
  file(MAKE_DIRECTORY ${_dir})
  foreach(f IN LISTS R_FOLDERS)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${f} ${_dir}/${f} SYMBOLIC)
  endforeach()
  get_target_property(_type ${TARGET} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${TARGET} INTERFACE ${_root})
  else()
    target_include_directories(${TARGET} PUBLIC ${_root})
  endif()
endfunction()

# lab_include_probe(NAME TARGET HEADER [FOUND])
# A test that compiles one line, #include "HEADER", with TARGET's include
# directories: it passes when the header is not found, or with FOUND when it
# compiles. It keeps the include roots honest.
function(lab_include_probe NAME TARGET HEADER)
  cmake_parse_arguments(P "FOUND" "" "" ${ARGN})
  set(_src ${CMAKE_BINARY_DIR}/includeprobes/${NAME}.cpp)
  file(WRITE ${_src} "#include \"${HEADER}\"\n")
  set(_inc "$<TARGET_PROPERTY:${TARGET},INCLUDE_DIRECTORIES>")
  add_test(NAME ${NAME}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++17 -fPIC -fsyntax-only
      "$<$<BOOL:${_inc}>:-I$<JOIN:${_inc},;-I>>" ${_src}
    COMMAND_EXPAND_LISTS)
  if(NOT P_FOUND)
    string(REGEX REPLACE "([.+])" "\\\\\\1" _re "${HEADER}")
    set_tests_properties(${NAME} PROPERTIES
      PASS_REGULAR_EXPRESSION "${_re}.*(No such file|not found)")
  endif()
  set_tests_properties(${NAME} PROPERTIES LABELS structure)
endfunction()
