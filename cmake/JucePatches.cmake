# Mends for JUCE's VST3 wrapper as Debian's JUCE 7.0.5 installs it. Each file
# in juce-patches/ mends one fault and says which in its header.
#
# At configure time the module folders the patches touch are copied from the
# installed modules into the build tree and patched there; a patch that does
# not apply stops the configure step. The plug-in's wrapper sources (those of
# juce_audio_plugin_client) are compiled from the copy, and the plug-in's
# format target finds the copied module headers before the installed ones.
# The patched files, the VST3 wrapper and juce_VST3Common.h, are included by
# the wrapper's translation unit alone in a plug-in build, and the copy leaves
# every other file as it is installed, so the plug-in's other code may keep
# reading the installed files. Everything else that links JUCE, the VST3 test
# host and the tools included, keeps Debian's JUCE unchanged and so behaves as
# an independent host would.
#
# Include this after find_package (JUCE), then call
# molv_build_with_patched_juce (<plug-in target>) after juce_add_plugin.

set(MOLV_JUCE_PATCHED_VERSION 7.0.5)
set(MOLV_JUCE_PATCHED_MODULES juce_audio_plugin_client juce_audio_processors)
set(MOLV_JUCE_PATCH_DIR "${CMAKE_CURRENT_LIST_DIR}/juce-patches")
set(MOLV_PATCHED_JUCE_MODULES_DIR "${CMAKE_BINARY_DIR}/juce-patched/modules")

if(NOT JUCE_VERSION VERSION_EQUAL MOLV_JUCE_PATCHED_VERSION)
    message(FATAL_ERROR "The patches in ${MOLV_JUCE_PATCH_DIR} are made for JUCE ${MOLV_JUCE_PATCHED_VERSION}; "
                        "this build found JUCE ${JUCE_VERSION}.")
endif()

find_program(MOLV_PATCH_PROGRAM patch)
if(NOT MOLV_PATCH_PROGRAM)
    message(FATAL_ERROR "The program 'patch' is needed to mend JUCE (Debian package \"patch\").")
endif()

file(GLOB molv_juce_patches "${MOLV_JUCE_PATCH_DIR}/*.patch")
list(SORT molv_juce_patches)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${MOLV_JUCE_PATCH_DIR}" ${molv_juce_patches})

# The copy is made again whenever a patch or an installed file of the copied
# modules changes; a change to an installed file that a patch touches also
# runs the configure step again.
set(molv_juce_stamp_text "${JUCE_MODULES_DIR}")
foreach(file IN LISTS molv_juce_patches)
    file(SHA256 "${file}" hash)
    string(APPEND molv_juce_stamp_text "\n${file} ${hash}")

    file(STRINGS "${file}" touched REGEX "^--- a/")
    list(TRANSFORM touched REPLACE "^--- a/([^\t\r]*).*$" "${JUCE_MODULES_DIR}/\\1")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${touched})
endforeach()
foreach(module IN LISTS MOLV_JUCE_PATCHED_MODULES)
    file(GLOB_RECURSE installed LIST_DIRECTORIES false "${JUCE_MODULES_DIR}/${module}/*")
    list(SORT installed)
    foreach(file IN LISTS installed)
        file(TIMESTAMP "${file}" time "%s" UTC)
        string(APPEND molv_juce_stamp_text "\n${file} ${time}")
    endforeach()
endforeach()

set(molv_juce_stamp_file "${MOLV_PATCHED_JUCE_MODULES_DIR}/.molv-patches")
set(molv_juce_old_stamp "")
if(EXISTS "${molv_juce_stamp_file}")
    file(READ "${molv_juce_stamp_file}" molv_juce_old_stamp)
endif()

if(NOT molv_juce_old_stamp STREQUAL molv_juce_stamp_text)
    message(STATUS "Copying and patching JUCE's ${MOLV_JUCE_PATCHED_MODULES}")
    file(REMOVE_RECURSE "${MOLV_PATCHED_JUCE_MODULES_DIR}")
    file(MAKE_DIRECTORY "${MOLV_PATCHED_JUCE_MODULES_DIR}")

    foreach(module IN LISTS MOLV_JUCE_PATCHED_MODULES)
        file(COPY "${JUCE_MODULES_DIR}/${module}" DESTINATION "${MOLV_PATCHED_JUCE_MODULES_DIR}")
    endforeach()

    foreach(file IN LISTS molv_juce_patches)
        get_filename_component(name "${file}" NAME)
        execute_process(
            COMMAND "${MOLV_PATCH_PROGRAM}" -p1 --batch --forward --fuzz=0 --no-backup-if-mismatch
                    --reject-file=- --directory "${MOLV_PATCHED_JUCE_MODULES_DIR}" --input "${file}"
            RESULT_VARIABLE result
            OUTPUT_VARIABLE output
            ERROR_VARIABLE output)

        if(NOT result EQUAL 0)
            # No half-patched copy survives to be taken for a good one.
            file(REMOVE_RECURSE "${MOLV_PATCHED_JUCE_MODULES_DIR}")
            message(FATAL_ERROR "The JUCE patch ${name} does not apply to the modules in ${JUCE_MODULES_DIR}:\n${output}")
        endif()

        message(STATUS "Applied ${name}")
    endforeach()

    file(WRITE "${molv_juce_stamp_file}" "${molv_juce_stamp_text}")
endif()

# The plug-in wrappers (juce_audio_plugin_client_VST3 and its siblings) and the
# wrapper utilities are compiled from the copy. Only plug-in targets link them.
foreach(target IN ITEMS juce_audio_plugin_client_utils juce_audio_plugin_client_VST3 juce_audio_plugin_client_VST
                        juce_audio_plugin_client_LV2 juce_audio_plugin_client_Standalone juce_audio_plugin_client_Unity)
    if(TARGET ${target})
        get_target_property(sources ${target} INTERFACE_SOURCES)
        string(REPLACE "${JUCE_MODULES_DIR}/juce_audio_plugin_client/"
                       "${MOLV_PATCHED_JUCE_MODULES_DIR}/juce_audio_plugin_client/" sources "${sources}")
        set_target_properties(${target} PROPERTIES INTERFACE_SOURCES "${sources}")
    endif()
endforeach()

# The plug-in's format targets (<target>_VST3, ...) find the copied modules
# before the installed ones.
function(molv_build_with_patched_juce target)
    get_target_property(formats ${target} JUCE_FORMATS)

    foreach(format IN LISTS formats)
        if(TARGET ${target}_${format})
            target_include_directories(${target}_${format} BEFORE PRIVATE "${MOLV_PATCHED_JUCE_MODULES_DIR}")
        endif()
    endforeach()
endfunction()
