# Writes the ABOUT panel's content into a content folder: About/About.xml
# with the game's version and the libraries of one platform's list (each
# with its Debian package's version), and each library's licence text,
# read from its package's copyright file, as Licences/<name>.txt.
#   cmake -DOUT=<content folder> -DLIST=<ShippedLibraries.txt> -DVERSION=<x.y.z> -P AboutContent.cmake

function(xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "\"" "&quot;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

file(STRINGS "${LIST}" lines)
xml_escape("${VERSION}" version)
set(xml "<!-- Made by the build from the platform's ShippedLibraries.txt. -->\n<About version=\"${version}\">\n")
file(MAKE_DIRECTORY "${OUT}/About" "${OUT}/Licences")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  # A ";" inside a field would split CMake's list: kept aside meanwhile.
  string(REPLACE ";" "<semicolon>" line "${line}")
  string(REPLACE "|" ";" fields "${line}")
  list(LENGTH fields count)
  if(NOT count EQUAL 5)
    message(FATAL_ERROR "${LIST}: a line needs five fields: ${line}")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 package)
  list(GET fields 2 use)
  list(GET fields 3 licence)
  list(GET fields 4 copyright)

  # The upstream version: no epoch, no Debian revision or repacking suffix.
  execute_process(COMMAND dpkg-query -W -f=\${Version} ${package}
                  OUTPUT_VARIABLE package_version ERROR_QUIET RESULT_VARIABLE found)
  if(NOT found EQUAL 0)
    set(package_version "")
  endif()
  string(REGEX REPLACE "^[0-9]+:" "" package_version "${package_version}")
  string(REGEX REPLACE "-[^-]*$" "" package_version "${package_version}")
  string(REGEX REPLACE "[~+](dfsg|ds).*$" "" package_version "${package_version}")
  string(REGEX REPLACE "^0\\.0~git([0-9][0-9][0-9][0-9])([0-9][0-9])([0-9][0-9])\\..*$" "snapshot \\1-\\2-\\3"
         package_version "${package_version}")

  # The file name comes from our own list, never from outside input.
  string(REGEX REPLACE "[^A-Za-z0-9]+" "" file_name "${name}")
  set(licence_file "Licences/${file_name}.txt")
  set(copyright_file "/usr/share/doc/${package}/copyright")
  if(EXISTS "${copyright_file}")
    configure_file("${copyright_file}" "${OUT}/${licence_file}" COPYONLY)
  else()
    message(WARNING "${copyright_file} is missing: ${name}'s licence text is not in this build's content")
    file(WRITE "${OUT}/${licence_file}" "${name}: ${licence}. ${copyright}.\n")
  endif()

  foreach(field name package_version use licence copyright)
    string(REPLACE "<semicolon>" ";" ${field} "${${field}}")
    xml_escape("${${field}}" ${field})
  endforeach()
  string(APPEND xml "  <Library name=\"${name}\" version=\"${package_version}\" use=\"${use}\" licence=\"${licence}\"\n"
                    "           copyright=\"${copyright}\" text=\"${licence_file}\"/>\n")
endforeach()
string(APPEND xml "</About>\n")
file(WRITE "${OUT}/About/About.xml.new" "${xml}")
file(COPY_FILE "${OUT}/About/About.xml.new" "${OUT}/About/About.xml" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}/About/About.xml.new")
