# Warnings apply to our own sources only; the framework's module sources are
# compiled into the same targets and keep their own settings.
set(MOLV_WARNING_FLAGS
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wcast-align -Wunused -Wnull-dereference -Wdouble-promotion -Wformat=2
    -Wimplicit-fallthrough -Wsign-compare -Wno-missing-field-initializers)

function(molv_enable_warnings files)
    foreach(f IN LISTS files)
        if(f MATCHES "\\.cpp$")
            set_property(SOURCE "${f}" APPEND PROPERTY COMPILE_OPTIONS -isystem "${JUCE_MODULES_DIR}" ${MOLV_WARNING_FLAGS})
        endif()
    endforeach()
endfunction()
