#include "forms/geometry.h"

#include <limits>

namespace forms {

namespace {

struct Span {
  int start;
  int length;
};

// One axis of the anchor rule.
Span anchored_span(int start, int length, int reference_extent, bool near, bool far, int extent,
                   int own_length)
{
  const int far_distance = reference_extent - (start + length);
  if (near && far)
    return {start, extent - start - far_distance};
  if (far)
    return {extent - far_distance - own_length, own_length};
  return {start, own_length};
}

long long distance_squared(const Bounds& area, Point p)
{
  const long long dx = p.x < area.left       ? area.left - p.x
                       : p.x >= area.right() ? p.x - area.right() + 1
                                             : 0;
  const long long dy = p.y < area.top         ? area.top - p.y
                       : p.y >= area.bottom() ? p.y - area.bottom() + 1
                                              : 0;
  return dx * dx + dy * dy;
}

}  // namespace

Bounds anchored_bounds(const Bounds& reference, Size reference_parent, Anchors anchors, Size parent,
                       Size own)
{
  const Span x = anchored_span(reference.left, reference.width, reference_parent.width,
                               anchors.left, anchors.right, parent.width, own.width);
  const Span y = anchored_span(reference.top, reference.height, reference_parent.height,
                               anchors.top, anchors.bottom, parent.height, own.height);
  return {x.start, y.start, x.length, y.length};
}

Point centred(const Bounds& area, Size size)
{
  return {area.left + (area.width - size.width) / 2, area.top + (area.height - size.height) / 2};
}

Point centred_over(const Bounds& owner, Size size, const std::vector<Bounds>& monitors,
                   int owner_monitor)
{
  Point place = centred(owner, size);
  if (monitors.empty() || owner_monitor < 0 || owner_monitor >= static_cast<int>(monitors.size()))
    return place;
  // The monitor that holds the place, or the nearest one.
  int chosen = 0;
  long long best = std::numeric_limits<long long>::max();
  for (int i = 0; i < static_cast<int>(monitors.size()); ++i) {
    const long long d = distance_squared(monitors[i], place);
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  if (chosen == owner_monitor)
    return place;
  const Bounds& from = monitors[chosen];
  const Bounds& to = monitors[owner_monitor];
  place.x += to.left - from.left;
  place.y += to.top - from.top;
  if (place.x + size.width > to.right())
    place.x = to.right() - size.width;
  if (place.x < to.left)
    place.x = to.left;
  if (place.y + size.height > to.bottom())
    place.y = to.bottom() - size.height;
  if (place.y < to.top)
    place.y = to.top;
  return place;
}

}  // namespace forms
