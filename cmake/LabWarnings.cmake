# Compiler warnings for every target of the tree: -Wall -Wextra with g++ and
# clang++ alike, and errors with LAB_WERROR (the test command's builds).
option(LAB_WERROR "Treat compiler warnings as errors" OFF)
function(lab_warnings)
  add_compile_options(-Wall -Wextra)
  if(LAB_WERROR)
    add_compile_options(-Werror)
  endif()
endfunction()
