target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/keypressfilter.cpp)
