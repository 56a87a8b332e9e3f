# A test that what ships leans on nothing under tests/: the targets that make the shipped files,
# every target they link, their sources and include folders, and the C++ files beside those
# sources, none of which may come from tests/ or include from it. Included last by the top-level
# CMakeLists.txt, once every target exists.
set(shipped_roots pintaro pintaro_web pintaro_write_page pintaro_make_tile make_icon)

# Appends to `out` the targets `target` links, and theirs, once each.
function(pintaro_linked_targets target out)
    set(seen ${${out}})
    if(NOT TARGET ${target} OR ${target} IN_LIST seen)
        return()
    endif()
    get_target_property(aliased ${target} ALIASED_TARGET)
    get_target_property(imported ${target} IMPORTED)
    if(aliased OR imported)
        return()
    endif()
    list(APPEND seen ${target})
    get_target_property(linked ${target} LINK_LIBRARIES)
    foreach(library ${linked})
        if(NOT library MATCHES "^\\$<")
            pintaro_linked_targets(${library} seen)
        endif()
    endforeach()
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

set(shipped_targets)
foreach(root ${shipped_roots})
    pintaro_linked_targets(${root} shipped_targets)
endforeach()

# One line per source or include folder: the target, then the path.
set(shipped_lines)
foreach(target ${shipped_targets})
    get_target_property(source_dir ${target} SOURCE_DIR)
    get_target_property(sources ${target} SOURCES)
    get_target_property(includes ${target} INCLUDE_DIRECTORIES)
    foreach(source ${sources})
        if(NOT source MATCHES "^\\$<")
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE)
            list(APPEND shipped_lines "${target} source ${source}")
        endif()
    endforeach()
    foreach(include ${includes})
        if(include AND NOT include MATCHES "^\\$<")
            cmake_path(NORMAL_PATH include)
            list(APPEND shipped_lines "${target} include ${include}/")
        endif()
    endforeach()
endforeach()
list(JOIN shipped_lines "\n" shipped_text)
set(shipped_list ${CMAKE_BINARY_DIR}/shipped_sources.txt)
file(WRITE ${shipped_list} "${shipped_text}\n")

add_test(NAME ShippedTargetsLeanOnNothingUnderTests
         COMMAND ${CMAKE_COMMAND} -DLIST=${shipped_list} -DTESTS=${PROJECT_SOURCE_DIR}/tests/
                 -P ${CMAKE_CURRENT_LIST_DIR}/check_shipped.cmake)
