# Strict warnings for the project's own targets only.
function(tessivar_warnings target)
    # -Wmismatched-new-delete: g++ 12 mistakes Asio's coroutine frame allocator for a
    # mismatched pair once a coroutine is inlined (seen with the sanitizers on).
    # -Wrestrict (g++ only): at -O3 g++ 12 sees overlapping copies inside
    # std::string's own replace/insert that cannot happen (Release builds stop on it).
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-missing-field-initializers
                                             -Wno-mismatched-new-delete
                                             $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict>)
endfunction()
