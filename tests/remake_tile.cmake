# Runs the tile generator and compares its output with the committed tile.
execute_process(COMMAND ${GENERATOR} ${REMADE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${REMADE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${REMADE} differs from ${COMMITTED}")
endif()
