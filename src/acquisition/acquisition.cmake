# Acquisition of a measurement's readings: the download from the readout
# unit, the serial settings, the keyed ASCII import and the conversion window.
target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/readoutdata.h
  ${CMAKE_CURRENT_LIST_DIR}/readoutdata.cpp
  ${CMAKE_CURRENT_LIST_DIR}/keyedimport.h
  ${CMAKE_CURRENT_LIST_DIR}/keyedimport.cpp)
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/seriale.h
  ${CMAKE_CURRENT_LIST_DIR}/seriale.cpp
  ${CMAKE_CURRENT_LIST_DIR}/configscrn.h
  ${CMAKE_CURRENT_LIST_DIR}/configscrn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmimp.h
  ${CMAKE_CURRENT_LIST_DIR}/frmimp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/convers.h
  ${CMAKE_CURRENT_LIST_DIR}/convers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/openers.h
  ${CMAKE_CURRENT_LIST_DIR}/openers.cpp)
