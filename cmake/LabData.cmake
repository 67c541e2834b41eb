# Copies data/ into the run folder beside the executables; only changed files
# are copied again.
file(GLOB_RECURSE LAB_DATA_FILES CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/data ${CMAKE_SOURCE_DIR}/data/*)
set(LAB_DATA_OUTPUTS)
foreach(f IN LISTS LAB_DATA_FILES)
  add_custom_command(OUTPUT ${LAB_RUN_DIR}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/data/${f} ${LAB_RUN_DIR}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${f}
    VERBATIM)
  list(APPEND LAB_DATA_OUTPUTS ${LAB_RUN_DIR}/${f})
endforeach()
add_custom_target(lab_data ALL DEPENDS ${LAB_DATA_OUTPUTS})
