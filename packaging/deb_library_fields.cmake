# SPDX-License-Identifier: MIT
# Run by CPack after it has made the Debian packages (CPACK_POST_BUILD_SCRIPTS), on the library's
# two: what CPack cannot say of its own. Both get "Multi-Arch: same" (their files lie in the
# architecture's multiarch folder or are the same on every architecture, so that several
# architectures' packages install side by side); libpixland1 loses the maintainer scripts that
# call ldconfig, whose work dpkg's ldconfig trigger (the package's triggers file) does instead.
foreach(Package IN LISTS CPACK_PACKAGE_FILES)
  get_filename_component(Name ${Package} NAME)
  if(NOT Name MATCHES "^(libpixland[0-9]+|libpixland-dev)_.*\\.deb$")
    continue()
  endif()
  set(Root ${Package}.root)
  file(REMOVE_RECURSE ${Root})
  execute_process(COMMAND dpkg-deb -R ${Package} ${Root} COMMAND_ERROR_IS_FATAL ANY)
  file(READ ${Root}/DEBIAN/control Control)
  string(REGEX REPLACE "(\nSection: [^\n]*\n)" "\\1Multi-Arch: same\n" Control "${Control}")
  file(WRITE ${Root}/DEBIAN/control "${Control}")
  file(REMOVE ${Root}/DEBIAN/postinst ${Root}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b ${Root} ${Package} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${Root})
endforeach()
