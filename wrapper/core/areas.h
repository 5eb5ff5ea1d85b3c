// Checks that the build named every wrapper area for this deliverable (KOR_AREA_<AREA>, 0 or 1)
// and that the deliverable's constants define the feature macros of the areas it has.
#pragma once

#if !defined(KOR_AREA_CORE) || !defined(KOR_AREA_IMAGE) || !defined(KOR_AREA_LUT) ||         \
    !defined(KOR_AREA_SIMULATOR) || !defined(KOR_AREA_STATUS) || !defined(KOR_AREA_DEBUG) || \
    !defined(KOR_AREA_AREA_TRIGGER) || !defined(KOR_AREA_LINE_TRIGGER) || !defined(KOR_AREA_IMAGE_GATE)
#error "every KOR_AREA_<AREA> comes from the build (cmake/KorApplet.cmake, applets/NAME/areas.txt)"
#endif
#if !KOR_AREA_CORE
#error "every deliverable has the core area"
#endif
#if KOR_AREA_AREA_TRIGGER && KOR_AREA_LINE_TRIGGER
#error "a deliverable has the area trigger or the line trigger, not both"
#endif

#if KOR_AREA_IMAGE && (!defined(KOR_GEOMETRY_BAYER) || !defined(KOR_GEOMETRY_BUFFER_YOFFSET))
#error "the image area needs KOR_GEOMETRY_BAYER and KOR_GEOMETRY_BUFFER_YOFFSET (0 or 1) in applet_config.h"
#endif
#if KOR_AREA_LUT && !defined(KOR_LUT_COLOUR_TABLES)
#error "applet_config.h defines KOR_LUT_COLOUR_TABLES (0 or 1) for the lookup-table area"
#endif
