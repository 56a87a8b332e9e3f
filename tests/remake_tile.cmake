# Runs the tile generator (after RUN_PREFIX, a cross build's emulator) and compares its output with
# the committed tile.
separate_arguments(run_prefix UNIX_COMMAND "${RUN_PREFIX}")
execute_process(COMMAND ${run_prefix} ${GENERATOR} ${REMADE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the generator failed: ${status}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${COMMITTED} ${REMADE}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "${REMADE} differs from ${COMMITTED}")
endif()
