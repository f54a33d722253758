# The data window's calculation command and its steps.
target_sources(qlm_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/calcolocomando.cpp)
