# The Debian package of the whole suite, built with `cpack -G DEB` in the
# build folder (scripts/package.sh builds it and checks it with lintian).
# It holds the programs, their manual pages, the accompanying texts, the
# README, and the copyright file and changelog that Debian asks for.

set(VORELLA_PACKAGE_NAME vorella)
set(VORELLA_PACKAGE_VERSION 1.0)
set(VORELLA_PACKAGE_MAINTAINER "Vorella Calendar Suite developers <maintainers@users.noreply.c-seed-74277ae1.example>")

# Debian's changelog, compressed without name or time stamp.
set(debian_changelog ${CMAKE_BINARY_DIR}/packaging/changelog.Debian.gz)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${CMAKE_CURRENT_LIST_DIR}/changelog ${debian_changelog}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_changelog})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${debian_changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VORELLA_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${VORELLA_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT ${VORELLA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lunisolar calendar rebuilt from the visibility of the new crescent")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME ${VORELLA_PACKAGE_NAME}_${VORELLA_PACKAGE_VERSION}-1)
# Folders 0755 and files 0644 whatever the builder's umask.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_NAME ${VORELLA_PACKAGE_NAME})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VORELLA_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The zone names of vorella (Europe/Paris) come from the system's zone database,
# read by Abseil's time zones: tzdata here, and Abseil's runtime library
# (libabsl20220623) with the other shared libraries by SHLIBDEPS above.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "tzdata")
# The extended description; CPack puts the summary line before it and
# indents each line by one blank.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Terminal programs that rebuild the Vorella (Creation) calendar, whose months
begin on the first evening the new crescent can be seen from Jerusalem and
whose year begins with the first month after the vernal equinox: sorpel (the
menu, moon phases and Easter dates), dorant (date conversion), vespra (the
Holy Days and month starts of a year), pellan (the Passover week), mireth
(searches for a Sunday Abib 1 or a Sabbath Passover over a range of years),
wyster (the new crescent seen from any place, beside Yallop's and Odeh's
criteria), nurval (sunrise, sunset, moonrise and moonset at any place, a
month at a time), zethro (the Holy Days of the fixed Hebrew calendar beside
the crescent calendar's), brennik (the days of the Great Flood in the
crescent calendar), oskel (radiocarbon ages calibrated on the IntCal20
curve, which the package holds) and vorella (the same answers on the
command line, as text, CSV, JSON, iCalendar or SVG).")

# vorella serve as a system service, installed but not enabled: a unit
# file only, no maintainer script turns it on.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/vorella-serve.service DESTINATION lib/systemd/system)

include(CPack)
