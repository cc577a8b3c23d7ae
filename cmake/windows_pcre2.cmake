# PCRE2 for the Windows program: a static 16-bit build with JIT, made from Debian's source
# package by scripts/windows/build_pcre2.sh (run here when it is missing).
set(vt_pcre2_prefix ${PROJECT_SOURCE_DIR}/build/windows-deps/pcre2)
if(NOT EXISTS ${vt_pcre2_prefix}/lib/libpcre2-16.a)
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/windows/build_pcre2.sh COMMAND_ERROR_IS_FATAL ANY)
endif()
target_include_directories(vt_pcre2 SYSTEM INTERFACE ${vt_pcre2_prefix}/include)
target_link_libraries(vt_pcre2 INTERFACE ${vt_pcre2_prefix}/lib/libpcre2-16.a)
target_compile_definitions(vt_pcre2 INTERFACE PCRE2_STATIC)
