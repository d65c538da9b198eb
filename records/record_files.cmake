# The readers and writers of the record files: plain Qt Core, shared by the
# records library and the fuzz targets' own build.
set(MORVANE_RECORD_FILE_SOURCES
  regular_file.cpp
  settings_file.cpp
  text_item_file.cpp
  whole_file.cpp
  windows_1252.cpp
)
