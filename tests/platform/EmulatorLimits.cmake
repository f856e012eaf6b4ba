# Run by ctest after the platform tests are discovered. Under user-mode emulation a
# child process cannot start a binary of the emulated machine, and posix_spawn
# reports no failure to start (the emulator turns its vfork into a fork). The tests
# of starting a launcher are labelled so that the emulated suite leaves them out.
foreach(test IN LISTS test_platform_TESTS)
  if(test MATCHES "^UrlOpenerTest\\.(AddressReachesTheLauncher|MissingLauncher)")
    set_tests_properties("${test}" PROPERTIES LABELS "platform;native-processes")
  endif()
endforeach()
