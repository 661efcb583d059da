# The program's resources (resources/Orvalink.rc): the help topics
# (resources/help/) and the two parts the build makes: the flag image list, the
# pictures of the package famfamfam-flag-png in the order of refdata/flags.txt
# as one bitmap strip (refdata/tools/flags.py), and the About window's
# picture (resources/tools/make_about.py).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ORVALINK_FLAG_DIR /usr/share/flags/countries/16x11 CACHE PATH "The flag pictures (16 x 11 PNG files)")
if(NOT EXISTS ${ORVALINK_FLAG_DIR}/us.png)
  message(FATAL_ERROR "The flag pictures are missing: scripts/setup installs the package famfamfam-flag-png")
endif()
set(ORVALINK_RESOURCE_DIR ${CMAKE_BINARY_DIR}/resources)
set(ORVALINK_FLAG_STRIP ${ORVALINK_RESOURCE_DIR}/flags.bmp)
add_custom_command(OUTPUT ${ORVALINK_FLAG_STRIP}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVALINK_RESOURCE_DIR}
                   COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/refdata/tools/flags.py strip
                           ${CMAKE_SOURCE_DIR}/refdata/flags.txt ${ORVALINK_FLAG_DIR} ${ORVALINK_FLAG_STRIP}
                   DEPENDS ${CMAKE_SOURCE_DIR}/refdata/tools/flags.py ${CMAKE_SOURCE_DIR}/refdata/flags.txt
                   COMMENT "Flag image list")
add_custom_target(orvalink_flag_strip DEPENDS ${ORVALINK_FLAG_STRIP})
find_program(ORVALINK_CJPEG cjpeg)
if(NOT ORVALINK_CJPEG)
  message(FATAL_ERROR "The JPEG encoder is missing: scripts/setup installs the package libjpeg-turbo-progs")
endif()
set(ORVALINK_ABOUT_PICTURE ${ORVALINK_RESOURCE_DIR}/About.jpg)
set(ORVALINK_ABOUT_DRAWING ${ORVALINK_RESOURCE_DIR}/About.ppm)
# Baseline, 4:4:4, quality 92: small, and sharp on the picture's thin lines.
add_custom_command(OUTPUT ${ORVALINK_ABOUT_PICTURE}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVALINK_RESOURCE_DIR}
                   COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/resources/tools/make_about.py
                           ${ORVALINK_ABOUT_DRAWING}
                   COMMAND ${ORVALINK_CJPEG} -quality 92 -sample 1x1 -baseline
                           -outfile ${ORVALINK_ABOUT_PICTURE} ${ORVALINK_ABOUT_DRAWING}
                   DEPENDS ${CMAKE_SOURCE_DIR}/resources/tools/make_about.py
                   BYPRODUCTS ${ORVALINK_ABOUT_DRAWING}
                   COMMENT "About picture")
add_custom_target(orvalink_about_picture DEPENDS ${ORVALINK_ABOUT_PICTURE})
file(GLOB ORVALINK_HELP_TOPICS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/help/*.txt)
file(GLOB ORVALINK_PICTURES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/*.ico)

# Gives the target the program's resources, built again when a help topic, a
# picture or the flag strip changes; call it from the target's folder (source properties
# belong to a folder).
function(orvalink_use_resources target)
  set(rc ${CMAKE_SOURCE_DIR}/resources/Orvalink.rc)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${ORVALINK_HELP_TOPICS};${ORVALINK_PICTURES};${ORVALINK_FLAG_STRIP};${ORVALINK_ABOUT_PICTURE}")
  target_include_directories(${target} PRIVATE ${ORVALINK_RESOURCE_DIR})
  add_dependencies(${target} orvalink_flag_strip orvalink_about_picture)
endfunction()
