# Installs the build into a fresh prefix as `cmake --install` and a package do, and checks
# the layout the program relies on: the whole distribution in <prefix>/<libdir>/zorbel-graphics
# with the marker that sends each user's preferences to the user's configuration folder,
# and no such marker in the distribution the per-user installer copies (build/dist).
# Run with -DBUILD=<build folder> -DPREFIX=<scratch folder>.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()
file(GLOB_RECURSE programs "${PREFIX}/lib*/zorbel-graphics/Zorb32")
list(LENGTH programs n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "expected one installed program under ${PREFIX}/lib*/zorbel-graphics, found: ${programs}")
endif()
get_filename_component(appdir "${programs}" DIRECTORY)
foreach(f installed-for-all-users Zorb32.hlp Zorb32.cfg install)
  if(NOT EXISTS "${appdir}/${f}")
    message(FATAL_ERROR "${f} is missing from ${appdir}")
  endif()
endforeach()
file(REAL_PATH "${PREFIX}/bin/Zorb32" linked)
file(REAL_PATH "${appdir}/Zorb32" real)
if(NOT linked STREQUAL real)
  message(FATAL_ERROR "${PREFIX}/bin/Zorb32 leads to ${linked}, not ${real}")
endif()
if(EXISTS "${BUILD}/dist/installed-for-all-users")
  message(FATAL_ERROR "the per-user distribution must not carry the all-users marker")
endif()
file(REMOVE_RECURSE "${PREFIX}")
