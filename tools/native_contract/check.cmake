# cmake -DTOOL=<native-contract> -DMODULE=<committed module> -DOUT=<scratch file> -P check.cmake
# Fails, with the difference, when the committed TypeScript module is not
# what the native tables give.
execute_process(COMMAND ${TOOL} OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${TOOL} failed: ${status}")
endif()
file(READ ${MODULE} committed)
if(NOT generated STREQUAL committed)
  file(WRITE ${OUT} "${generated}")
  execute_process(COMMAND diff -u ${MODULE} ${OUT})
  message(FATAL_ERROR "${MODULE} is not what the command table, the permission set and the wire shapes give; "
                      "regenerate it with: cmake --build <build> --target native_contract")
endif()
