# lab_include_root(TARGET [PREFIX p] FOLDERS f...)
# Gives TARGET an include root of its own that holds only its folders, so
# that "calc/trials.h" (or "common/core/messages.h" with PREFIX common) is
# found by TARGET and by what links it, and a library or program that does
# not link it cannot include its files. The root is a folder of the build
# tree with a link to each source folder; the compiler's messages name the
# source folders all the same (lab-sourcepaths.sh), and so do __FILE__ and
# the debugging information (-ffile-prefix-map). Every library passes
# through here, so its own code is also built with Qt's string discipline
# (lab_product_target).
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
    set_property(GLOBAL APPEND PROPERTY LAB_INCLUDE_LINKS "${_dir}/${f}/|${CMAKE_CURRENT_SOURCE_DIR}/${f}/")
    list(APPEND _maps "-ffile-prefix-map=${_dir}/${f}/=${CMAKE_CURRENT_SOURCE_DIR}/${f}/")
  endforeach()
  get_target_property(_type ${TARGET} TYPE)
  if(_type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${TARGET} INTERFACE ${_root})
    target_compile_options(${TARGET} INTERFACE ${_maps})
  else()
    target_include_directories(${TARGET} PUBLIC ${_root})
    target_compile_options(${TARGET} PUBLIC ${_maps})
    lab_product_target(${TARGET})
  endif()
endfunction()

# lab_product_target(TARGET)
# What every library and program of the products is built with (their tests
# need not be): Qt's string discipline, no implicit conversion between
# QString and 8-bit strings, and no Q_FOREACH.
function(lab_product_target TARGET)
  target_compile_definitions(${TARGET} PRIVATE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_FOREACH)
  set_property(TARGET ${TARGET} PROPERTY LAB_PRODUCT TRUE)
endfunction()

# Every compile goes through lab-sourcepaths.sh, which gives the compiler's
# messages with the include roots' links replaced by the source folders they
# stand for (the map is written by lab_write_source_paths, at the end of the
# configuration). A launcher set before is kept, after it.
set(LAB_SOURCE_PATHS_MAP ${CMAKE_BINARY_DIR}/include/sourcepaths.sed)
set(CMAKE_CXX_COMPILER_LAUNCHER
  ${CMAKE_SOURCE_DIR}/cmake/lab-sourcepaths.sh ${LAB_SOURCE_PATHS_MAP} ${CMAKE_CXX_COMPILER_LAUNCHER})
set(CMAKE_C_COMPILER_LAUNCHER
  ${CMAKE_SOURCE_DIR}/cmake/lab-sourcepaths.sh ${LAB_SOURCE_PATHS_MAP} ${CMAKE_C_COMPILER_LAUNCHER})

function(lab_write_source_paths)
  get_property(_links GLOBAL PROPERTY LAB_INCLUDE_LINKS)
  set(_sed "")
  foreach(l IN LISTS _links)
    string(REPLACE "|" ";" l "${l}")
    list(GET l 0 _from)
    list(GET l 1 _to)
    string(REGEX REPLACE "(\\.|\\*|\\^|\\$|\\[|\\]|\\|)" "\\\\\\1" _from "${_from}")
    string(REGEX REPLACE "(&|\\\\|\\|)" "\\\\\\1" _to "${_to}")
    string(APPEND _sed "s|${_from}|${_to}|g\n")
  endforeach()
  file(WRITE ${LAB_SOURCE_PATHS_MAP}.new "${_sed}")
  file(COPY_FILE ${LAB_SOURCE_PATHS_MAP}.new ${LAB_SOURCE_PATHS_MAP} ONLY_IF_DIFFERENT)
  file(REMOVE ${LAB_SOURCE_PATHS_MAP}.new)
endfunction()

# lab_include_probe(NAME TARGET HEADER [FOUND])
# A test that compiles one line, #include "HEADER", with TARGET's include
# directories: it passes when that line's own include fails (a header found
# whose own include fails is no refusal), or with FOUND when it compiles. It
# keeps the include roots honest.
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
    # g++: "probe.cpp:1:10: fatal error: h: No such file or directory",
    # clang++: "probe.cpp:1:10: fatal error: 'h' file not found"
    string(REGEX REPLACE "([.+])" "\\\\\\1" _file "${_src}")
    string(REGEX REPLACE "([.+])" "\\\\\\1" _header "${HEADER}")
    set(_re "${_file}:1:[0-9]+: fatal error: '?${_header}'?:? (No such file|file not found)")
    set_tests_properties(${NAME} PROPERTIES
      PASS_REGULAR_EXPRESSION "${_re}")
  endif()
  set_tests_properties(${NAME} PROPERTIES LABELS structure)
endfunction()
