# The near-call rewriter, a host tool the DOS link runs (near_calls.h), and
# the option that switches it off: with KEYFEED_NEAR_CALLS=OFF the programs
# are gcc's own code, 32-bit calls and returns.
option(KEYFEED_NEAR_CALLS "Make the DOS programs' calls and returns 16-bit (tools/near_calls)" ON)

add_library(near_calls_rewriter STATIC ${KEYFEED_ROOT}/tools/near_calls/near_calls.cpp
            ${KEYFEED_ROOT}/tools/near_calls/stack_copies.cpp ${KEYFEED_ROOT}/tools/near_calls/assembly_text.cpp)
target_include_directories(near_calls_rewriter PUBLIC ${KEYFEED_ROOT})
target_compile_options(near_calls_rewriter PRIVATE -Wall -Wextra -Werror)
add_executable(near_calls ${KEYFEED_ROOT}/tools/near_calls/main.cpp)
target_link_libraries(near_calls PRIVATE near_calls_rewriter)
target_compile_options(near_calls PRIVATE -Wall -Wextra -Werror)
