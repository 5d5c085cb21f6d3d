# Strict warnings for the project's own targets only.
#
# -Wmismatched-new-delete: g++ 12 mistakes Asio's coroutine frame allocator for a
# mismatched pair once a coroutine is inlined (seen with the sanitizers on).
# -Wrestrict: g++ 12 reports impossible overlaps in std::string appends at -O3.
# Warnings fail development and test builds; a package build (pip install) never fails
# on a warning a newer or older compiler may invent.
function(tessivar_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers
        $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>
        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
    if(NOT SKBUILD)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
