# Debian's hardening for everything built here, as Debian builds its packages: the flags
# dpkg-buildflags gives with hardening=+all (stack protector, _FORTIFY_SOURCE, format checks,
# full RELRO with immediate binding, PIE). The readers parse files from anywhere (programs,
# documents, pictures, tags), so the package's binaries must have all of it. Optimisation and
# debug information stay the build type's. Stack-clash and control-flow protection, which newer
# dpkg versions add to the same set, are added where the compiler has them.
# -DLISTWRIGHT_HARDENING=OFF builds without; the fuzz build brings sanitizers instead.
option(LISTWRIGHT_HARDENING "Build with Debian's hardening flags (dpkg-buildflags, hardening=+all)" ON)
if(NOT LISTWRIGHT_HARDENING OR LISTWRIGHT_FUZZ)
  return()
endif()
find_program(LISTWRIGHT_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT LISTWRIGHT_DPKG_BUILDFLAGS)
  message(WARNING "dpkg-buildflags (package dpkg-dev) is not installed: building without Debian's hardening flags")
  return()
endif()

function(listwright_debian_flags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${LISTWRIGHT_DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # The build type chooses optimisation and debug information; a prefix map of the folder
  # dpkg-buildflags ran in means nothing for a CMake build.
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

listwright_debian_flags(CPPFLAGS hardening_cppflags)
listwright_debian_flags(CXXFLAGS hardening_cxxflags)
listwright_debian_flags(LDFLAGS hardening_ldflags)
foreach(flag ${hardening_cppflags})
  # _FORTIFY_SOURCE needs optimisation: glibc warns about it in an unoptimised build.
  if(flag MATCHES "^-D_FORTIFY_SOURCE")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:${flag}>)
  else()
    add_compile_options(${flag})
  endif()
endforeach()
add_compile_options(${hardening_cxxflags})
add_link_options(${hardening_ldflags})

include(CheckCXXCompilerFlag)
foreach(flag -fstack-clash-protection -fcf-protection)
  string(MAKE_C_IDENTIFIER "listwright_has${flag}" has_flag)
  check_cxx_compiler_flag(${flag} ${has_flag})
  if(${has_flag} AND NOT flag IN_LIST hardening_cxxflags)
    add_compile_options(${flag})
  endif()
endforeach()
