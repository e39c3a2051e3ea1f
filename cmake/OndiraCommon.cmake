# Compiler settings shared by every target.

if(MSVC)
  add_compile_options(/W4 /utf-8)
  add_compile_definitions(_CRT_SECURE_NO_WARNINGS)
  set(CMAKE_MSVC_RUNTIME_LIBRARY "MultiThreaded$<$<CONFIG:Debug>:Debug>")
else()
  add_compile_options(-Wall -Wextra)
endif()

if(ONDIRA_WINDOWS)
  # Plain ANSI Win32: text crosses the platform boundary in the system code page.
  add_compile_definitions(WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0501 WINVER=0x0501)
  # Float maths in SSE registers, as the native tests do it, not on the
  # wider x87 unit; SSE keeps Pentium III-class processors.
  if(MINGW)
    add_compile_options(-msse -mfpmath=sse)
    # Self-contained PE32 programs: no MinGW runtime DLL beside them.
    add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
    # The same source gives the same bytes wherever it is built: no link time
    # in the PE header, no source or build folder in the programs.
    add_link_options(-Wl,--no-insert-timestamp)
    add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build)
  elseif(MSVC AND CMAKE_SIZEOF_VOID_P EQUAL 4)
    add_compile_options(/arch:SSE)
  endif()
endif()

# Adds a Windows GUI program with the given output file name.
function(ondira_add_gui_program target output_name)
  add_executable(${target} WIN32 ${ARGN})
  get_filename_component(base ${output_name} NAME_WE)
  get_filename_component(ext ${output_name} EXT)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${base}
    SUFFIX ${ext}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(MSVC)
    # The resource script carries our own manifest.
    target_link_options(${target} PRIVATE /MANIFEST:NO)
  elseif(MINGW)
    # The linker's map names every library the program takes code from:
    # scripts/third-party-notices.sh lists them for the release.
    target_link_options(${target} PRIVATE -Wl,-Map=${CMAKE_BINARY_DIR}/link-maps/${output_name}.map)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/link-maps)
  endif()
endfunction()
