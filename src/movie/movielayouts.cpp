/*
 * Chooses the layout whose enum value movieGeometry() uses as an index into kMovieLayouts.
 */
#include "movie/movielayouts.h"

namespace tamsel {

MovieLayout movieLayoutFor(int pack10, int newSkinStyle) {
    if (pack10 == 5) return MovieLayout::Tallowmere;
    if (newSkinStyle == 1) return MovieLayout::Ravelin;
    return MovieLayout::Standard;
}

}  // namespace tamsel
