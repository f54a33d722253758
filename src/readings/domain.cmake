# Readings file, result and maxima files, calculation and control sums.
target_sources(qlm_domain PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/recordcam.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recordelab.cpp
  ${CMAKE_CURRENT_LIST_DIR}/calcolo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/controlsums.cpp)
