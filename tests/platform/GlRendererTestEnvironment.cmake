# Run by ctest after the platform tests are discovered. Mesa keeps small allocations of its
# dlopened driver for the life of the process, which the leak checker reports in every test
# that makes a GL context: only those tests run without it.
foreach(test IN LISTS test_platform_TESTS)
  if(test MATCHES "GlRenderer")
    set_tests_properties("${test}" PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
  endif()
endforeach()
