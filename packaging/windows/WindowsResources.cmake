include_guard(GLOBAL)
# Windows resources of a program: its icon (an .ico rendered from the program's
# SVG at build time, 16 to 256 pixels) and its version information.
#   pitch_windows_resources(<target> <svg name> "<file description>")
# Called from the directory that creates the target, so the generated files
# belong to the target's own build rules.
find_program(PITCH_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(PITCH_IMAGEMAGICK_CONVERT convert REQUIRED)

function(pitch_windows_resources target icon description)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/winres-${target})
  set(svg ${PROJECT_SOURCE_DIR}/packaging/icons/${icon}.svg)
  set(pngs)
  set(commands)
  foreach(size 16 24 32 48 64 128 256)
    list(APPEND pngs ${out}/${icon}-${size}.png)
    list(APPEND commands
         COMMAND ${PITCH_RSVG_CONVERT} -w ${size} -h ${size} ${svg} -o ${out}/${icon}-${size}.png)
  endforeach()
  set(ico ${out}/${icon}.ico)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out}
    ${commands}
    COMMAND ${PITCH_IMAGEMAGICK_CONVERT} ${pngs} ${ico}
    DEPENDS ${svg}
    VERBATIM)

  set(PITCH_RC_ICON ${ico})
  set(PITCH_RC_DESCRIPTION "${description}")
  set(PITCH_RC_NAME ${target})
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/program.rc.in ${out}/${target}.rc @ONLY)
  set_source_files_properties(${out}/${target}.rc PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${out}/${target}.rc ${ico})
  # A window program: no console window opens beside it.
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
endfunction()
