# Each library reaches only its own folders and those of what it links; a
# program reaches none of another program's.
lab_include_probe(structure_book_no_lab coursebook_core "reliabilitylab/store/store.h")
lab_include_probe(structure_book_no_lab_folder coursebook_windows "calc/trials.h")
lab_include_probe(structure_plan_no_lab channelplan_windows "store/store.h")
lab_include_probe(structure_lab_no_plan reliability_windows "model/planmodel.h")
lab_include_probe(structure_core_no_windows reliability_core "windows/tform4.h")
lab_include_probe(structure_core_no_editor reliability_core "editor/tform5.h")
lab_include_probe(structure_core_no_chart reliability_core "chart/resultchart.h")
lab_include_probe(structure_editor_no_windows reliability_editor "windows/forms.h")
lab_include_probe(structure_common_core_no_gui lab_common "common/gui/windows.h")
lab_include_probe(structure_common_gui_no_web lab_common_gui "common/web/pageview.h")
lab_include_probe(structure_check_no_windows reportcheck_check "windows/tform4.h")
lab_include_probe(structure_lab_no_check reliability_windows "check/reportcheck.h")
lab_include_probe(structure_book_own coursebook_core "chaptertests/chaptertests.h" FOUND)
lab_include_probe(structure_windows_editor reliability_windows "editor/tform5.h" FOUND)
lab_include_probe(structure_gui_core lab_common_gui "common/core/messages.h" FOUND)

# A header that is found, but whose own include is not, is no refusal: the
# probe of it must not pass.
set(_fixture ${CMAKE_BINARY_DIR}/includeprobes/fixture)
file(WRITE ${_fixture}/probefixture/found.h "#include \"probefixture/missing.h\"\n")
add_library(structure_probe_fixture INTERFACE)
set_property(TARGET structure_probe_fixture PROPERTY INCLUDE_DIRECTORIES ${_fixture})
lab_include_probe(structure_probe_found_not_refused structure_probe_fixture "probefixture/found.h")
set_tests_properties(structure_probe_found_not_refused PROPERTIES WILL_FAIL TRUE)

# No include of the tree goes up with "..": through the including file's
# folder, or after an include root's link, it would reach past the walls.
# The probe plants such an include in coursebook's core.
add_test(NAME structure_no_relative_includes
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/LabIncludeCheck.cmake)
set(_planted ${CMAKE_BINARY_DIR}/includeprobes/relative)
file(WRITE ${_planted}/coursebook/chaptertests/probe.cpp
  "// planted\n#include \"../../reliabilitylab/store/store.h\"\n")
add_test(NAME structure_relative_include_refused
  COMMAND ${CMAKE_COMMAND} -DROOT=${_planted} -P ${CMAKE_SOURCE_DIR}/cmake/LabIncludeCheck.cmake)
set_tests_properties(structure_relative_include_refused PROPERTIES
  PASS_REGULAR_EXPRESSION "coursebook/chaptertests/probe\\.cpp:2: include \"\\.\\./\\.\\./reliabilitylab/store/store\\.h\"")
set_tests_properties(structure_no_relative_includes structure_relative_include_refused
  PROPERTIES LABELS structure)

# The compiler's messages name the source files, not the include roots'
# links: an error in a header included through a root (the program's
# namespace declared as something else before it).
set(_src ${CMAKE_BINARY_DIR}/includeprobes/structure_messages_name_sources.cpp)
file(WRITE ${_src} "int coursebook;\n#include \"chaptertests/chaptertests.h\"\n")
set(_inc "$<TARGET_PROPERTY:coursebook_core,INCLUDE_DIRECTORIES>")
add_test(NAME structure_messages_name_sources
  COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${CMAKE_CXX_COMPILER} -std=c++17 -fPIC -fsyntax-only -Wfatal-errors
    "-I$<JOIN:${_inc},;-I>" ${_src}
  COMMAND_EXPAND_LISTS)
string(REGEX REPLACE "([.+])" "\\\\\\1" _re "${CMAKE_SOURCE_DIR}/coursebook/chaptertests/chaptertests.h")
string(REGEX REPLACE "([.+])" "\\\\\\1" _links "${CMAKE_BINARY_DIR}/include/")
set_tests_properties(structure_messages_name_sources PROPERTIES
  PASS_REGULAR_EXPRESSION "${_re}"
  FAIL_REGULAR_EXPRESSION "${_links}"
  LABELS structure)

# Every library and program of the products is made through lab_include_root
# or lab_add_program, and so gets Qt's string discipline.
function(lab_check_products DIR)
  get_property(_targets DIRECTORY ${DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t IN LISTS _targets)
    get_target_property(_type ${t} TYPE)
    get_target_property(_product ${t} LAB_PRODUCT)
    if(_type MATCHES "^(STATIC|SHARED|MODULE)_LIBRARY$|^EXECUTABLE$" AND NOT _product)
      message(FATAL_ERROR "${t} (${DIR}/CMakeLists.txt) is a library or program "
        "not made through lab_include_root or lab_add_program (cmake/LabLibrary.cmake)")
    endif()
  endforeach()
  get_property(_dirs DIRECTORY ${DIR} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS _dirs)
    if(NOT d MATCHES "/tests$")
      lab_check_products(${d})
    endif()
  endforeach()
endfunction()
foreach(p IN ITEMS common reliabilitylab channelplanlab coursebook)
  lab_check_products(${CMAKE_SOURCE_DIR}/${p})
endforeach()
lab_write_source_paths()
