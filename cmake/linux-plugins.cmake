# The filter as native Linux plug-ins, each one shared object holding the framework, the application and
# a wrapper, exporting its entries only:
#   build/lv2/kirn.lv2/     kirn.so, kirn_ui.so, manifest.ttl, kirn.ttl   (LV2, with its editor)
#   build/ladspa/kirn.so                                       (LADSPA, label "kirn")
#   build/lxvst/kirn.so                                        (Linux VST 2.4: VSTPluginMain, main)
# `cmake --install <build> --component plugins` copies them where hosts look: ~/.lv2, ~/.ladspa and
# ~/.lxvst, or for root /usr/local/lib/lv2, /usr/local/lib/ladspa and /usr/local/lib/lxvst (set
# KW_LV2_INSTALL_DIR, KW_LADSPA_INSTALL_DIR, KW_LXVST_INSTALL_DIR to choose others).

set(KW_LV2_URI "http://www.tembrix.example/plugins/kirn")
set(KW_LV2_STEREO_URI "${KW_LV2_URI}-stereo")
set(KW_LV2_UI_URI "${KW_LV2_URI}-ui")
set(KW_LV2_BUNDLE ${CMAKE_BINARY_DIR}/lv2/kirn.lv2)
set(KW_LADSPA_DIR ${CMAKE_BINARY_DIR}/ladspa)
set(KW_LXVST_DIR ${CMAKE_BINARY_DIR}/lxvst)

# The filter as port-based hosts drive it, for the LV2 and LADSPA wrappers.
add_library(kw_port STATIC ${CMAKE_SOURCE_DIR}/src/formats/ports/KW_Main_Port.cpp)
target_link_libraries(kw_port PUBLIC kw_plugin)

# One plug-in shared object (kirn.so unless NAME says otherwise): the wrapper's sources, the plug-in layer,
# the framework and its class table, with a version script exporting the given names only. It is never
# unloaded once loaded: the fault handlers the framework installs in the host process must stay mapped.
function(kw_linux_plugin target dir)
  cmake_parse_arguments(P "" "NAME" "SOURCES;EXPORTS" ${ARGN})
  if(NOT P_NAME)
    set(P_NAME kirn)
  endif()
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  list(JOIN P_EXPORTS "; " names)
  file(WRITE ${script} "{\n  global: ${names};\n  local: *;\n};\n")
  add_library(${target} MODULE ${P_SOURCES} $<TARGET_OBJECTS:kw_classes>)
  target_link_libraries(${target} PRIVATE kw_port)
  target_link_options(${target} PRIVATE -Wl,--version-script=${script} -Wl,--no-undefined -Wl,-z,nodelete)
  set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${P_NAME} LIBRARY_OUTPUT_DIRECTORY ${dir}
                        LINK_DEPENDS ${script})
endfunction()

kw_linux_plugin(kirn_lv2 ${KW_LV2_BUNDLE} SOURCES ${CMAKE_SOURCE_DIR}/src/formats/lv2/KW_Lv2.cpp EXPORTS lv2_descriptor)
target_compile_definitions(kirn_lv2 PRIVATE KW_LV2_URI="${KW_LV2_URI}" KW_LV2_STEREO_URI="${KW_LV2_STEREO_URI}")
# The LV2 plug-ins' editor, apart from them as LV2 hosts load it.
kw_linux_plugin(kirn_lv2_ui ${KW_LV2_BUNDLE} NAME kirn_ui SOURCES ${CMAKE_SOURCE_DIR}/src/formats/lv2/KW_Lv2_ui.cpp
                EXPORTS lv2ui_descriptor)
target_compile_definitions(kirn_lv2_ui PRIVATE KW_LV2_UI_URI="${KW_LV2_UI_URI}")
kw_linux_plugin(kirn_ladspa ${KW_LADSPA_DIR} SOURCES ${CMAKE_SOURCE_DIR}/src/formats/ladspa/KW_Ladspa.cpp
                EXPORTS ladspa_descriptor)
