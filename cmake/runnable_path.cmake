# calc5_runnable_path(TARGET VARIABLE)
# Sets VARIABLE to the path that starts TARGET's program from a test or another program. In a
# cross build the host cannot execute the target's binaries, so the path is a script of the
# program's own name that hands it to CMAKE_CROSSCOMPILING_EMULATOR (build/emulated/TARGET).
# Windows programs start each other inside Wine, where the program itself is what runs.
function(calc5_runnable_path target variable)
  if(NOT CMAKE_CROSSCOMPILING_EMULATOR OR WIN32)
    set(${variable} $<TARGET_FILE:${target}> PARENT_SCOPE)
    return()
  endif()
  set(script ${CMAKE_BINARY_DIR}/emulated/${target})
  get_property(generated GLOBAL PROPERTY calc5_emulated_programs)
  if(NOT target IN_LIST generated)
    list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "' '" emulator)
    file(GENERATE OUTPUT ${script}
      CONTENT "#!/bin/sh\nexec '${emulator}' '$<TARGET_FILE:${target}>' \"$@\"\n"
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                       WORLD_READ WORLD_EXECUTE)
    set_property(GLOBAL APPEND PROPERTY calc5_emulated_programs ${target})
  endif()
  set(${variable} ${script} PARENT_SCOPE)
endfunction()
