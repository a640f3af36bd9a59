# Read by program/CMakeLists.txt and by the web build (platform/web/web_build.cmake), so that
# both programs carry the same settings.
# Outside links: settings of the build, defaulting to this project's own pages. Set them with
# -DFABRICA_PROJECT_PAGE=... (all pages below it) or one by one.
set(FABRICA_PROJECT_PAGE "https://example.org/fabrica" CACHE STRING "The project's home page")
set(FABRICA_LINK_WEB_SITE "${FABRICA_PROJECT_PAGE}/" CACHE STRING "The maker's web site")
set(FABRICA_LINK_DEVELOPER_PAGE "${FABRICA_PROJECT_PAGE}/apps" CACHE STRING "The maker's page of apps")
set(FABRICA_LINK_SOCIAL_PAGE "${FABRICA_PROJECT_PAGE}/community" CACHE STRING "The maker's social page")
set(FABRICA_LINK_SOCIAL_APP "fabrica-social://page/fabrica" CACHE STRING "The social page in the social app")
set(FABRICA_SOCIAL_APP_ID "org.example.FabricaSocial" CACHE STRING "Desktop application id of the social app (its ID.desktop entry)")
set(FABRICA_LINK_PERSONAL_PAGE "${FABRICA_PROJECT_PAGE}/people" CACHE STRING "A personal social page")
set(FABRICA_OTHER_APP_ID "org.example.fabrica.female" CACHE STRING "Store id of another app of the maker")
set(FABRICA_STORE_URL_PATTERN "${FABRICA_PROJECT_PAGE}/apps/{id}" CACHE STRING "An app's store page; {id} is its id")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/build_settings.cpp PROPERTIES COMPILE_DEFINITIONS
  "FABRICA_LINK_WEB_SITE=\"${FABRICA_LINK_WEB_SITE}\";FABRICA_LINK_DEVELOPER_PAGE=\"${FABRICA_LINK_DEVELOPER_PAGE}\";FABRICA_LINK_SOCIAL_PAGE=\"${FABRICA_LINK_SOCIAL_PAGE}\";FABRICA_LINK_SOCIAL_APP=\"${FABRICA_LINK_SOCIAL_APP}\";FABRICA_SOCIAL_APP_ID=\"${FABRICA_SOCIAL_APP_ID}\";FABRICA_LINK_PERSONAL_PAGE=\"${FABRICA_LINK_PERSONAL_PAGE}\";FABRICA_OTHER_APP_ID=\"${FABRICA_OTHER_APP_ID}\";FABRICA_STORE_URL_PATTERN=\"${FABRICA_STORE_URL_PATTERN}\"")