kw_linux_plugin(kirn_lxvst ${KW_LXVST_DIR} SOURCES ${CMAKE_SOURCE_DIR}/src/formats/vst2/KW_Main_Vst_entry_Native.cpp
                EXPORTS VSTPluginMain main)

# The bundle's Turtle files: the manifest from its template, the plug-ins' description written by
# kw_lv2_ttl (generators/lv2ttl) from its template and the parts it includes, with the ports' numbers, ranges and defaults read from the effect itself.
set(KW_LV2_BINARY kirn.so)
set(KW_LV2_UI_BINARY kirn_ui.so)
configure_file(${CMAKE_SOURCE_DIR}/src/formats/lv2/manifest.ttl.in ${KW_LV2_BUNDLE}/manifest.ttl @ONLY)
set(kw_ttl_parts kirn about ports)
foreach(part ${kw_ttl_parts})
  configure_file(${CMAKE_SOURCE_DIR}/src/formats/lv2/${part}.ttl.in ${CMAKE_CURRENT_BINARY_DIR}/lv2-templates/${part}.ttl.in @ONLY)
endforeach()
list(TRANSFORM kw_ttl_parts PREPEND ${CMAKE_CURRENT_BINARY_DIR}/lv2-templates/)
list(TRANSFORM kw_ttl_parts APPEND .ttl.in)
add_custom_command(OUTPUT ${KW_LV2_BUNDLE}/kirn.ttl
                   COMMAND kw_lv2_ttl ${CMAKE_CURRENT_BINARY_DIR}/lv2-templates/kirn.ttl.in ${KW_LV2_BUNDLE}/kirn.ttl
                   DEPENDS kw_lv2_ttl ${kw_ttl_parts}
                   COMMENT "The LV2 plug-in's description")
add_custom_target(kirn_lv2_ttl ALL DEPENDS ${KW_LV2_BUNDLE}/kirn.ttl)
add_dependencies(kirn_lv2 kirn_lv2_ttl kirn_lv2_ui)
add_custom_target(kirn_plugins DEPENDS kirn_lv2 kirn_lv2_ui kirn_ladspa kirn_lxvst)

# Where hosts look: the user's folders, or the system's for root.
execute_process(COMMAND id -u OUTPUT_VARIABLE kw_uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(kw_uid STREQUAL "0")
  set(kw_root /usr/local/lib/lv2 /usr/local/lib/ladspa /usr/local/lib/lxvst)
else()
  set(kw_root $ENV{HOME}/.lv2 $ENV{HOME}/.ladspa $ENV{HOME}/.lxvst)
endif()
list(GET kw_root 0 kw_lv2)
list(GET kw_root 1 kw_ladspa)
list(GET kw_root 2 kw_lxvst)
set(KW_LV2_INSTALL_DIR ${kw_lv2} CACHE PATH "Where cmake --install puts the LV2 bundle kirn.lv2")
set(KW_LADSPA_INSTALL_DIR ${kw_ladspa} CACHE PATH "Where cmake --install puts the LADSPA plug-in")
set(KW_LXVST_INSTALL_DIR ${kw_lxvst} CACHE PATH "Where cmake --install puts the Linux VST plug-in")
install(TARGETS kirn_lv2 kirn_lv2_ui LIBRARY DESTINATION ${KW_LV2_INSTALL_DIR}/kirn.lv2 COMPONENT plugins)
install(FILES ${KW_LV2_BUNDLE}/manifest.ttl ${KW_LV2_BUNDLE}/kirn.ttl DESTINATION ${KW_LV2_INSTALL_DIR}/kirn.lv2
        COMPONENT plugins)
install(TARGETS kirn_ladspa LIBRARY DESTINATION ${KW_LADSPA_INSTALL_DIR} COMPONENT plugins)
install(TARGETS kirn_lxvst LIBRARY DESTINATION ${KW_LXVST_INSTALL_DIR} COMPONENT plugins)
