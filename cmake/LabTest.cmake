# lab_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2 [WINDOWS])
# Builds one Qt Test executable and registers it with CTest. Every test runs
# with the offscreen platform and the Russian locale unless it sets its own;
# WINDOWS marks a test that needs Qt Widgets.
function(lab_add_test NAME)
  cmake_parse_arguments(T "WINDOWS" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${NAME} ${T_SOURCES})
  set_target_properties(${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${NAME} PRIVATE Qt6::Test lab_common_tests ${T_LIBS})
  if(T_WINDOWS)
    target_link_libraries(${NAME} PRIVATE Qt6::Widgets)
  endif()
  add_test(NAME ${NAME} COMMAND ${NAME})
  set_tests_properties(${NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LAB_RUN_DIR=${LAB_RUN_DIR};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    TIMEOUT 600
    LABELS "${T_LABELS}")
  if(TARGET lab_data)
    add_dependencies(${NAME} lab_data)
  endif()
endfunction()

# lab_add_smoke_test(NAME SCRIPT script [ARGS ...])
# Runs a script against the real programs in the run folder under an Xvfb
# server of its own (1024 × 768, on a display it picks free; ended with the
# script, also on failure or time-out) and with a fresh home and temporary
# folder: tools/xvfb/withxvfb.sh. So smoke tests share nothing and CTest runs
# them side by side like any other test. The script gets the run folder as
# $LAB_RUN_DIR and a folder for its screenshots as $LAB_ARTIFACTS.
function(lab_add_smoke_test NAME)
  cmake_parse_arguments(T "" "SCRIPT" "ARGS;DEPENDS" ${ARGN})
  if(NOT LAB_SMOKE_TESTS)
    return()
  endif()
  set(_artifacts ${CMAKE_BINARY_DIR}/artifacts/${NAME})
  add_test(NAME ${NAME}
    COMMAND bash ${CMAKE_SOURCE_DIR}/tools/xvfb/withxvfb.sh --fresh 1024x768 bash ${T_SCRIPT} ${T_ARGS})
  set(_env "LAB_RUN_DIR=${LAB_RUN_DIR};LAB_ARTIFACTS=${_artifacts};LAB_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
  if(LAB_SANITIZE)
    # The programs of the sanitizer build run with leak checks, the OpenGL
    # drivers kept loaded for them (tools/sanitizer/keepdrivers.cpp). ASan
    # (clang 14) follows dynamic TLS through __tls_get_addr wrongly under
    # glibc 2.36: the leak check then meets a block of the main thread with a
    # made-up range (0x22b1, 32 GB long) and its tracer crashes ("Tracer
    # caught signal 11") in about one end of eight; it is not followed.
    list(APPEND _env
      "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan.supp:print_suppressions=0"
      "ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0"
      "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
      "LD_PRELOAD=$<TARGET_FILE:lab_keepdrivers>")
  endif()
  set_tests_properties(${NAME} PROPERTIES
    ENVIRONMENT "${_env}"
    TIMEOUT 600
    LABELS smoke)
endfunction()

# lab_add_smoke_script(NAME SCRIPT script [ARGS ...])
# A smoke script as tests: one test NAME_<case> for each function
# case_<case>() the script defines (the script then runs the cases named as
# its arguments, after ARGS), so that a long script runs as many short tests
# side by side; a script without cases is the one test NAME.
function(lab_add_smoke_script NAME)
  cmake_parse_arguments(T "" "SCRIPT" "ARGS" ${ARGN})
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${T_SCRIPT})
  file(STRINGS ${T_SCRIPT} _cases REGEX "^case_[A-Za-z0-9_]+\\(\\) *{")
  if(NOT _cases)
    lab_add_smoke_test(${NAME} SCRIPT ${T_SCRIPT} ARGS ${T_ARGS})
    return()
  endif()
  foreach(c IN LISTS _cases)
    string(REGEX REPLACE "^case_([A-Za-z0-9_]+).*" "\\1" c "${c}")
    lab_add_smoke_test(${NAME}_${c} SCRIPT ${T_SCRIPT} ARGS ${T_ARGS} ${c})
  endforeach()
endfunction()

# lab_add_test_dir(LIBS libs... [WINDOWS])
# Every tst_<name>.cpp in the calling folder becomes the test <prefix>_<name>
# (prefix: the program folder and the module folder), and every
# smoke_<name>.sh a smoke test of the real programs (one a case, see
# lab_add_smoke_script).
function(lab_add_test_dir)
  cmake_parse_arguments(T "WINDOWS" "PREFIX" "LIBS" ${ARGN})
  if(NOT T_PREFIX)
    file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    string(REPLACE "/tests" "" _rel "${_rel}")
    string(REPLACE "/" "_" T_PREFIX "${_rel}")
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tst_*.cpp)
  foreach(t IN LISTS _tests)
    get_filename_component(_name ${t} NAME_WE)
    string(REGEX REPLACE "^tst_" "" _name ${_name})
    if(T_WINDOWS)
      lab_add_test(${T_PREFIX}_${_name} SOURCES ${t} LIBS ${T_LIBS} WINDOWS)
    else()
      lab_add_test(${T_PREFIX}_${_name} SOURCES ${t} LIBS ${T_LIBS})
    endif()
  endforeach()
  file(GLOB _smokes CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/smoke_*.sh)
  foreach(s IN LISTS _smokes)
    get_filename_component(_name ${s} NAME_WE)
    lab_add_smoke_script(${T_PREFIX}_${_name} SCRIPT ${s})
  endforeach()
endfunction()

# lab_page_engine_test(NAME)
# For a test made by lab_add_test that measures pages in the page engine: links
# Qt WebEngine and the page test helpers, and adds NAME_scale2, the same test
# at scale factor 2.
function(lab_page_engine_test NAME)
  target_link_libraries(${NAME} PRIVATE Qt6::WebEngineWidgets)
  get_test_property(${NAME} ENVIRONMENT _env)
  add_test(NAME ${NAME}_scale2 COMMAND ${NAME})
  set_tests_properties(${NAME}_scale2 PROPERTIES ENVIRONMENT "${_env};QT_SCALE_FACTOR=2" TIMEOUT 600)
  lab_page_engine_sanitizer(${NAME} ${NAME}_scale2)
endfunction()

# lab_page_engine_sanitizer(TEST...)
# For the tests (those that exist) that run the page engine in the sanitizer
# build: whenever a page goes (at exit, or when a view is made anew),
# Chromium inside Qt WebEngine frees an object of 88 bytes through a base of
# 24 (new-delete-type-mismatch under ~WebContentsAdapter, every frame in
# libQt6WebEngineCore), which aborts the run. That is the library's own.
# ASan (clang 14) has no suppression by frame for this report, only the
# global option, so it is turned off for these tests alone; every other test
# keeps the check.
function(lab_page_engine_sanitizer)
  if(NOT LAB_SANITIZE)
    return()
  endif()
  foreach(t IN LISTS ARGN)
    if(TEST ${t})
      set_tests_properties(${t} PROPERTIES
        ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
    endif()
  endforeach()
endfunction()
