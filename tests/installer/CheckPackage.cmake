# Builds the Debian package from the build as `cpack -G DEB` does and checks it: the files
# it installs (exactly these, every link leading to one of them), the hardening of its two
# programs, and lintian's verdict at its default level (no error, no warning).  Without the
# tools it says so and the test counts as skipped.
# Run with -DBUILD=<build folder> -DSCRATCH=<scratch folder> -DCPACK=<cpack>.
cmake_minimum_required(VERSION 3.25)
foreach(tool dpkg-deb dpkg-shlibdeps readelf)
  find_program(have_${tool} ${tool})
  if(NOT have_${tool})
    message("SKIPPED: ${tool} is missing (packages dpkg-dev, binutils), so the package was not built")
    return()
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${SCRATCH}" --config "${BUILD}/CPackConfig.cmake"
                WORKING_DIRECTORY "${BUILD}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB debs "${SCRATCH}/zorbel-graphics_*.deb")
list(LENGTH debs n)
if(NOT rc EQUAL 0 OR NOT n EQUAL 1)
  message(FATAL_ERROR "cpack made no package (${rc}):\n${out}")
endif()

# The files, as dpkg-deb lists them ("perms owner size date time ./path [-> target]").
execute_process(COMMAND dpkg-deb -c "${debs}" OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
message("Files of ${debs}:\n${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(files)
set(links)
foreach(line IN LISTS lines)
  if(line MATCHES "^([-dl])[^ ]+ +[^ ]+ +[0-9]+ +[^ ]+ +[^ ]+ +\\./([^ ]*)( -> (.*))?$")
    set(kind "${CMAKE_MATCH_1}")
    set(path "${CMAKE_MATCH_2}")
    if(kind STREQUAL "-")
      list(APPEND files "${path}")
    elseif(kind STREQUAL "l")
      list(APPEND files "${path}")
      list(APPEND links "${path}=${CMAKE_MATCH_4}")
    endif()
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "unexpected line of dpkg-deb -c: ${line}")
  endif()
endforeach()

set(shared Zorb32.hlp Zorb32.cfg readme.txt math_p.txt file_id.diz math_p1.gra math_p2.gra logbar.gra demo12.gra
    demo21.gra datadem8.prn datadem1.prn)
set(expected
  usr/bin/Zorb32
  usr/lib/zorbel-graphics/Zorb32 usr/lib/zorbel-graphics/install usr/lib/zorbel-graphics/installed-for-all-users
  usr/share/applications/org.zorbel.Graphics.desktop
  usr/share/mime/packages/zorbel-graphics.xml
  usr/share/icons/hicolor/scalable/apps/zorbel-graphics.svg
  usr/share/man/man1/Zorb32.1.gz usr/share/man/man1/zorbel-graphics-install.1.gz
  usr/share/doc/zorbel-graphics/copyright usr/share/doc/zorbel-graphics/changelog.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected usr/share/icons/hicolor/${size}x${size}/apps/zorbel-graphics.png)
endforeach()
foreach(name IN LISTS shared)
  list(APPEND expected usr/share/zorbel-graphics/${name} usr/lib/zorbel-graphics/${name})
endforeach()
list(SORT expected)
list(SORT files)
if(NOT files STREQUAL expected)
  set(extra ${files})
  list(REMOVE_ITEM extra ${expected})
  set(missing ${expected})
  list(REMOVE_ITEM missing ${files})
  message(FATAL_ERROR "the package's files differ: not expected: ${extra}; missing: ${missing}")
endif()

# Every link is relative and leads to a file of the package.
foreach(link IN LISTS links)
  string(REGEX REPLACE "=.*" "" from "${link}")
  string(REGEX REPLACE "^[^=]*=" "" to "${link}")
  get_filename_component(dir "${from}" DIRECTORY)
  set(joined "${dir}/${to}")
  cmake_path(NORMAL_PATH joined)
  if(IS_ABSOLUTE "${to}" OR NOT joined IN_LIST files)
    message(FATAL_ERROR "${from} -> ${to} does not lead to a file of the package")
  endif()
endforeach()

# The programs carry the hardening: read-only relocations bound at start, a stack protector
# and the checked forms of the C library's calls.
set(root "${SCRATCH}/root")
execute_process(COMMAND dpkg-deb -x "${debs}" "${root}" COMMAND_ERROR_IS_FATAL ANY)
foreach(program Zorb32 install)
  set(file "${root}/usr/lib/zorbel-graphics/${program}")
  execute_process(COMMAND readelf -W -l -d --dyn-syms "${file}" OUTPUT_VARIABLE elf COMMAND_ERROR_IS_FATAL ANY)
  foreach(mark "GNU_RELRO" "BIND_NOW|FLAGS_1.*NOW" "__stack_chk_fail" "__[a-z]+_chk@")
    if(NOT elf MATCHES "${mark}")
      message(FATAL_ERROR "${program} lacks ${mark}: not built with the hardening flags")
    endif()
  endforeach()
endforeach()

find_program(lintian lintian)
if(NOT lintian)
  message("SKIPPED: lintian is missing (package lintian): the files were checked, lintian's verdict not")
  return()
endif()
execute_process(COMMAND "${lintian}" "${debs}" OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict
                RESULT_VARIABLE rc)
message("lintian ${debs}:\n${verdict}")
if(verdict MATCHES "(^|\n)[EW]: ")
  message(FATAL_ERROR "lintian reports errors or warnings")
endif()
