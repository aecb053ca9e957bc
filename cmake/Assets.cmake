# The game reads its data from an assets folder next to the executable's build tree.
# Fonts come from the system packages at build time so the game never reads system paths.
set(NETKICK_ASSETS_SOURCE "${CMAKE_SOURCE_DIR}/assets")
set(NETKICK_ASSETS_DIR "${CMAKE_BINARY_DIR}/assets")

set(NETKICK_SYSTEM_FONTS
  /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
  /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)

file(GLOB_RECURSE NETKICK_ASSET_FILES CONFIGURE_DEPENDS "${NETKICK_ASSETS_SOURCE}/*")
set(NETKICK_ASSET_STAMP "${CMAKE_BINARY_DIR}/assets.stamp")
add_custom_command(
  OUTPUT "${NETKICK_ASSET_STAMP}"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${NETKICK_ASSETS_SOURCE}" "${NETKICK_ASSETS_DIR}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${NETKICK_ASSETS_DIR}/fonts"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${NETKICK_SYSTEM_FONTS} "${NETKICK_ASSETS_DIR}/fonts/"
  COMMAND ${CMAKE_COMMAND} -E touch "${NETKICK_ASSET_STAMP}"
  DEPENDS ${NETKICK_ASSET_FILES} ${NETKICK_SYSTEM_FONTS}
  COMMENT "Copying game assets")
add_custom_target(netkick_assets ALL DEPENDS "${NETKICK_ASSET_STAMP}")
