#pragma once

// One-pixel solid polylines written straight into a 32-bit image, pixel for pixel as Qt's
// raster engine draws them with a one-pixel (or cosmetic) solid pen, flat caps, no
// antialiasing and an opaque colour under the image's own clip rectangle. A redraw draws
// hundreds of thousands of short segments; Qt spends most of its time per segment on
// conversions and its general clipping, so this does the same rasterisation without them.

#include <QImage>
#include <QPoint>
#include <QRgb>

#include <span>

// True when `image` can be drawn on by DrawThinPolyline: an RGB32 or premultiplied ARGB32
// image that is not shared with another QImage (writing would otherwise change both).
bool ThinPolylineDrawable(const QImage& image);

// Draws connected lines through `points` in `color` (its alpha is taken as opaque), leaving
// out the last point as Qt does; the parts outside the image are cut off. A polyline whose
// first and last points are the same is joined at that point as Qt joins it.
void DrawThinPolyline(QImage& image, std::span<const QPoint> points, QRgb color);
