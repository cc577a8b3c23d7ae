# Scintilla, the visitor box on both windows: a static library made from Debian's scite source
# package by scripts/build_scintilla.sh (run at each configure; it returns at once when the
# library was built from the same version and patches). vt_scintilla_headers
# is for the toolkit-free box logic, which only sends messages; vt_scintilla for the windows.
if(WIN32)
  set(vt_scintilla_prefix ${PROJECT_SOURCE_DIR}/build/scintilla-deps/windows)
else()
  set(vt_scintilla_prefix ${PROJECT_SOURCE_DIR}/build/scintilla-deps/qt)
endif()
execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build_scintilla.sh COMMAND_ERROR_IS_FATAL ANY)
file(GLOB vt_scintilla_patches ${PROJECT_SOURCE_DIR}/cmake/scintilla/patches/*.patch)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/build_scintilla.sh
                                                               ${vt_scintilla_patches})
add_library(vt_scintilla_headers INTERFACE)
target_include_directories(vt_scintilla_headers SYSTEM INTERFACE ${vt_scintilla_prefix}/include)
add_library(vt_scintilla INTERFACE)
target_link_libraries(vt_scintilla INTERFACE vt_scintilla_headers ${vt_scintilla_prefix}/lib/libscintilla.a)
if(WIN32)
  target_link_libraries(vt_scintilla INTERFACE gdi32 user32 imm32 ole32 uuid oleaut32 msimg32)
else()
  find_package(Qt6 REQUIRED COMPONENTS Widgets Core5Compat)
  target_link_libraries(vt_scintilla INTERFACE Qt6::Widgets Qt6::Core5Compat)
endif()
