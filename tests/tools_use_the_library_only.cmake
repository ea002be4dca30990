# Checks that the programs that are not dialogues (vorella, and any other
# tool a folder of its own builds) and the libraries that are neither the
# console nor a dialogue's stand on the engine and their own libraries: no source file of theirs, nor of the libraries they link,
# includes a header of a dialogue's folder or of the console's, and none
# of them links a dialogue library or the console.
#
#   cmake -DCHECK_DATA=<file> -P tools_use_the_library_only.cmake
#
# CHECK_DATA is written when the build is configured (tests/CMakeLists.txt):
# it sets DIALOGUE_FOLDERS, DIALOGUE_LIBRARIES, CONSOLE_FOLDERS,
# CONSOLE_LIBRARIES and TOOLS, and for each tool
# T the folders of its sources and of the libraries it links (T_FOLDERS)
# and every target it links, directly or through another (T_LINKED). The
# sources are read when the check runs, so a new include is caught
# without configuring again.
cmake_minimum_required(VERSION 3.20)
include(${CHECK_DATA})

# The headers of the dialogue folders and the console's, by name, with the
# folder each is in.
set(dialogue_headers)
foreach(folder ${DIALOGUE_FOLDERS} ${CONSOLE_FOLDERS})
  file(GLOB headers RELATIVE ${folder} ${folder}/*.h)
  get_filename_component(folder_name ${folder} NAME)
  foreach(header ${headers})
    list(APPEND dialogue_headers ${header})
    set(folder_of_${header} ${folder_name})
  endforeach()
endforeach()

set(faults)
foreach(tool ${TOOLS})
  foreach(library ${${tool}_LINKED})
    if(library IN_LIST DIALOGUE_LIBRARIES)
      list(APPEND faults "${tool} links the dialogue library ${library}")
    endif()
    if(library IN_LIST CONSOLE_LIBRARIES)
      list(APPEND faults "${tool} links the console library ${library}")
    endif()
  endforeach()
  foreach(folder ${${tool}_FOLDERS})
    file(GLOB own_headers RELATIVE ${folder} ${folder}/*.h)
    file(GLOB sources ${folder}/*.cpp ${folder}/*.h)
    foreach(source ${sources})
      file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
      foreach(line ${includes})
        string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" included "${line}")
        get_filename_component(name ${included} NAME)
        # A header of the folder's own wins over a dialogue's of the same name.
        if(name IN_LIST dialogue_headers AND NOT (name IN_LIST own_headers AND included STREQUAL name))
          file(RELATIVE_PATH shown ${SOURCE_ROOT} ${source})
          list(APPEND faults "${tool}: ${shown} includes ${folder_of_${name}}/${name}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " listed)
  message(FATAL_ERROR "Tools reach into the console or the dialogue programs; take the answer from an engine record and write it with the tool's own writer instead:\n  ${listed}")
endif()
list(LENGTH TOOLS tool_count)
message(STATUS "${tool_count} tools and libraries (${TOOLS}) use the engine and their own libraries only")
