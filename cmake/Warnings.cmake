# Strict warnings for the project's own targets only.
#
# -Wmismatched-new-delete: g++ 12 mistakes Asio's coroutine frame allocator for a
# mismatched pair once a coroutine is inlined (seen with the sanitizers on).
# -Wrestrict: g++ 12 reports impossible overlaps in std::string appends at -O3.
# -Wmaybe-uninitialized: at -O3 (Release) g++ 12 takes the members of a std::expected
# moved out of a coroutine frame for uninitialized; -O2 builds keep the check.
# Warnings fail development and test builds; a package build (pip install) never fails
# on a warning a newer or older compiler may invent, unless asked to, as the project's
# own install script does so that its package build and the test build compile alike
# and share the compiler cache.
if(SKBUILD)
    set(tessivar_default_werror OFF)
else()
    set(tessivar_default_werror ON)
endif()
option(TESSIVAR_WARNINGS_AS_ERRORS "Fail the build on a warning in the project's code" ${tessivar_default_werror})

function(tessivar_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers
        $<$<CXX_COMPILER_ID:GNU>:-Wno-mismatched-new-delete>
        $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>
        $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-maybe-uninitialized>)
    if(TESSIVAR_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
